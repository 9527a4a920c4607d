// fixed(w,d) composed in place: the parts shared by the field writer and by
// the write statement, which composes the common case of every fixed field
// of a record without a call.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/decimal.h"

namespace kit::fixed_parts {

// To the nearest integer, ties to even, for 0 <= v < 2^63: what nearbyint
// does in the default rounding mode, without its call. Below 2^52, adding
// and taking away 2^52 leaves the rounded integer (IEEE arithmetic: no
// fast-math may fold it away).
inline std::uint64_t round_to_integer(double v) {
  constexpr double two_52 = 4503599627370496.0;
  if (v >= two_52) return static_cast<std::uint64_t>(v);
  return static_cast<std::uint64_t>((v + two_52) - two_52);
}

// A scaled value's whole part and its d digits after the point, by constant
// divisors.
struct Split {
  std::uint64_t whole;
  std::uint64_t fraction;
};
template <std::uint64_t unit>
constexpr Split split_by(std::uint64_t scaled) {
  return {scaled / unit, scaled % unit};
}

// The parts of fixed(w,d) of a magnitude below 10^9. A float's significand
// has 24 bits and 10^6 needs 20, so the scaled value is exact in double, and
// rounding it to an integer rounds the exact value, ties to even. Below 2^52
// and 2^63 here, the rounding needs no test of its range.
template <int d>
[[gnu::always_inline]] inline Split scaled_split(double magnitude) {
  constexpr double two_52 = 4503599627370496.0;
  const auto scaled = static_cast<std::int64_t>((magnitude * decimal::double_powers[d] + two_52) - two_52);
  return split_by<decimal::whole_powers[d]>(static_cast<std::uint64_t>(scaled));
}

inline constexpr char two_digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the d digits after the point to the left of `end`, two at a time,
// and returns where they begin.
[[gnu::always_inline]] inline char* fraction_before(char* end, std::uint64_t digits, int d) {
  char* p = end;
  auto fraction = static_cast<std::uint32_t>(digits);  // below 10^6
  const auto digits_of = [](std::uint32_t v) { return &two_digits[v * 2]; };
  // The widths in use, each pair from the fraction by at most two constant
  // divisions, so that the pairs do not wait on one another.
  if (d == 4) {
    std::memcpy(p - 2, digits_of(fraction % 100), 2);
    std::memcpy(p - 4, digits_of(fraction / 100), 2);
    return p - 4;
  }
  if (d == 6 || d == 5) {
    const std::uint32_t low = d == 6 ? fraction : fraction / 10;  // four or six digits
    if (d == 5) *--p = static_cast<char>('0' + fraction % 10);
    const std::uint32_t last4 = low % 10000;
    std::memcpy(p - 2, digits_of(last4 % 100), 2);
    std::memcpy(p - 4, digits_of(last4 / 100), 2);
    if (d == 5) return p - 4;
    std::memcpy(p - 6, digits_of(low / 10000), 2);
    return p - 6;
  }
  if (d % 2 != 0) {
    *--p = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  for (int pair = 0; pair < d / 2; ++pair, fraction /= 100) {
    p -= 2;
    std::memcpy(p, &two_digits[(fraction % 100) * 2], 2);
  }
  return p;
}

// Writes the decimal digits of v to the left of `end` and returns where
// they begin; at most 20 characters.
inline char* digits_before(char* end, std::uint64_t v) {
  char* p = end;
  for (; v > 0xffffffffu; v /= 100) {
    p -= 2;
    std::memcpy(p, &two_digits[(v % 100) * 2], 2);
  }
  // The rest in 32 bits, which divide faster.
  auto u = static_cast<std::uint32_t>(v);
  for (; u >= 100; u /= 100) {
    p -= 2;
    std::memcpy(p, &two_digits[(u % 100) * 2], 2);
  }
  if (u >= 10) {
    p -= 2;
    std::memcpy(p, &two_digits[u * 2], 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  return p;
}

// How many decimal digits v has; one for zero.
inline int decimal_digits(std::uint64_t v) {
  int n = 1;
  for (; v >= 100; v /= 100) n += 2;
  return n + (v >= 10 ? 1 : 0);
}

// Writes the text of fixed(w,d) (sign, whole digits, point, d digits) to the
// left of `end` and returns where it begins.
inline char* fixed_text_before(char* end, const Split& parts, int d, bool negative) {
  char* p = fraction_before(end, parts.fraction, d);
  *--p = '.';
  p = digits_before(p, parts.whole);
  if (negative) *--p = '-';
  return p;
}

// Blanks in the n bytes at p, eight or four at a time, the last ones
// overlapping: a few stores, never a call.
inline void fill_blanks(char* p, std::size_t n) {
  static constexpr char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(p + i, blanks, 8);
    std::memcpy(p + n - 8, blanks, 8);
  } else if (n >= 4) {
    std::memcpy(p, blanks, 4);
    std::memcpy(p + n - 4, blanks, 4);
  } else {
    if (n >= 1) p[0] = ' ';
    if (n >= 2) p[1] = ' ';
    if (n >= 3) p[2] = ' ';
  }
}

// fixed(w,d) of nearly every value: below 10^9 in magnitude, in a field
// wide enough for it. One below 100 with a column to spare for the sign of
// two whole digits, which is most of them, is composed with no branch on the
// value: the field goes blank first; the two whole digits are written even
// when one serves, and the column before the text then takes the sign or a
// blank. False, writing nothing, when the value does not fit.
template <int d>
[[gnu::always_inline]] inline bool put_short_fixed(char* at, double magnitude, bool negative, std::size_t width) {
  const Split parts = scaled_split<d>(magnitude);
  if (parts.whole < 100 && width >= d + 5) {
    fill_blanks(at, width);
    char* p = fraction_before(at + width, parts.fraction, d);
    *--p = '.';
    std::memcpy(p - 2, &two_digits[parts.whole * 2], 2);
    p -= parts.whole >= 10 ? 2 : 1;
    p[-1] = negative ? '-' : ' ';
    return true;
  }
  const auto length = static_cast<std::size_t>((negative ? 1 : 0) + decimal_digits(parts.whole) + 1 + d);
  if (length > width) return false;
  fill_blanks(at, width);
  fixed_text_before(at + width, parts, d, negative);
  return true;
}

// The eight decimal digits of v < 10^8, one a byte, the most significant
// first: halves, pairs, then digits, each split in every lane at once.
inline std::uint64_t eight_digit_values(std::uint32_t v) {
  const std::uint64_t halves = v / 10000 | static_cast<std::uint64_t>(v % 10000) << 32;
  const std::uint64_t hundreds = (halves * 10486) >> 20 & 0x0000007F0000007Fu;  // n / 100 for n < 10^4
  const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  const std::uint64_t tens = (pairs * 103) >> 10 & 0x000F000F000F000Fu;  // m / 10 for m < 100
  return tens | (pairs - tens * 10) << 8;
}

// fixed(w,d) of a value below 10^9 in magnitude in a field of at most 16
// columns, where the 16 bytes from `at` may be written (what lies beyond the
// field is written later): the blanks go in as two words whatever the width,
// and a value below 100 takes the branch-free composition above. False, the
// field holding anything, when the value does not fit.
template <int d>
[[gnu::always_inline]] inline bool put_fixed_in_room(char* at, float value, std::size_t width) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (!(magnitude < 1e9)) return false;  // false for infinities and NaNs
  const bool negative = std::signbit(value);
  const Split parts = scaled_split<d>(magnitude);
  static constexpr char blanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(at, blanks, 16);
  char* p = fraction_before(at + width, parts.fraction, d);
  *--p = '.';
  if (parts.whole < 100 && width >= d + 4) {
    std::memcpy(p - 2, &two_digits[parts.whole * 2], 2);
    p -= parts.whole >= 10 ? 2 : 1;
    p[-1] = negative ? '-' : ' ';
    return true;
  }
  if (width >= d + 9 && parts.whole < 100000000) {
    // Eight whole columns at least: the eight digits as one word, the
    // leading zeros blanked, the blank before the first digit the sign.
    const std::uint64_t values = eight_digit_values(static_cast<std::uint32_t>(parts.whole));
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const int zeros = std::countr_zero(((values + 0x7f * ones) & 0x80 * ones) | std::uint64_t{1} << 63) / 8;
    if (negative && zeros == 0) return false;
    const std::uint64_t lead = (std::uint64_t{1} << (8 * zeros)) - 1;
    std::uint64_t text = ((values + '0' * ones) & ~lead) | (' ' * ones & lead);
    if (negative) text += std::uint64_t{'-' - ' '} << (8 * zeros - 8);
    std::memcpy(p - 8, &text, 8);
    return true;
  }
  if ((negative ? 1 : 0) + decimal_digits(parts.whole) + 1 + d > static_cast<int>(width)) return false;
  p = digits_before(p, parts.whole);
  if (negative) p[-1] = '-';
  return true;
}

// The common case, where it applies: true when the field is written.
[[gnu::always_inline]] inline bool put_common_fixed(char* at, float value, int w, int d) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (!(magnitude < 1e9)) return false;  // false for infinities and NaNs
  const bool negative = std::signbit(value);
  const auto width = static_cast<std::size_t>(w);
  switch (d) {
    case 4: return put_short_fixed<4>(at, magnitude, negative, width);
    case 5: return put_short_fixed<5>(at, magnitude, negative, width);
    case 6: return put_short_fixed<6>(at, magnitude, negative, width);
    default: return false;
  }
}

}  // namespace kit::fixed_parts
