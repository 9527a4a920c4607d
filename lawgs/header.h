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

// Throws ReadFault, naming `file` and the object.
Header read_header(const ObjectValues& values, const std::string& file, Position header_at,
                   std::string_view object_name);

}  // namespace lawgs
