// The cards and value lists of an A502 network group, read the same way by
// the four converters: label records in front of a card or list are skipped,
// counts are reals truncated toward zero, lists run six values a record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/records.h"

namespace strandic {

// The most entries a stored list holds (points of a row, stations, angles,
// parameters).
inline constexpr int list_capacity = 300;

// A network as a refusal names it.
struct NetworkPlace {
  const char* keyword;  // the group's keyword as the reports spell it
  int group_record;     // the record of the keyword
  int number;           // within its group, from 1
  std::string_view name;
};

// What the reads of one kind of group are for, in the fault reports, said
// once for the four groups: "the corners" of a network becomes "the corners
// of network {} of the $QUADRILATERAL group at record {}". The patterns are
// for a kit::Context, built once at start, so that they outlive every read.
struct GroupWords {
  std::string keyword;  // as the reports spell it
  // "ITEM of the KEYWORD group at record {}"
  std::string of_group(std::string_view item) const;
  // "ITEM of network {} of the KEYWORD group at record {}"
  std::string of_network(std::string_view item) const;
};

// Real A502 decks put label records, "=" in column 1, in front of their
// cards; the analysis program takes them as comments, and so do we, but only
// where a card or a list begins.
void skiplabels(kit::RecordReader& scratch);

// A count: the first field of its card, truncated toward zero.
std::int32_t readcount(kit::RecordReader& scratch, const kit::Context& what);
// A count taken from a field just read. A value that no 32-bit integer holds
// (beyond the range, an infinity, a NaN) is a malformed count, reported as a
// bad value at its field.
std::int32_t truncatecount(float value, const kit::ReadStatement& statement);

// A real alone on its card (the offset flag).
float readreal(kit::RecordReader& scratch, const kit::Context& what);

// A list of values, six a record; an empty list still takes one record,
// whatever it holds.
void readlist(kit::RecordReader& scratch, const kit::Context& what, std::span<float> values);

// The group header card of "$CIR", "$QUA" and "$ELL" groups: five numbers,
// read but not used, in columns 1-50, and the group's name in columns 51-60.
std::string readgroupname(kit::RecordReader& scratch, const kit::Context& what);

// Refuses a list of more entries than its storage holds: one console line
// naming the network and the count, then a normal stop.
[[noreturn]] void refuselength(std::int32_t count, const char* entries, const NetworkPlace& place);
inline void checklength(std::int32_t count, const char* entries, const NetworkPlace& place) {
  if (count > list_capacity) refuselength(count, entries, place);
}

// The first `count` entries of `per` values each of a flat table; none for a
// count below one. The count must not exceed the table.
template <class Table>
auto entries(Table& table, std::int32_t count, int per) {
  return table.run(count > 0 ? count * per : 0, 1);
}

}  // namespace strandic
