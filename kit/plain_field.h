// The common real(w) field of a file at its fastest, for the readers of
// records, which inline it: the field's bytes are classified sixteen at a
// time, and its digits become a number eight at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kit/decimal.h"
#include "kit/fields.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

namespace plain_parts {

// Sixteen bytes of all ones, then sixteen of zeros: the sixteen from
// `16 - n` on mark the first n bytes of a vector.
alignas(16) inline constexpr unsigned char bytes_below[32] = {
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

#if defined(__SSE2__)
// Eight digit values, one a byte, the first byte the most significant, as
// a number in the first of four lanes: pairs, then fours, then the eight,
// each step a multiply-add of neighbours.
[[gnu::always_inline]] inline __m128i eight_digits(std::uint64_t digits) {
  const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(digits)), _mm_setzero_si128());
  const __m128i pairs = _mm_madd_epi16(bytes, _mm_set1_epi32(0x0001000a));
  const __m128i fours = _mm_madd_epi16(_mm_packs_epi32(pairs, pairs), _mm_set1_epi32(0x00010064));
  return _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
}
#endif

}  // namespace plain_parts

// The plain field of 1 to 16 columns whose 16 bytes from `p` may be read:
// blanks, an optional sign, then digits with at most one point and no blank
// among them, then blanks, with a digit somewhere, whose value one correctly
// rounded operation gives. True, with the value parse_real gives, for such a
// field (which holds no comma and no line end, so that the field is its
// `width` bytes whole); false for any other, changing nothing.
[[gnu::always_inline]] inline bool plain_field_real(const char* p, int width, float& value) {
#if defined(__SSE2__)
  using namespace plain_parts;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const unsigned field = (1u << width) - 1;
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const __m128i is_point = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'));
  const __m128i is_minus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-'));
  const __m128i is_sign = _mm_or_si128(is_minus, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')));
  const __m128i is_known = _mm_or_si128(_mm_or_si128(is_digit, is_point),
                                        _mm_or_si128(is_sign, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
  const auto bits = [](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); };
  const unsigned digit = bits(is_digit);
  const unsigned point = bits(is_point);
  const unsigned minus = bits(is_minus);
  const unsigned sign = bits(is_sign);
  const unsigned body = (digit | point) & field;
  // One run of digits and points, of one point at most, with a digit; a
  // sign, if any, right before it; blanks are all the rest.
  const unsigned lowest = body & (0u - body);
  const unsigned faults =
      (~bits(is_known) | ((body + lowest) & body) | (point & (point - 1)) | (sign & ~(lowest >> 1))) & field;
  if ((digit & field) == 0 || faults != 0) [[unlikely]]
    return false;
  const int last = __builtin_clz(body) ^ 31;  // body holds a digit
  // The digit values, nothing elsewhere; those before the point move up one
  // byte into its place, so that the digits run unbroken to the last.
  const int moved = (point & field) != 0 ? __builtin_ctz(point) + 1 : 0;
  const __m128i digit_values = _mm_and_si128(values, is_digit);
  const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_below + 16 - moved));
  const __m128i joined =
      _mm_or_si128(_mm_and_si128(below, _mm_slli_si128(digit_values, 1)), _mm_andnot_si128(below, digit_values));
  const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(joined));
  const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(joined, joined)));
  // The eight bytes that end with byte `end`, zeros before the first.
  const auto eight_to = [&](int end) {
    if (end < 8) return low << (8 * (7 - end));
    return high << (8 * (15 - end)) | (low >> (8 * (end - 8))) >> 8;
  };
  const bool negative = (minus & field) != 0;
  const int after_point = moved == 0 ? 0 : last + 1 - moved;
  // Up to seven digits, nearly every field: their value, below 2^24, and
  // its one division stay in the vector unit, beside the scalar work of the
  // fields around.
  if (last - __builtin_ctz(body) + (moved == 0 ? 1 : 0) <= 7) [[likely]] {
    const __m128 magnitude = _mm_div_ss(_mm_cvtepi32_ps(eight_digits(eight_to(last))),
                                        _mm_load_ss(&decimal::float_powers[after_point]));
    value = std::bit_cast<float>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_castps_si128(magnitude))) |
                                 std::uint32_t{negative} << 31);
    return true;
  }
  // The last eight digits, zeros before the first, and any eight before them.
  std::uint64_t m = decimal::eight_digits(eight_to(last));
  if (last - __builtin_ctz(body) >= 8) [[unlikely]]
    m += decimal::eight_digits(eight_to(last - 8)) * 100000000u;
  // Digits after the point only divide: the common case of that step here,
  // its sign as a bit, and any other the kit's step.
  if (m > decimal::float_exact_limit || after_point > decimal::float_exact_power) [[unlikely]]
    return decimal::nearest_float(m, -after_point, negative, value);
  const float magnitude = static_cast<float>(static_cast<std::int32_t>(m)) / decimal::float_powers[after_point];
  value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | std::uint32_t{negative} << 31);
  return true;
#else
  return plain_real(std::string_view(p, static_cast<std::size_t>(width)), value);
#endif
}

}  // namespace kit
