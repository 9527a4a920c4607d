// A decimal, significand x 10^scale, to the nearest float (ties to even) by
// one correctly rounded operation where that gives it, and the eight-digit
// conversion that readers of plain numbers share. Every other decimal takes
// the general conversion.
#pragma once

#include <bit>
#include <cstdint>

namespace kit::decimal {

// Every integer up to 2^24 is a float, and so is every power of ten up to
// 10^10; every integer up to 2^53 is a double, and so is every power of ten
// up to 10^22.
inline constexpr std::uint64_t float_exact_limit = std::uint64_t{1} << 24;
inline constexpr std::int32_t float_exact_power = 10;
inline constexpr std::uint64_t double_exact_limit = std::uint64_t{1} << 53;
inline constexpr std::int32_t double_exact_power = 22;
inline constexpr float float_powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
inline constexpr double double_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::uint64_t whole_powers[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};

// The nearest float to significand x 10^scale, for a significand and scale
// that one operation of exact operands serves: true then, with the value.
//
// Within float's reach, one float multiplication or division. Beyond it,
// one double operation gives the double d nearest the exact value x, and
// rounding d to float gives the float nearest x unless a float rounding
// boundary (a point halfway between two floats) lies between them: x and d
// are less than one double ulp apart, so that happens only where the 29 bits
// that the float drops from d are within one of the halfway pattern. There
// the general conversion decides. The results here are normal floats (at
// least 10^-22, below 2^53 x 10^22): the float keeps 24 of d's 53 bits.
[[gnu::always_inline]] inline bool nearest_float(std::uint64_t significand, std::int32_t scale, bool negative,
                                                 float& value) {
  float magnitude;
  if (significand <= float_exact_limit && scale >= -float_exact_power && scale <= float_exact_power) {
    const auto whole = static_cast<float>(significand);
    magnitude = scale < 0 ? whole / float_powers[-scale] : whole * float_powers[scale];
  } else if (significand < double_exact_limit && scale >= -double_exact_power && scale <= double_exact_power) {
    const auto whole = static_cast<double>(significand);
    const double d = scale < 0 ? whole / double_powers[-scale] : whole * double_powers[scale];
    constexpr std::uint64_t dropped = (std::uint64_t{1} << 29) - 1, halfway = std::uint64_t{1} << 28;
    if ((std::bit_cast<std::uint64_t>(d) & dropped) - (halfway - 1) <= 2) return false;
    magnitude = static_cast<float>(d);
  } else {
    return false;
  }
  // The sign as a bit: no branch on it.
  value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | std::uint32_t{negative} << 31);
  return true;
}

// Eight digit values, one a byte, the first byte the most significant, as a
// number: pairs, then fours, then the eight, by multiplications.
inline std::uint64_t eight_digits(std::uint64_t v) {
  v = v * 10 + (v >> 8);
  constexpr std::uint64_t pair_mask = 0x000000FF000000FFu;
  return ((v & pair_mask) * (100 + (1000000ull << 32)) + ((v >> 16) & pair_mask) * (1 + (10000ull << 32))) >> 32;
}

}  // namespace kit::decimal
