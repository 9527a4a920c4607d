// Free-field values: one token between blanks, commas or line ends, in any
// of the forms users write (12, 0., -1, .5, 1.5E2, 1.5D2, 1.5+2), and the
// forms list-directed writers add: r*c for r values of c, and numbers that
// touch because one filled its column.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/fields.h"

namespace lawgs {

enum class NumberKind : std::uint8_t {
  Number,
  NotANumber,
  Asterisks,  // a number its writer could not fit in its column
  NotFinite,  // an infinity or a NaN, or beyond the range of a 32-bit real
};

struct Number {
  float value = 0.0f;
  NumberKind kind = NumberKind::NotANumber;
};

// By the kit's one scan of a number and its field rules, with what a list
// of values adds: a field needs a mantissa digit, and asterisks (alone, or
// touching a number) are a field its writer could not fill.
Number read_number_further(std::string_view token, const kit::NumberScan& scan);
inline Number read_number(std::string_view token) {
  const kit::NumberScan scan = kit::scan_number(token);
  if (scan.form == kit::NumberScan::Form::Number && scan.digits > 0) {
    const kit::RealValue v = kit::real_value(scan);
    if (v.fault == kit::FieldFault::None && std::isfinite(v.value)) return {v.value, NumberKind::Number};
  }
  return read_number_further(token, scan);  // words, faults and what is not finite
}

// A token of numbers that touch because one filled its column and the next
// begins with its sign, as in 1.000000-1500.000000: the pieces, each a number
// with a decimal point; empty when the token is not such a run. A sign after
// a digit with no point in what follows is an exponent (1.5-3), never a cut.
std::vector<std::string_view> split_touching(std::string_view token);

// r*c, list-directed input's r values of c: the count (saturated beyond
// 32 bits) and the text of c, empty for r null values.
struct Repeat {
  std::uint64_t count = 0;
  std::string_view value;
};
std::optional<Repeat> split_repeat(std::string_view token);

// Whether a token is written as values, good or bad (a number, numbers that
// touch, a repeat, asterisks, an infinity), rather than as a word: what tells
// a line of values from the bare name of an object.
bool reads_as_values(std::string_view token);

}  // namespace lawgs
