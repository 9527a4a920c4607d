// fixed(w,d) composed in place: the parts shared by the field writer and by
// the write statement, which composes the common case of every fixed field
// of a record without a call.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "kit/decimal.h"
#include "kit/processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__SSE2__)
// A vector of one value in every lane, lanes of its size.
[[gnu::always_inline]] inline __m128i every_lane(char value) { return _mm_set1_epi8(value); }
[[gnu::always_inline]] inline __m128i every_lane(std::int16_t value) { return _mm_set1_epi16(value); }
[[gnu::always_inline]] inline __m128i every_lane(std::int32_t value) { return _mm_set1_epi32(value); }
[[gnu::always_inline]] inline __m128i every_lane(std::int64_t value) { return _mm_set1_epi64x(value); }

// A vector whose value the compiler is not to look into: it would turn a
// multiplication by a constant into several shifts and additions, and build
// a double constant anew in each pass of a loop, each more instructions
// than one multiplication or one load. The empty statement costs nothing.
template <class Vector>
[[gnu::always_inline]] inline Vector opaque(Vector v) {
  asm("" : "+x"(v));
  return v;
}

// fixed(w,d) of four values at once, for the fields of point lines,
// fixed(13,4) and fixed(12,6): each text in 16 bytes, the field's w first,
// then bytes for what follows the field to cover. Every step is done in the
// lanes of SSE2 vectors, with no branch on a value. Made once for many
// values: it holds the constants of the steps.
template <int w, int d>
class FixedLanes {
  static_assert((w == 13 && d == 4) || (w == 12 && d == 6), "the fields of point lines");

 public:
  // The digits of four values and their signs, between the two steps of
  // composing them.
  struct Digits {
    // The first eight of the twelve digits of n, the value scaled by 10^d
    // and rounded, in one half of a vector, two values a vector; the last
    // four in the low bytes of a half.
    __m128i firsts[2], lasts[2];
    __m128i minus;  // ' ' ^ '-' in the lanes of negative values
  };

  // Both steps. False, composing nothing, when a value is too wide for the
  // field or no number: those take the field writer's way.
  [[gnu::always_inline]] bool compose(const float* values, __m128i (&texts)[4]) const {
    Digits digits;
    if (!digits_of(values, digits)) return false;
    texts_of(digits, texts);
    return true;
  }

  // The first step, false as compose() is. The test looks only at the bits
  // of the floats, so that a NaN raises no floating-point exception.
  [[gnu::always_inline]] bool digits_of(const float* values, Digits& digits) const {
    const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
    const __m128i negative = _mm_srai_epi32(bits, 31);
    const __m128i magnitude = _mm_and_si128(bits, magnitude_bits_);
    if (_mm_movemask_epi8(_mm_cmpgt_epi32(small_limit_, magnitude)) == 0xffff) {
      small_digits(_mm_castsi128_ps(magnitude), digits.firsts, digits.lasts);
    } else {
      const __m128i limits = _mm_xor_si128(limits_, _mm_and_si128(negative, limit_difference_));
      if (_mm_movemask_epi8(_mm_cmpgt_epi32(limits, magnitude)) != 0xffff) return false;
      general_digits(_mm_castsi128_ps(magnitude), digits.firsts, digits.lasts);
    }
    digits.minus = _mm_and_si128(negative, minus_);
    return true;
  }

  // The second step.
  [[gnu::always_inline]] void texts_of(const Digits& digits, __m128i (&texts)[4]) const {
    const __m128i(&firsts)[2] = digits.firsts;
    const __m128i(&lasts)[2] = digits.lasts;
    const __m128i minus = digits.minus;
    // Two values at a time, one in each half: the first eight digits as
    // text, then the point and the last digits.
    for (int h = 0; h < 2; ++h) {
      const __m128i text = first_text(firsts[h], minus, h);
      __m128i first_half, second_half;
      if constexpr (d == 4) {
        // Eight whole digits, then the point and the four after it.
        first_half = text;
        second_half = _mm_or_si128(_mm_slli_epi64(lasts[h], 8), point_);
      } else {
        // The first of the twelve digits is always zero: five whole
        // digits, the point and the first two after it, then four more.
        const __m128i whole_digits =
            _mm_and_si128(_mm_srli_epi64(text, 8), every_lane(std::int64_t{0x000000FFFFFFFFFF}));
        const __m128i first_decimals = _mm_and_si128(text, every_lane(std::int64_t{-0x1000000000000}));
        first_half = _mm_or_si128(_mm_or_si128(whole_digits, first_decimals), point_);
        second_half = _mm_or_si128(lasts[h], digit_zeros_);
      }
      texts[2 * h] = _mm_unpacklo_epi64(first_half, second_half);
      texts[2 * h + 1] = _mm_unpackhi_epi64(first_half, second_half);
    }
  }

 private:
  // The digits of four magnitudes that fit the field: n / 10^8, n / 10^4
  // and n % 10^4 by a division in double each, of n + 1/2, so that
  // truncating a quotient never meets a rounding error at a whole number.
  // n is rounded to an integer, ties to even, as scaled_split does.
  [[gnu::always_inline]] void general_digits(__m128 magnitudes, __m128i (&firsts)[2], __m128i (&lasts)[2]) const {
    const __m128d pairs_of_values[2] = {_mm_cvtps_pd(magnitudes), _mm_cvtps_pd(_mm_movehl_ps(magnitudes, magnitudes))};
    __m128i highs[2], wholes[2], lows[2];
    for (int h = 0; h < 2; ++h) {
      const __m128d halfway =
          _mm_sub_pd(_mm_add_pd(_mm_mul_pd(pairs_of_values[h], scale_), two_52_), two_52_less_half_);
      highs[h] = _mm_cvttpd_epi32(_mm_mul_pd(halfway, to_hundred_millions_));
      wholes[h] = _mm_cvttpd_epi32(_mm_mul_pd(halfway, to_ten_thousands_));
      lows[h] = _mm_cvttpd_epi32(_mm_sub_pd(halfway, _mm_mul_pd(_mm_cvtepi32_pd(wholes[h]), ten_thousands_)));
    }
    const __m128i high = _mm_unpacklo_epi64(highs[0], highs[1]);
    const __m128i middle = _mm_sub_epi32(_mm_unpacklo_epi64(wholes[0], wholes[1]), _mm_madd_epi16(high, ten_thousand_));
    digit_values(_mm_or_si128(high, _mm_slli_epi32(middle, 16)), firsts[0], firsts[1]);
    digit_values(_mm_unpacklo_epi64(lows[0], lows[1]), lasts[0], lasts[1]);
  }

  // The digits of four magnitudes below 10^4, the most common case, in
  // fewer steps: the whole part by truncation, the part after the point
  // (exact, as a float less its whole part is) scaled by 10^d in double and
  // rounded by the conversion, ties to even as n itself rounds, since the
  // whole part times 10^d is even. A part that rounds up to 10^d carries.
  [[gnu::always_inline]] void small_digits(__m128 magnitudes, __m128i (&firsts)[2], __m128i (&lasts)[2]) const {
    const __m128i truncated = _mm_cvttps_epi32(magnitudes);
    const __m128 parts = _mm_sub_ps(magnitudes, _mm_cvtepi32_ps(truncated));
    const __m128i rounded =
        _mm_unpacklo_epi64(_mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtps_pd(parts), scale_)),
                           _mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(parts, parts)), scale_)));
    const __m128i carry = _mm_cmpeq_epi32(rounded, unit_);
    const __m128i wholes = _mm_sub_epi32(truncated, carry);
    __m128i after_point = _mm_andnot_si128(carry, rounded);
    // fixed(12,6): the first two of the six digits after the point apart,
    // by a division in float of the part plus 1/2, which is exact.
    __m128i first_decimals;
    if constexpr (d == 6) {
      const __m128 halfway = _mm_add_ps(_mm_cvtepi32_ps(after_point), half_);
      first_decimals = _mm_cvttps_epi32(_mm_mul_ps(halfway, to_ten_thousands_in_float_));
      after_point = _mm_sub_epi32(after_point, _mm_madd_epi16(first_decimals, ten_thousand_));
      first_decimals = tens_and_units(first_decimals);
    }
    // Each value's four whole digits and its last four in one half.
    __m128i digits[2];
    digit_values(_mm_or_si128(wholes, _mm_slli_epi32(after_point, 16)), digits[0], digits[1]);
    for (int h = 0; h < 2; ++h) {
      lasts[h] = _mm_srli_epi64(digits[h], 32);
      if constexpr (d == 4) {
        firsts[h] = _mm_slli_epi64(digits[h], 32);
      } else {
        const __m128i two = h == 0 ? _mm_unpacklo_epi32(first_decimals, _mm_setzero_si128())
                                   : _mm_unpackhi_epi32(first_decimals, _mm_setzero_si128());
        firsts[h] =
            _mm_or_si128(_mm_and_si128(_mm_slli_epi64(digits[h], 16), every_lane(std::int64_t{0x0000FFFFFFFF0000})),
                         _mm_slli_epi64(two, 48));
      }
    }
  }

  // The text of the first eight of the twelve digits of two values, one in
  // each half: their leading zeros blanked up to the units digit, the blank
  // before the first digit the sign (`minus` holds ' ' ^ '-' in the lanes of
  // negative values; `h` says which two).
  [[gnu::always_inline]] __m128i first_text(__m128i digits, __m128i minus, int h) const {
    const __m128i zeros = _mm_and_si128(_mm_cmpeq_epi8(digits, _mm_setzero_si128()), may_blank_);
    // The run of zero bytes from the first: adding one carries through it.
    const __m128i leading = _mm_andnot_si128(_mm_add_epi64(zeros, one_), zeros);
    const __m128i sign_byte = _mm_andnot_si128(_mm_srli_epi64(leading, 8), leading);
    const __m128i minuses = h == 0 ? _mm_unpacklo_epi32(minus, minus) : _mm_unpackhi_epi32(minus, minus);
    return _mm_xor_si128(_mm_xor_si128(_mm_or_si128(digits, digit_zeros_), _mm_and_si128(leading, blanks_)),
                         _mm_and_si128(sign_byte, minuses));
  }

  // The decimal digits of the eight 16-bit lanes of x, each below 10^4: the
  // four of each lane in four bytes, the most significant first, lanes 0 to
  // 3 in `first` and 4 to 7 in `second`. Hundreds and the rest, then tens
  // and units, each by a multiplication in every lane at once.
  [[gnu::always_inline]] void digit_values(__m128i x, __m128i& first, __m128i& second) const {
    const __m128i hundreds =
        _mm_srli_epi16(_mm_mulhi_epu16(x, every_lane(std::int16_t{5243})), 3);  // n / 100 for n < 10^4
    const __m128i rest = _mm_sub_epi16(x, _mm_mullo_epi16(hundreds, hundred_));
    first = tens_and_units(_mm_unpacklo_epi16(hundreds, rest));
    second = tens_and_units(_mm_unpackhi_epi16(hundreds, rest));
  }

  // The tens t and units u of each 16-bit lane m below 100, t in its low
  // byte and u in its high one: t + 256 u = 256 m - 2559 t.
  [[gnu::always_inline]] __m128i tens_and_units(__m128i pairs) const {
    const __m128i tens = _mm_mulhi_epu16(pairs, every_lane(std::int16_t{6554}));  // m / 10 for m < 100
    return _mm_sub_epi16(_mm_slli_epi16(pairs, 8), _mm_mullo_epi16(tens, tens_units_));
  }

  // A value fits while its magnitude is below 10^(w-d-1), a negative one
  // below 10^(w-d-2): the floats just below those powers lie more than half
  // a unit of the last decimal from them, so none rounds up to the power.
  static constexpr float too_wide = decimal::float_powers[w - d - 1];
  static constexpr float too_wide_negative = decimal::float_powers[w - d - 2];
  static constexpr float below(float f) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) - 1); }
  static_assert(double{too_wide} - double{below(too_wide)} > 0.5 / decimal::double_powers[d] &&
                double{too_wide_negative} - double{below(too_wide_negative)} > 0.5 / decimal::double_powers[d]);
  static constexpr double two_52 = 4503599627370496.0;
  static constexpr int units_byte = 11 - d;  // of the twelve digits of n

  // The constants of the steps, made once for many values; those of
  // multiplications and the floating ones out of the compiler's sight.
  __m128i magnitude_bits_ = every_lane(std::int32_t{0x7fffffff});
  __m128i limits_ = every_lane(std::bit_cast<std::int32_t>(too_wide));
  __m128i small_limit_ = every_lane(std::bit_cast<std::int32_t>(1e4f));
  __m128i unit_ = every_lane(static_cast<std::int32_t>(decimal::whole_powers[d]));
  __m128i limit_difference_ =
      every_lane(std::bit_cast<std::int32_t>(too_wide) ^ std::bit_cast<std::int32_t>(too_wide_negative));
  __m128i ten_thousand_ = every_lane(std::int32_t{10000});
  __m128i hundred_ = opaque(every_lane(std::int16_t{100}));
  __m128i tens_units_ = opaque(every_lane(std::int16_t{2559}));
  __m128i may_blank_ = every_lane((std::int64_t{1} << (8 * units_byte)) - 1);
  __m128i one_ = every_lane(std::int64_t{1});
  __m128i digit_zeros_ = every_lane('0');
  __m128i blanks_ = every_lane(static_cast<char>(' ' ^ '0'));
  __m128i minus_ = every_lane(static_cast<char>(' ' ^ '-'));
  __m128i point_ = d == 4 ? every_lane(std::int64_t{0x303030302E}) : every_lane(std::int64_t{0x00002E0000000000});
  __m128d scale_ = opaque(_mm_set1_pd(decimal::double_powers[d]));
  __m128d two_52_ = opaque(_mm_set1_pd(two_52));
  __m128d two_52_less_half_ = opaque(_mm_set1_pd(two_52 - 0.5));
  __m128d to_hundred_millions_ = opaque(_mm_set1_pd(1e-8));
  __m128d to_ten_thousands_ = opaque(_mm_set1_pd(1e-4));
  __m128d ten_thousands_ = opaque(_mm_set1_pd(1e4));
  __m128 half_ = opaque(_mm_set1_ps(0.5f));
  __m128 to_ten_thousands_in_float_ = opaque(_mm_set1_ps(1e-4f));
};
#endif

#if defined(__x86_64__)
// fixed(w,d) of eight values at once in the lanes of the wider unit, for the
// same fields as FixedLanes and with the same steps, but fewer: each value is
// split into its whole part and the exact part after the point, whatever its
// size, and every text has its digits at the columns of the field, so that
// no value's text is moved on its own. Made once for many values, in
// functions marked KIT_WIDE only: it holds the constants of the steps.
template <int w, int d>
class WideFixedLanes {
  static_assert((w == 13 && d == 4) || (w == 12 && d == 6), "the fields of point lines");

 public:
  KIT_WIDE WideFixedLanes() {}

  // The texts of values[0] to values[8n - 1], each in 16 bytes, the
  // field's w first, handed to store(g, k, text) as they are made, k from 0
  // to 3 for each g in turn: values 8g + k and 8g + k + 4 in the two halves
  // of `text`. Where values[0] is the value at place `first` of records of
  // `fields` fields, the text of each record's last field has the line end
  // after the field, where the record's bytes stored in order leave it.
  // False, composing nothing, when a value is too wide for the field or no
  // number: those take the field writer's way. The test looks only at the bits of the floats, so that a
  // NaN raises no floating-point exception. Each step is taken for the n
  // vectors one after another: the steps of one are a long chain, which
  // those of the others overlap; each text is stored at once, so that few
  // wait in registers.
  template <std::size_t fields, std::size_t first, std::size_t n, class Store>
  KIT_WIDE [[gnu::always_inline]] bool compose(const float* values, Store&& store) const {
    __m256i negative[n], magnitude[n];
    // The widest of the magnitudes, a negative one's raised by what its
    // last fit lies below a positive one's, as unsigned numbers (a NaN's
    // bits so raised still below 2^32): all fit where it is at most the
    // positive values' last fit.
    __m256i widest = _mm256_setzero_si256();
    for (std::size_t g = 0; g < n; ++g) {
      const __m256i bits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + 8 * g));
      negative[g] = _mm256_srai_epi32(bits, 31);
      magnitude[g] = _mm256_and_si256(bits, magnitude_bits_);
      const __m256i raised = _mm256_add_epi32(magnitude[g], _mm256_and_si256(negative[g], last_fit_difference_));
      widest = _mm256_max_epu32(widest, raised);
    }
    if (!_mm256_testc_si256(_mm256_cmpeq_epi32(_mm256_max_epu32(widest, last_fit_), last_fit_), all_ones_)) return false;
    __m256i whole[n], after[n];
    for (std::size_t g = 0; g < n; ++g) split(_mm256_castsi256_ps(magnitude[g]), whole[g], after[g]);
    __m256i digits[n][2], lasts[n];
    // Read from memory, not built anew where their lanes are alike.
    static constexpr auto point_table = point_texts<fields, first, n>();
    const std::array<std::uint64_t, 4>* points = point_table.data();
    asm("" : "+r"(points));
    texts_in_turn(std::make_index_sequence<n + 1>{}, negative, whole, after, digits, lasts, points, store);
    return true;
  }

 private:
  // The vectors' digits one vector after another, and the texts of each
  // after the digits of the next, each step its own code.
  template <std::size_t... g, std::size_t n, class Store>
  KIT_WIDE [[gnu::always_inline]] void texts_in_turn(std::index_sequence<g...>, const __m256i (&negative)[n],
                                                     const __m256i (&whole)[n], const __m256i (&after)[n],
                                                     __m256i (&digits)[n][2], __m256i (&lasts)[n],
                                                     const std::array<std::uint64_t, 4>* points, Store& store) const {
    (step<g>(negative, whole, after, digits, lasts, points, store), ...);
  }
  template <std::size_t k, std::size_t n, class Store>
  KIT_WIDE [[gnu::always_inline]] void step(const __m256i (&negative)[n], const __m256i (&whole)[n],
                                            const __m256i (&after)[n], __m256i (&digits)[n][2], __m256i (&lasts)[n],
                                            const std::array<std::uint64_t, 4>* points, Store& store) const {
    if constexpr (k < n) digit_values(firsts_of(whole[k], after[k]), lasts_of(after[k]), digits[k], lasts[k]);
    if constexpr (k > 0)
      texts_of_vector<k - 1>(negative[k - 1], digits[k - 1], lasts[k - 1], points + 2 * (k - 1), store);
  }

  // The texts of vector g's values, as compose() hands them to `store`.
  template <std::size_t g, class Store>
  KIT_WIDE [[gnu::always_inline]] void texts_of_vector(__m256i negative, const __m256i (&digits)[2], __m256i last,
                                                       const std::array<std::uint64_t, 4>* points,
                                                       Store& store) const {
    // The values' signs, one value a 64-bit lane, as the digits lie.
    const __m256i sign = select(blanks_, minus_, negative);
    const __m256i signs[2] = {_mm256_unpacklo_epi32(sign, sign), _mm256_unpackhi_epi32(sign, sign)};
    for (int h = 0; h < 2; ++h) {
      const __m256i first_text = whole_text(digits[h], signs[h]);
      // The last four digits, placed among the point (of fixed(13,4)), the
      // zeros and the line end.
      const __m256i point = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(points[h].data()));
      const __m256i last_text = _mm256_or_si256(_mm256_shuffle_epi8(last, decimal_places_[h]), point);
      store(g, 2 * h, _mm256_unpacklo_epi64(first_text, last_text));
      store(g, 2 * h + 1, _mm256_unpackhi_epi64(first_text, last_text));
    }
  }

  // The whole part of each magnitude, by truncation, and the part after the
  // point times 10^d, rounded to an integer: the part is exact in float, and
  // times 10^d exact in double (24 bits and 14), where the conversion rounds
  // it to nearest, ties to even, as scaled_split rounds the whole value: the
  // whole part times 10^d is even. A part that rounds up to 10^d carries.
  KIT_WIDE [[gnu::always_inline]] void split(__m256 magnitudes, __m256i& whole, __m256i& after) const {
    const __m256i truncated = _mm256_cvttps_epi32(magnitudes);
    const __m256 parts = _mm256_sub_ps(magnitudes, _mm256_cvtepi32_ps(truncated));
    const __m128i low = _mm256_cvtpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(parts)), scale_));
    const __m128i high = _mm256_cvtpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(parts, 1)), scale_));
    const __m256i rounded = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    const __m256i carry = _mm256_cmpeq_epi32(rounded, unit_);
    whole = _mm256_sub_epi32(truncated, carry);
    after = _mm256_andnot_si256(carry, rounded);
  }

  // The twelve digits of each value, whole part then part after the point
  // (fixed(12,6): eleven, with a zero where the point goes), in three runs
  // of four, each below 10^4 in 16 bits: the first two runs in the halves
  // of 32-bit lanes, then the last in the low halves.
  KIT_WIDE [[gnu::always_inline]] __m256i firsts_of(__m256i whole, __m256i after) const {
    __m256i first, second;
    if constexpr (d == 4) {
      // The whole part's first four digits and its last four.
      first = ten_thousandths(whole);
      second = _mm256_add_epi32(whole, _mm256_madd_epi16(first, less_ten_thousand_));
    } else {
      // The first four whole digits; the last, a zero where the point
      // goes, and the first two after the point. whole / 10 by a
      // multiplication in float by the float just above 1/10, whose error
      // never carries a quotient below 10^4 over a whole number (as tried
      // for every whole part that fits).
      first = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(whole), to_tenths_));
      const __m256i units = _mm256_add_epi32(whole, _mm256_madd_epi16(first, less_ten_));
      second = _mm256_add_epi32(_mm256_madd_epi16(units, thousand_), first_decimals(after));
    }
    return _mm256_or_si256(first, _mm256_slli_epi32(second, 16));
  }
  KIT_WIDE [[gnu::always_inline]] __m256i lasts_of(__m256i after) const {
    if constexpr (d == 4) return after;
    return _mm256_add_epi32(after, _mm256_madd_epi16(first_decimals(after), less_ten_thousand_));
  }

  // after / 10^4, for after below 10^6: by a multiplication in float of
  // after + 1/2, which lies at least 1/2 from a multiple of 10^4, so that
  // the product's error, below 10^-5, never carries it over a whole number.
  KIT_WIDE [[gnu::always_inline]] __m256i first_decimals(__m256i after) const {
    const __m256 halfway = _mm256_add_ps(_mm256_cvtepi32_ps(after), half_);
    return _mm256_cvttps_epi32(_mm256_mul_ps(halfway, to_ten_thousands_));
  }

  // n / 10^4 in each 32-bit lane, for n below 10^8: (n / 16) / 625, by a
  // multiplication in float of n / 16, which is exact, by the float just
  // above 1/625. The rounded product lies within 1.3 10^-7 of the quotient,
  // and not below it where the quotient is whole; a quotient that is not
  // whole lies at least 1/625 from whole numbers, so that truncating gives
  // the whole number below it (as tried for every n).
  KIT_WIDE [[gnu::always_inline]] __m256i ten_thousandths(__m256i n) const {
    const __m256 sixteenths = _mm256_cvtepi32_ps(_mm256_srli_epi32(n, 4));
    return _mm256_cvttps_epi32(_mm256_mul_ps(sixteenths, to_625ths_));
  }

  // The digits of the runs, one a byte, the most significant first: the
  // first eight of each value in a 64-bit lane of digits[0] (values 0, 1,
  // 4, 5) or digits[1] (2, 3, 6, 7); its last four in its 32-bit lane of
  // `last`. Hundreds and the rest, then tens and units, each by a
  // multiplication in every lane at once.
  KIT_WIDE [[gnu::always_inline]] void digit_values(__m256i firsts, __m256i lasts, __m256i (&digits)[2],
                                                    __m256i& last) const {
    const __m256i hundreds = hundreds_of(firsts);
    const __m256i rest = _mm256_sub_epi16(firsts, _mm256_mullo_epi16(hundreds, hundred_));
    digits[0] = tens_and_units(_mm256_unpacklo_epi16(hundreds, rest));
    digits[1] = tens_and_units(_mm256_unpackhi_epi16(hundreds, rest));
    const __m256i last_hundreds = hundreds_of(lasts);
    const __m256i last_rest = _mm256_sub_epi16(lasts, _mm256_mullo_epi16(last_hundreds, hundred_));
    last = tens_and_units(_mm256_or_si256(last_hundreds, _mm256_slli_epi32(last_rest, 16)));
  }

  // n / 100 in each 16-bit lane, for n below 10^4.
  KIT_WIDE [[gnu::always_inline]] __m256i hundreds_of(__m256i n) const {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(n, to_hundreds_), 3);
  }

  // The tens t and units u of each 16-bit lane m below 100, t in its low
  // byte and u in its high one: t + 256 u = 256 m - 2559 t.
  KIT_WIDE [[gnu::always_inline]] __m256i tens_and_units(__m256i pairs) const {
    const __m256i tens = _mm256_mulhi_epu16(pairs, to_tens_);  // m / 10 for m < 100
    return _mm256_sub_epi16(_mm256_slli_epi16(pairs, 8), _mm256_mullo_epi16(tens, tens_units_));
  }

  // The text of the first eight of a value's twelve digits, one value a
  // 64-bit lane: the leading zeros blank up to the units digit, the one
  // before the first digit the value's sign in `signs`, '-' or ' '. In a
  // lane as a number, the leading zeros are its low bytes: taking one away
  // from the digits, the units digit marked as not zero, borrows through
  // them and sets their top bits, which no digit has; shifted by a byte,
  // it sets those of all but the last. A blend takes the bytes whose top bit
  // is set. The marked digits less one are the text less the digits' zeros
  // and the mark, and one.
  KIT_WIDE [[gnu::always_inline]] __m256i whole_text(__m256i digits, __m256i signs) const {
    const __m256i text = _mm256_or_si256(digits, digit_zeros_);
    const __m256i leading = _mm256_sub_epi64(text, zeros_less_mark_);
    const __m256i fill = select(signs, blanks_, _mm256_srli_epi64(leading, 8));
    return select(text, fill, leading);
  }

  // The bytes of `b` where the top bit of the byte of `mask` is set, those
  // of `a` elsewhere: one blend, which the compiler is not to merge with
  // another into compares of its own.
  KIT_WIDE [[gnu::always_inline]] static __m256i select(__m256i a, __m256i b, __m256i mask) {
    return wide_opaque(_mm256_blendv_epi8(a, b, mask));
  }

  // The constants of the last four digits' texts, those of vector g's
  // texts 2h and 2h + 1 in compose(), one value a 64-bit lane: the point and
  // the zeros of the digits, placed as decimal_places_ places the digits,
  // and the line end after a record's last field.
  template <std::size_t fields, std::size_t first, std::size_t n>
  static constexpr auto point_texts() {
    constexpr std::uint64_t point = d == 4 ? 0x303030302E : 0x30303030;
    constexpr std::uint64_t line_end = std::uint64_t{'\n' << 8 | '\r'} << (d == 4 ? 40 : 32);
    std::array<std::array<std::uint64_t, 4>, 2 * n> texts{};
    for (std::size_t g = 0; g < n; ++g)
      for (std::size_t h = 0; h < 2; ++h)
        for (std::size_t lane = 0; lane < 4; ++lane) {
          const std::size_t place = first + 8 * g + 2 * h + lane % 2 + 4 * (lane / 2);
          texts[2 * g + h][lane] = point | (place % fields == fields - 1 ? line_end : 0);
        }
    return texts;
  }

  KIT_WIDE [[gnu::always_inline]] static __m256i every_lane(std::int64_t v) {
    return wide_opaque(_mm256_set1_epi64x(v));
  }
  KIT_WIDE [[gnu::always_inline]] static __m256i every_lane(std::int32_t v) {
    return wide_opaque(_mm256_set1_epi32(v));
  }
  KIT_WIDE [[gnu::always_inline]] static __m256i every_lane(std::int16_t v) {
    return wide_opaque(_mm256_set1_epi16(v));
  }
  KIT_WIDE [[gnu::always_inline]] static __m256i every_lane(char v) { return wide_opaque(_mm256_set1_epi8(v)); }
  // The 16 bytes in each half, for the shuffles within halves.
  template <class... Bytes>
  KIT_WIDE [[gnu::always_inline]] static __m256i every_lane(Bytes... bytes) {
    static_assert(sizeof...(bytes) == 16);
    return wide_opaque(_mm256_setr_epi8(static_cast<char>(bytes)..., static_cast<char>(bytes)...));
  }
  // A factor of _mm256_madd_epi16 for a 32-bit lane below 2^15.
  KIT_WIDE [[gnu::always_inline]] static __m256i factor(std::int16_t v) {
    return every_lane(std::int32_t{static_cast<std::uint16_t>(v)});
  }

  // The bits of the largest magnitudes that fit, a positive value's and a
  // negative one's, as FixedLanes's limits say.
  static constexpr std::int32_t last_fit = std::bit_cast<std::int32_t>(decimal::float_powers[w - d - 1]) - 1;
  static constexpr std::int32_t last_negative_fit = std::bit_cast<std::int32_t>(decimal::float_powers[w - d - 2]) - 1;

  __m256i magnitude_bits_ = every_lane(std::int32_t{0x7fffffff});
  __m256i last_fit_ = every_lane(last_fit);
  __m256i last_fit_difference_ = every_lane(last_fit - last_negative_fit);
  static_assert(std::uint64_t{0x7fffffff} + std::uint64_t{last_fit - last_negative_fit} <= UINT32_MAX);
  __m256i all_ones_ = every_lane(std::int32_t{-1});
  __m256d scale_ = wide_opaque(_mm256_set1_pd(decimal::double_powers[d]));
  __m256i unit_ = every_lane(static_cast<std::int32_t>(decimal::whole_powers[d]));
  static constexpr float above_625th = std::bit_cast<float>(0x3ad1b718);
  static_assert(double{above_625th} > 1.0 / 625 && double{std::bit_cast<float>(0x3ad1b717)} < 1.0 / 625);
  __m256 to_625ths_ = wide_opaque(_mm256_set1_ps(above_625th));
  __m256i less_ten_thousand_ = factor(-10000);
  __m256 to_tenths_ = wide_opaque(_mm256_set1_ps(std::bit_cast<float>(0x3dcccccd)));  // 0.1f, just above 1/10
  __m256i less_ten_ = factor(-10);
  __m256i thousand_ = factor(1000);
  __m256 half_ = wide_opaque(_mm256_set1_ps(0.5f));
  __m256 to_ten_thousands_ = wide_opaque(_mm256_set1_ps(1e-4f));
  __m256i hundred_ = every_lane(std::int16_t{100});
  __m256i to_hundreds_ = every_lane(std::int16_t{5243});
  __m256i to_tens_ = every_lane(std::int16_t{6554});
  __m256i tens_units_ = every_lane(std::int16_t{2559});
  // The zeros of the first eight digits' text (fixed(12,6): a point where
  // the zero after the units digit is); those less a bit no digit has at
  // the units digit, and one.
  static constexpr std::int64_t first_zeros = d == 4 ? 0x3030303030303030 : 0x30302E3030303030;
  static constexpr int units_byte = d == 4 ? 7 : 4;
  __m256i digit_zeros_ = every_lane(first_zeros);
  __m256i zeros_less_mark_ = every_lane(first_zeros + 1 - (std::int64_t{0x10} << (8 * units_byte)));
  __m256i blanks_ = every_lane(' ');
  __m256i minus_ = every_lane('-');
  // The last four digits of values 2h, 2h + 1 (of the vector's halves) in
  // a 64-bit lane each: after the point, or first.
  static constexpr char none = -128;
  __m256i decimal_places_[2] = {
      d == 4 ? every_lane(none, 0, 1, 2, 3, none, none, none, none, 4, 5, 6, 7, none, none, none)
             : every_lane(0, 1, 2, 3, none, none, none, none, 4, 5, 6, 7, none, none, none, none),
      d == 4 ? every_lane(none, 8, 9, 10, 11, none, none, none, none, 12, 13, 14, 15, none, none, none)
             : every_lane(8, 9, 10, 11, none, none, none, none, 12, 13, 14, 15, none, none, none, none)};
};
#endif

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
