/*
 * Reads the cards of a network group from the staged records, passing over label records before a
 * card or list begins, and builds the texts that fault reports and refusals use. Counts go through
 * one truncation that rejects what a 32-bit integer can't hold.
 */
#include "strandic/cards.h"

#include "kit/console.h"
#include "kit/fault.h"
#include "kit/layout.h"
#include "kit/write.h"

namespace strandic {
namespace {

constexpr auto values = kit::layout(6 * kit::in::real(10));
constexpr auto header_card = kit::layout(5 * kit::in::real(10), kit::in::text(10));

}  // namespace

// A read without items still consumes its record, so each pass drops one label and the loop ends
// at the first record that doesn't start with "=".
void skiplabels(kit::RecordReader& scratch) {
  while (scratch.peek_next() == '=') scratch.read(values, "a label record");
}

std::int32_t truncatecount(float value, const kit::ReadStatement& statement) {
  // Every float strictly between these bounds truncates into the 32-bit range.
  const double v = value;
  // Written as a negated range so that a NaN, which fails both comparisons, is rejected too. The
  // bounds are doubles because no float holds -2147483649. Within them 2.9 gives 2 and -0.5 gives
  // 0.
  if (!(v > -2147483649.0 && v < 2147483648.0)) statement.reject(kit::bad_real_name);
  return static_cast<std::int32_t>(v);
}

std::int32_t readcount(kit::RecordReader& scratch, const kit::Context& what) {
  skiplabels(scratch);
  kit::ReadStatement card(scratch, values, what);
  float value = 0.0f;
  card.take(value);
  // Truncated before the card is finished, so that a rejection is reported at this field.
  const std::int32_t count = truncatecount(value, card);
  card.finish();
  return count;
}

float readreal(kit::RecordReader& scratch, const kit::Context& what) {
  skiplabels(scratch);
  float value = 0.0f;
  scratch.read(values, what, value);
  return value;
}

void readlist(kit::RecordReader& scratch, const kit::Context& what, std::span<float> list) {
  // The one record of an empty list is skipped whatever it holds: taken for a
  // label, it would make the next record (a keyword, say) the list's.
  if (!list.empty()) skiplabels(scratch);
  // Eight values take two records, of six and two; a label between them would not be skipped.
  scratch.read(values, what, list);
}

std::string readgroupname(kit::RecordReader& scratch, const kit::Context& what) {
  skiplabels(scratch);
  float unused[5];
  std::string name;
  scratch.read(header_card, what, std::span(unused), name);
  return name;
}

std::string GroupWords::of_group(std::string_view item) const {
  return std::string(item) + " of the " + keyword + " group at record {}";
}

// The inner {} comes first in the finished pattern, so the network number must be supplied before
// the record number.
std::string GroupWords::of_network(std::string_view item) const { return of_group(std::string(item) + " of network {}"); }

void refuselength(std::int32_t count, const char* entries, const NetworkPlace& place) {
  std::string line = "Network " + std::to_string(place.number) + " of the " + place.keyword + " group at record " +
                     std::to_string(place.group_record) + " ('";
  line += place.name;
  line += "') has " + std::to_string(count) + " " + entries + "; at most " + std::to_string(list_capacity) +
          " can be converted.";
  kit::freeform(kit::console(), line);
  kit::stop();
}

}  // namespace strandic
