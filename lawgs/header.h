// The header of an object: object number, number of lines, points per line,
// local symmetry flag, three rotations, three translations, three scales and
// the global symmetry flag, in free field, over as many text lines as it takes.
//
// Counts written in fixed columns touch when one fills its column: "  1100 50"
// holds object 1 of 100 lines of 50 points. Such a header line is short of
// values; every way of splitting its leading digits is tried, and the one
// that announces exactly the points that follow is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lawgs/object.h"

namespace lawgs {

inline constexpr int header_units = 14;

struct HeaderUnit {
  std::string text;
  Position at;
  float value = 0.0f;
};

// What follows an object's name line: its first values as written, the
// number of values in all, and the index of the first value of each text
// line (the header line first).
struct ObjectValues {
  std::span<const HeaderUnit> head;  // at most header_units
  std::int64_t count = 0;
  std::span<const std::int64_t> line_starts;
};

struct Header {
  std::int32_t number = 0;
  std::int32_t lines = 0;
  std::int32_t points = 0;
  Transform transform;
  int units = header_units;  // values the header takes
  std::string touching;      // the leading values as written, when counts touch
};

// The header read as fourteen values, counts and flags in their places;
// nothing when they do not read so. Such a header's counts tell where the
// object ends.
std::optional<Header> plain_header(std::span<const HeaderUnit> head);

// The values, header included, that the first three values of a header
// announce once they are read as counts; header_units until then.
std::uint64_t announced_so_far(std::span<const HeaderUnit> head);

// The most values, header included, that any reading of counts that touch
// announces; 0 when the first values allow no such reading.
std::uint64_t most_announced_touching(const ObjectValues& values);

// The header read from all the values of its object, which decide between
// the readings of counts that touch. Throws ReadFault, naming `file` and the
// object.
Header read_header(const ObjectValues& values, const std::string& file, Position header_at,
                   std::string_view object_name);

// The values of `lines` lines of `points` points: 3 x lines x points, which
// 64 bits hold unsigned for any two 32-bit counts.
std::uint64_t announced_values(std::int32_t lines, std::int32_t points);

// "the header announces 2 lines of 3 points (18 values), but 15 values follow"
std::string count_mismatch(std::int32_t lines, std::int32_t points, std::uint64_t follow);

// A header line that holds 11 to 13 values lends the header the first values
// of the points: the fault then is said as "the header of object 'x' holds
// 13 of its 14 values". True when `line_units` values on the header line and
// `follow` values after the fourteen tell that story.
bool header_is_short(std::int64_t line_units, std::int32_t lines, std::int32_t points, std::uint64_t follow);
std::string short_header(std::string_view object_name, std::int64_t units);

}  // namespace lawgs
