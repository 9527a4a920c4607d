// Free-field numbers: one token between blanks, commas or line ends, in any
// of the forms users write (12, 0., -1, .5, 1.5E2, 1.5D2, 1.5+2).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

Number read_number(std::string_view token);

// A token of numbers that touch because one filled its column and the next
// begins with its sign, as in 1.000000-1500.000000: the pieces, each a number
// with a decimal point; empty when the token is not such a run. A sign after
// a digit with no point in what follows is an exponent (1.5-3), never a cut.
std::vector<std::string_view> split_touching(std::string_view token);

}  // namespace lawgs
