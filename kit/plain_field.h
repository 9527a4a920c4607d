// The common real(w) field of a file at its fastest, for the readers of
// records, which inline it: the field's bytes are classified sixteen at a
// time, and its digits become a number eight at a time. Where the processor
// has the wider vector unit, fields are read four at a time.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kit/decimal.h"
#include "kit/fields.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>

#include "kit/processor.h"
#endif

namespace kit {

namespace plain_parts {

// Sixteen bytes of all ones, then sixteen of zeros: the sixteen from
// `16 - n` on mark the first n bytes of a vector.
alignas(16) inline constexpr unsigned char bytes_below[32] = {
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

#if defined(__SSE2__)
// The first n bytes of a vector marked, n up to 16.
[[gnu::always_inline]] inline __m128i first_bytes(std::size_t n) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_below + 16 - n));
}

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
  const __m128i below = first_bytes(static_cast<std::size_t>(moved));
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

#if defined(__x86_64__)
namespace wide_parts {

// For a plain field of a given shape, by where its point lies (16 for none)
// and how far before byte 15 its last digit or point lies (as the leading
// zeros of its bits count, in either half of a pair): which of its bytes
// hold its digits, in the last eight bytes (the last digit rightmost, the
// point left out, 0x80 for a zero where the digits end), and in the first
// four, where the digits go unused, the power of ten they are divided by,
// as a float's bits. A shape that is no plain field's divides by one.
struct Shape {
  alignas(16) unsigned char picks[16];
};

constexpr std::array<std::array<Shape, 16>, 17> make_shapes() {
  std::array<std::array<Shape, 16>, 17> shapes{};
  for (int point = 0; point <= 16; ++point) {
    for (int last = 0; last < 16; ++last) {
      unsigned char* picks = shapes[static_cast<std::size_t>(point)][static_cast<std::size_t>(15 - last)].picks;
      for (int r = 0; r < 8; ++r) {
        const int from = last - r - (point < 16 && last - r <= point ? 1 : 0);
        picks[15 - r] = from < 0 ? 0x80 : static_cast<unsigned char>(from);
      }
      float power = 1.0f;
      for (int i = point; i < last; ++i) power *= 10.0f;
      const auto bits = std::bit_cast<std::uint32_t>(power);
      for (int i = 0; i < 4; ++i) picks[i] = static_cast<unsigned char>(bits >> (8 * i));
      for (int i = 4; i < 8; ++i) picks[i] = 0x80;
    }
  }
  return shapes;
}
inline constexpr std::array<std::array<Shape, 16>, 17> shapes = make_shapes();

KIT_WIDE [[gnu::always_inline]] inline std::uint32_t bits(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

// A byte's classes as bits: a digit's and a point's are their weights in the
// count below, a sign's has the bit of a fault there, a minus sign's the
// sign bit too.
constexpr char digit_class = 0x01, point_class = 0x10, blank_class = 0x04, plus_class = 0x40;
constexpr char minus_class = static_cast<char>(0xc0);

// The constants of the steps below, made once for the run and read from
// memory where a step uses them: the compiler would otherwise build each
// anew in every pass of a loop, three instructions where one operand from
// memory does.
class Steps {
 public:
  KIT_WIDE Steps() {}
  // The classes a byte's low four bits allow, and those its high four allow
  // (a byte from 0x80 on has none): the byte is of those both allow.
  __m256i by_low = wide_opaque(_mm256_setr_epi8(
      digit_class | blank_class, digit_class, digit_class, digit_class, digit_class, digit_class, digit_class,
      digit_class, digit_class, digit_class, 0, plus_class, 0, minus_class, point_class, 0, digit_class | blank_class,
      digit_class, digit_class, digit_class, digit_class, digit_class, digit_class, digit_class, digit_class,
      digit_class, 0, plus_class, 0, minus_class, point_class, 0));
  static constexpr char punctuation = blank_class | plus_class | minus_class | point_class;
  __m256i by_high = wide_opaque(_mm256_setr_epi8(0, 0, punctuation, digit_class, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, punctuation, digit_class, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  __m256i low_nibbles = wide_opaque(_mm256_set1_epi8(0x0f));
  __m256i digits_points = wide_opaque(_mm256_set1_epi8(digit_class | point_class));
  __m256i run_weight = wide_opaque(_mm256_set1_epi8(32));
  __m256i fault_weight = wide_opaque(_mm256_set1_epi8(64));
  __m256i least_plain = wide_opaque(_mm256_set1_epi32(33));
  __m256i point_weight = wide_opaque(_mm256_set1_epi32(16));
  __m256i plain_spread = wide_opaque(_mm256_set1_epi32(6));
  __m256i sign_bits = wide_opaque(_mm256_set1_epi8(static_cast<char>(0x80)));
  __m256i zero_digit = wide_opaque(_mm256_set1_epi8('0'));
  __m256i tens = wide_opaque(_mm256_set1_epi16(0x010a));
  __m256i hundreds = wide_opaque(_mm256_set1_epi32(0x00010064));
  __m256i ten_thousands = wide_opaque(_mm256_set1_epi32(0x00012710));
  __m256i in_order = wide_opaque(_mm256_setr_epi32(1, 5, 3, 7, 0, 4, 1, 5));
  __m256i lanes_zero = wide_opaque(_mm256_setr_epi32(-1, 0, 0, 0, -1, 0, 0, 0));
};

// Made at the first call: call it from functions marked KIT_WIDE only.
KIT_WIDE inline const Steps& steps() {
  static const Steps made;
  return made;
}

// The sum of each half's sixteen bytes, in its 64-bit lane 0.
KIT_WIDE [[gnu::always_inline]] inline __m256i sum(__m256i bytes) {
  const __m256i eights = _mm256_sad_epu8(bytes, _mm256_setzero_si256());
  return _mm256_add_epi64(eights, _mm256_srli_si256(eights, 8));
}

// Two fields of up to 15 columns, sixteen bytes read from each: the first
// in the low half of a vector, the second in the high half; `columns` marks
// the bytes of a field in each half.
struct Pair {
  __m256i digit_values;  // the digits' values, zero elsewhere in a plain field
  __m256i plain;         // all ones in 32-bit lane 0 of a half whose field is plain
  __m256i minus;         // the sign bit of 32-bit lane 0 of a half whose field is negative
  std::uint32_t ends;    // the last digit or point of each field, as bits, the first field's lowest
  std::uint32_t point;   // the points
};

// A field is plain where each of its bytes is a blank, a digit, a point or
// a sign right before a digit or point, and the digits and points are one
// run of one to seven digits and one point at most. The faults, the run, the
// points and the digits are counted at once, as 64, 32, 16 and 1 a byte: a
// plain field's sum lies in 33-39 or 49-55, and no other field's does (a
// field of points has a run; fewer than 16 digits fit below 16).
KIT_WIDE [[gnu::always_inline]] inline Pair classify(const char* first, const char* second, __m256i columns,
                                                    const Steps& k) {
  const __m256i bytes =
      _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(second)), 1);
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), k.low_nibbles);
  const __m256i classes = _mm256_and_si256(
      _mm256_and_si256(_mm256_shuffle_epi8(k.by_low, bytes), _mm256_shuffle_epi8(k.by_high, high)), columns);
  const __m256i digits_points = _mm256_and_si256(classes, k.digits_points);
  const __m256i is_body = _mm256_cmpgt_epi8(digits_points, _mm256_setzero_si256());
  // Each half is a field: byte shifts stay within it. A byte of no class
  // and a sign not right before a digit or point are faults (the bytes past
  // the field are of no class, and left out of the count).
  const __m256i misplaced = _mm256_or_si256(_mm256_cmpeq_epi8(classes, _mm256_setzero_si256()),
                                            _mm256_andnot_si256(_mm256_srli_si256(is_body, 1), classes));
  const __m256i starts = _mm256_andnot_si256(_mm256_slli_si256(is_body, 1), is_body);
  const __m256i weights = _mm256_or_si256(_mm256_or_si256(digits_points, _mm256_and_si256(starts, k.run_weight)),
                                          _mm256_and_si256(misplaced, k.fault_weight));
  const __m256i count = sum(_mm256_and_si256(weights, columns));
  // Less 33, with the point's 16 cleared: plain where at most 6 (the sums
  // fit 32-bit lanes, compared without a sign).
  const __m256i shape = _mm256_andnot_si256(k.point_weight, _mm256_sub_epi32(count, k.least_plain));
  const __m256i plain = _mm256_cmpeq_epi32(_mm256_min_epu32(shape, k.plain_spread), shape);
  Pair f;
  // Blanks, signs and points give zero too.
  f.digit_values = _mm256_subs_epu8(bytes, k.zero_digit);
  f.plain = plain;
  // A plain field has one sign at most: 0x80 of it, moved to bit 31.
  f.minus = _mm256_slli_epi64(sum(_mm256_and_si256(classes, k.sign_bits)), 24);
  f.ends = bits(_mm256_andnot_si256(_mm256_srli_si256(is_body, 1), is_body));
  f.point = bits(_mm256_slli_epi16(classes, 3));  // a point's class bit to the top of its byte
  return f;
}

// The shapes of the plain pair looked at last, kept for the next: the
// fields of a deck's column mostly have one shape, their points and last
// digits in the same places.
struct ShapeCache {
  KIT_WIDE ShapeCache() : picks(_mm256_setzero_si256()) {}
  std::uint32_t ends = 0, point = 0;  // no plain pair's ends are none
  __m256i picks;
};

// The shapes of a plain pair's fields, in a vector's halves: those of the
// pair before where its points and last digits lie in the same places.
KIT_WIDE [[gnu::always_inline]] inline __m256i shapes_of(const Pair& f, ShapeCache& cache) {
  if (((f.ends ^ cache.ends) | (f.point ^ cache.point)) != 0) {
    const auto& first = shapes[_tzcnt_u32(f.point | 0x10000)][_lzcnt_u32(f.ends & 0xffff) - 16];
    const auto& second = shapes[_tzcnt_u32((f.point >> 16) | 0x10000)][_lzcnt_u32(f.ends)];
    cache.ends = f.ends;
    cache.point = f.point;
    cache.picks = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(first.picks))),
        _mm_load_si128(reinterpret_cast<const __m128i*>(second.picks)), 1);
  }
  return cache.picks;
}

// The digits of a plain pair as numbers, with its shapes' picks: the second
// four-digit group of the first field in 32-bit lane 3 of the low half, the
// first group in lane 2, the same in the high half for the second field.
KIT_WIDE [[gnu::always_inline]] inline __m256i digit_groups(const Pair& f, __m256i picks, const Steps& k) {
  // The digits right-justified in the last eight bytes; then pairs (ten
  // times the first plus the second), then groups of four.
  const __m256i digits = _mm256_shuffle_epi8(f.digit_values, picks);
  const __m256i pairs = _mm256_maddubs_epi16(digits, k.tens);
  return _mm256_madd_epi16(pairs, k.hundreds);
}

// Four plain fields, those of pairs a and b, read: the eight-digit numbers
// of their groups (one per 32-bit lane 1 and 3 of a half), divided by their
// divisors, which the shapes' lanes 0 hold, the sign bits taken along (the
// quotient of a negative divisor is negative, -0 too), each quotient
// correctly rounded as the plain field's one division gives it. In the
// fields' order.
KIT_WIDE [[gnu::always_inline]] inline __m128 four_values(const Pair& a, const Pair& b, const Steps& k,
                                                        ShapeCache& cache) {
  const __m256i shapes_a = shapes_of(a, cache);
  const __m256i shapes_b = shapes_of(b, cache);
  const __m256i numbers = _mm256_madd_epi16(
      _mm256_packus_epi32(digit_groups(a, shapes_a, k), digit_groups(b, shapes_b, k)), k.ten_thousands);
  const __m256i divisors =
      _mm256_unpacklo_epi32(_mm256_xor_si256(shapes_a, a.minus), _mm256_xor_si256(shapes_b, b.minus));
  const __m256i n = _mm256_permutevar8x32_epi32(numbers, k.in_order);
  const __m256i d = _mm256_permutevar8x32_epi32(divisors, k.in_order);
  return _mm_div_ps(_mm_cvtepi32_ps(_mm256_castsi256_si128(n)),
                    _mm_castsi128_ps(_mm256_extracti128_si256(d, 1)));
}

}  // namespace wide_parts

// The bytes of a field of `width` columns (at most 15), in each half of a
// vector, for plain_four.
KIT_WIDE [[gnu::always_inline]] inline __m256i wide_columns(int width) {
  return _mm256_broadcastsi128_si256(plain_parts::first_bytes(static_cast<std::size_t>(width)));
}

// The same for two fields of their own widths, the first in the low half.
KIT_WIDE [[gnu::always_inline]] inline __m256i field_columns(std::size_t first, std::size_t second) {
  using plain_parts::first_bytes;
  return _mm256_inserti128_si256(_mm256_castsi128_si256(first_bytes(first)), first_bytes(second), 1);
}

// Four fields, sixteen bytes readable from each, the first two of the
// widths `first` marks, the other two of those `second` marks, with the
// steps' constants `k` and the shapes last looked up: true, with the values
// plain_field_real gives, where all four are plain and of up to seven
// digits; false otherwise, changing no value.
KIT_WIDE [[gnu::always_inline]] inline bool plain_four(const char* const (&fields)[4], __m256i first, __m256i second,
                                                      const wide_parts::Steps& k, wide_parts::ShapeCache& shapes,
                                                      float* values) {
  using namespace wide_parts;
  const Pair a = classify(fields[0], fields[1], first, k);
  const Pair b = classify(fields[2], fields[3], second, k);
  // Each half's lane 0 all ones in both pairs.
  if (!_mm256_testc_si256(_mm256_and_si256(a.plain, b.plain), k.lanes_zero)) return false;
  _mm_storeu_ps(values, four_values(a, b, k, shapes));
  return true;
}
#endif

}  // namespace kit
