#include "kit/fields.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "kit/characters.h"
#include "kit/decimal.h"
#include "kit/fixed.h"

namespace kit {
using namespace fixed_parts;
namespace {

bool equals_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

constexpr RealValue bad_real{0.0f, FieldFault::BadReal};

// Inf, Infinity or NaN (optionally NaN(...)), any letter case, then blanks only.
RealValue parse_word(std::string_view word, bool negative) {
  word = trim_right(word);
  const float inf = std::numeric_limits<float>::infinity();
  if (equals_nocase(word, "inf") || equals_nocase(word, "infinity"))
    return {negative ? -inf : inf, FieldFault::None};
  if (word.size() >= 3 && equals_nocase(word.substr(0, 3), "nan")) {
    std::string_view rest = word.substr(3);
    bool ok = rest.empty() || (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')' &&
                               rest.substr(1, rest.size() - 2).find_first_of("() ") == std::string_view::npos);
    if (ok) return {std::numeric_limits<float>::quiet_NaN(), FieldFault::None};
  }
  return bad_real;
}

// Looks at the bits only: a comparison with a subnormal operand would raise
// the denormal-operand flag itself.
bool is_subnormal(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  return (bits & 0x7f800000u) == 0 && (bits & 0x007fffffu) != 0;
}

bool is_exponent_letter(char c) {
  return c == 'E' || c == 'D' || c == 'Q' || c == 'e' || c == 'd' || c == 'q';
}

// A significand below this takes one more digit without overflowing 64 bits.
constexpr std::uint64_t significand_room = 1'000'000'000'000'000'000u;

// The scan, in a form the converters below inline, so that what they do not
// look at costs nothing.
[[gnu::always_inline]] inline NumberScan scan(std::string_view field) {
  NumberScan s;
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p < end && *p == ' ') ++p;
  if (p == end) return s;
  bool spaced = false;  // a blank stands between two characters of the number
  s.sign = *p == '+' || *p == '-';
  s.negative = *p == '-';
  p += s.sign ? 1 : 0;
  if (s.sign) {
    if (p < end && *p == ' ') [[unlikely]] {
      while (p < end && *p == ' ') ++p;
      if (p == end) return s;  // a sign alone
      spaced = true;
    }
    if (p == end) return s;
  }
  if (const int c = lower(*p); c == 'i' || c == 'n') [[unlikely]] {
    s.form = NumberScan::Form::Word;
    s.word = std::string_view(p, static_cast<std::size_t>(end - p));
    return s;
  }
  s.form = NumberScan::Form::Number;

  // Mantissa: digits with at most one point; blanks anywhere are ignored.
  // Digits beyond the significand's room only move the point, and leave the
  // value exact while they are zeros.
  const char* const mantissa = p;
  std::uint64_t m = 0;
  std::int32_t count = 0;
  std::int32_t point_at = -1;
  std::int32_t dropped = 0;
  bool exact = true;
  std::uint64_t whole = 0;
  // A digit or the point; false for any other character.
  const auto take = [&](char c) {
    const unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
    if (d < 10) {
      ++count;
      if (m < significand_room) [[likely]] {
        m = m * 10 + d;
      } else {
        ++dropped;
        exact &= d == 0;
      }
      return true;
    }
    if (c == '.' && point_at < 0) {
      point_at = count;
      whole = dropped != 0 ? UINT64_MAX : m;
      return true;
    }
    return false;
  };
  // The plain shape first, digits and the point without blanks, which the
  // field's end or blanks to its end follow in nearly every field. Nineteen
  // characters cannot hold too many digits for the significand.
  const char* point = nullptr;
  for (const char* const stop = end - p > 19 ? p + 19 : end; p < stop; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    const bool digit = d < 10;
    const bool first_point = *p == '.' && point == nullptr;
    if (!digit && !first_point) break;
    whole = first_point ? m : whole;
    point = first_point ? p : point;
    m = digit ? m * 10 + d : m;
  }
  count = static_cast<std::int32_t>(p - mantissa) - (point != nullptr ? 1 : 0);
  if (p == end) [[likely]] {
    // A right-justified plain decimal: nothing more to look at.
    s.mantissa = std::string_view(mantissa, static_cast<std::size_t>(p - mantissa));
    s.digits = count;
    s.significand = m;
    s.point = point != nullptr;
    s.whole = point != nullptr ? whole : m;
    s.scale = point != nullptr ? -static_cast<std::int32_t>(p - point - 1) : 0;
    s.spaced = spaced;
    return s;
  }
  if (point != nullptr) point_at = static_cast<std::int32_t>(point - mantissa);
  const char* mantissa_end = p;
  const char* after_blanks = p;
  while (after_blanks < end && *after_blanks == ' ') ++after_blanks;
  bool blank = after_blanks != p;  // met since the last character that was not one
  p = after_blanks;
  if (p != end) {
    for (; p < end; ++p) {
      if (*p == ' ') {
        blank = true;
        continue;
      }
      if (!take(*p)) break;
      spaced |= blank;
      blank = false;
    }
    mantissa_end = p;
  }
  s.mantissa = std::string_view(mantissa, static_cast<std::size_t>(mantissa_end - mantissa));
  s.digits = count;
  s.significand = m;
  s.exact = exact;
  if (point_at < 0) {
    point_at = count;
    whole = dropped != 0 ? UINT64_MAX : m;
  } else {
    s.point = true;
  }
  s.whole = whole;

  // Exponent: a letter with an optional sign, or a sign alone, then digits.
  if (p < end) [[unlikely]] {
    spaced |= blank;
    blank = false;
    bool exponent_negative = false;
    if (is_exponent_letter(*p)) {
      s.exponent_mark = static_cast<char>(lower(*p++));
      while (p < end && *p == ' ') {
        ++p;
        blank = true;
      }
      if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
    } else if (*p == '+' || *p == '-') {
      s.exponent_mark = '+';
      exponent_negative = *p++ == '-';
    } else {
      s.form = NumberScan::Form::Bad;
      return s;
    }
    std::int32_t e = 0;
    bool any = false;
    for (; p < end; ++p) {
      if (*p == ' ') {
        blank = true;
        continue;
      }
      const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (d >= 10 || (e = e * 10 + static_cast<std::int32_t>(d)) > 9999) {
        s.form = NumberScan::Form::Bad;
        return s;
      }
      any = true;
      spaced |= blank;
      blank = false;
    }
    if (!any) {
      s.form = NumberScan::Form::Bad;
      return s;
    }
    s.exponent = exponent_negative ? -e : e;
  }
  s.spaced = spaced;
  s.scale = s.exponent - (count - point_at) + dropped;
  return s;
}

}  // namespace

NumberScan scan_number(std::string_view field) { return scan(field); }

namespace {

// Eight bytes at a time: the high bit of each byte tells what it is.
constexpr std::uint64_t byte_ones = 0x0101010101010101u;
constexpr std::uint64_t byte_highs = 0x8080808080808080u;

// The bytes of w that are not blanks, exactly, whatever their values.
std::uint64_t not_blanks(std::uint64_t w) {
  constexpr std::uint64_t lows = ~byte_highs;
  const std::uint64_t x = w ^ (byte_ones * ' ');
  return (((x & lows) + lows) | x) & byte_highs;
}

}  // namespace

// The leading blanks go eight at a time, the few digits before the point one
// by one, and the digits after it, which run to the field's end, as one word
// of eight bytes: its last eight.
bool plain_real(std::string_view field, float& value) {
  const std::size_t n = field.size();
  if (n < 8 || n > 19) return false;  // nineteen digits at most: the significand cannot overflow
  const char* p = field.data();
  const char* const end = p + n;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if (const std::uint64_t filled = not_blanks(word); filled != 0) {
    p += std::countr_zero(filled) / 8;
  } else {
    p += 8;
    while (p < end && *p == ' ') ++p;
    if (p == end) return false;
  }
  const bool negative = *p == '-';
  p += negative || *p == '+' ? 1 : 0;
  const char* const mantissa = p;
  std::uint64_t m = 0;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) break;
    m = m * 10 + d;
  }
  const auto whole_digits = static_cast<std::size_t>(p - mantissa);
  std::size_t after_point = 0;
  if (p != end) {
    if (*p != '.') return false;
    after_point = static_cast<std::size_t>(end - ++p);
    if (after_point > 8) {
      for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d > 9) return false;
        m = m * 10 + d;
      }
    } else if (after_point > 0) {
      // The last eight bytes hold the digits after the point at their top.
      std::memcpy(&word, end - 8, 8);
      const std::uint64_t taken = ~std::uint64_t{0} << (64 - 8 * after_point);
      const std::uint64_t x = word ^ (byte_ones * '0');
      // A byte with its high bit set, or at least 10 above '0', is no digit.
      if (((((x | byte_highs) - byte_ones * 10) | word) & byte_highs & taken) != 0) return false;
      m = m * decimal::whole_powers[after_point] + decimal::eight_digits(x & taken);
    }
  }
  if (whole_digits + after_point == 0 || m > decimal::float_exact_limit ||
      after_point > static_cast<std::size_t>(decimal::float_exact_power))
    return false;
  // The one correctly rounded operation of the general path's fast case.
  const float magnitude = static_cast<float>(m) / decimal::float_powers[after_point];
  value = negative ? -magnitude : magnitude;
  return true;
}

namespace {

// What the general conversion needs of a scan, by value: the scan itself
// then stays in registers, and what a converter does not use is never computed.
float nearest(bool negative, std::string_view mantissa, std::int32_t exponent) {
  // The digits and a decimal exponent, for from_chars; most fields fit a
  // buffer on the stack, and only a longer one takes the heap.
  char small[64];
  std::string large;
  const std::size_t most = mantissa.size() + 16;  // a sign, 'e' and an exponent of 32 bits
  char* const text = most <= sizeof small ? small : (large.resize(most), large.data());
  char* end = text;
  if (negative) *end++ = '-';
  std::int32_t digits = 0;
  std::int32_t first = -1;        // the index of the first nonzero digit
  std::int32_t before_point = -1;  // digits before the point, once it is met
  for (char c : mantissa) {
    if (is_digit(c)) {
      if (first < 0 && c != '0') first = digits;
      *end++ = c;
      ++digits;
    } else if (c == '.') {
      before_point = digits;
    }
  }
  if (first < 0) return negative ? -0.0f : 0.0f;
  if (before_point < 0) before_point = digits;
  *end++ = 'e';
  end = std::to_chars(end, text + most, exponent - (digits - before_point)).ptr;
  float value = 0.0f;
  auto result = std::from_chars(text, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the float range: infinity for large numbers, zero for tiny ones,
    // signalled as a conversion that overflows or underflows.
    const std::int32_t order = before_point - first - 1 + exponent;
    value = order >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    std::feraiseexcept(order >= 0 ? FE_OVERFLOW : FE_UNDERFLOW);
    if (negative) value = -value;
  } else if (is_subnormal(value)) {
    std::feraiseexcept(FE_UNDERFLOW);  // a tiny result, as the conversion rounds it
  }
  return value;
}

[[gnu::always_inline]] inline RealValue to_real(const NumberScan& s) {
  switch (s.form) {
    case NumberScan::Form::Blank: return {0.0f, FieldFault::None};  // a sign alone is a plain zero
    case NumberScan::Form::Word: return parse_word(s.word, s.negative);
    case NumberScan::Form::Bad: return bad_real;
    case NumberScan::Form::Number: break;
  }
  if (s.digits == 0) return {s.negative ? -0.0f : 0.0f, FieldFault::None};  // no mantissa digit: zero
  // An exact integer times or over an exact power of ten is one correctly
  // rounded operation; everything else goes the long way.
  if (float value = 0.0f; s.exact && decimal::nearest_float(s.significand, s.scale, s.negative, value))
    return {value, FieldFault::None};
  return {nearest(s.negative, s.mantissa, s.exponent), FieldFault::None};
}

[[gnu::always_inline]] inline IntegerValue to_integer(const NumberScan& s) {
  if (s.form == NumberScan::Form::Blank) return {0, s.sign ? FieldFault::BadInteger : FieldFault::None};
  // The digits before the first character that is no digit decide an
  // overflow before that character is found bad.
  const std::uint64_t limit = s.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (s.form != NumberScan::Form::Word && s.whole > limit) return {0, FieldFault::Overflow};
  if (s.form != NumberScan::Form::Number || s.point || s.exponent_mark != 0 || s.digits == 0)
    return {0, FieldFault::BadInteger};
  const auto magnitude = static_cast<std::int64_t>(s.whole);
  return {static_cast<std::int32_t>(s.negative ? -magnitude : magnitude), FieldFault::None};
}

}  // namespace

float nearest_float(const NumberScan& s) { return nearest(s.negative, s.mantissa, s.exponent); }
RealValue real_value(const NumberScan& s) { return to_real(s); }
IntegerValue integer_value(const NumberScan& s) { return to_integer(s); }
namespace {
// Every field that is not plain, out of the line of parse_real.
[[gnu::noinline]] RealValue scanned_real(std::string_view field) { return to_real(scan(field)); }
}  // namespace

RealValue parse_real(std::string_view field) {
  if (float value = 0.0f; plain_real(field, value)) return {value, FieldFault::None};
  return scanned_real(field);
}
IntegerValue parse_integer(std::string_view field) { return to_integer(scan(field)); }

namespace {

void put_right(std::string& out, std::string_view text, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (text.size() > width) {
    out.append(width, '*');
    return;
  }
  out.append(width, ' ');
  std::memcpy(out.data() + out.size() - text.size(), text.data(), text.size());
}

// Infinities and NaNs as the GNU Fortran runtime writes them.
void put_special(std::string& out, float value, int w) {
  if (std::isnan(value)) {
    put_right(out, "NaN", w);
    return;
  }
  const bool negative = std::signbit(value);
  const int sign = negative ? 1 : 0;
  if (w < 3 + sign) {
    out.append(static_cast<std::size_t>(w), '*');
  } else if (w >= 8 + sign) {
    put_right(out, negative ? "-Infinity" : "Infinity", w);
  } else {
    put_right(out, negative ? "-Inf" : "Inf", w);
  }
}

[[gnu::always_inline]] inline Split split(std::uint64_t scaled, int d) {
  switch (d) {
    case 1: return split_by<10>(scaled);
    case 2: return split_by<100>(scaled);
    case 3: return split_by<1000>(scaled);
    case 4: return split_by<10000>(scaled);
    case 5: return split_by<100000>(scaled);
    case 6: return split_by<1000000>(scaled);
    default: return {scaled, 0};
  }
}

// The decimal digits of v, zero-filled on the left to at least min_digits.
void append_digits(std::string& out, std::uint64_t v, int min_digits) {
  char buf[20];
  char* const end = buf + sizeof buf;
  const char* p = digits_before(end, v);
  const auto n = static_cast<std::size_t>(end - p);
  if (min_digits > 0 && static_cast<std::size_t>(min_digits) > n) out.append(static_cast<std::size_t>(min_digits) - n, '0');
  out.append(p, n);
}


// The fixed form of a free-form real, for magnitudes from 0.1 (the float
// nearest it) up to 10^9, in integer arithmetic: the float is m x 2^e with
// m below 2^24, and its nine significant digits, m x 10^s x 2^e rounded to
// an integer (ties to even), take at most 54 bits, since e is at least -27
// there. False, writing nothing, for any other value, or when the rounding
// reaches 10^9 and the exponential form takes over.
bool put_free_fixed(std::string& out, float value) {
  const float magnitude = std::fabs(value);
  if (!(magnitude >= 0.1f && magnitude < 1e9f)) return false;
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;  // normal: at least 0.1
  const int e = static_cast<int>(bits >> 23) - 150;
  const std::uint64_t whole = e >= 0 ? m << e : m >> -e;
  int k = whole == 0 ? 0 : decimal_digits(whole);  // digits before the point
  const std::uint64_t scaled = m * decimal::whole_powers[9 - k];
  std::uint64_t n = scaled;
  if (e > 0) {
    n = scaled << e;
  } else if (e < 0) {
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << -e) - 1);
    const std::uint64_t half = std::uint64_t{1} << (-e - 1);
    n = scaled >> -e;
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  }
  if (n == decimal::whole_powers[9]) {  // rounded up to one more digit
    if (k == 9) return false;
    n = decimal::whole_powers[8];
    ++k;
  }
  // The nine digits (n is at least 10^8) in pairs by constant divisions,
  // then the sixteen columns composed whole by moves of fixed sizes and
  // appended at once: the digits and the point end in column 12, where at
  // most a sign and a zero come before them, and four blanks follow. Each
  // move may spill bytes to the right that a later one covers.
  const auto high = static_cast<std::uint32_t>(n / 10000);  // five digits
  const auto low = static_cast<std::uint32_t>(n % 10000);
  char digits[18] = {};
  digits[0] = static_cast<char>('0' + high / 10000);
  std::memcpy(digits + 1, &two_digits[(high / 100 % 100) * 2], 2);
  std::memcpy(digits + 3, &two_digits[(high % 100) * 2], 2);
  std::memcpy(digits + 5, &two_digits[(low / 100) * 2], 2);
  std::memcpy(digits + 7, &two_digits[(low % 100) * 2], 2);
  char field[32];
  std::memset(field, ' ', 16);
  char* const first_digit = field + 2;
  std::memcpy(first_digit, digits, 9);  // the digits before the point, and more
  first_digit[k] = '.';
  std::memcpy(first_digit + k + 1, digits + k, 9);  // those after it, and more
  std::memset(field + 12, ' ', 4);
  char* start = first_digit;
  if (k == 0) *--start = '0';
  if (std::signbit(value)) *--start = '-';
  out.append(field, 16);
  return true;
}

}  // namespace

namespace {

// Every case that is not the common one, in a text of its own.
void put_fixed_text(std::string& out, float value, int w, int d) {
  if (!std::isfinite(value)) {
    put_special(out, value, w);
    return;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(static_cast<double>(value));
  char buf[64];
  std::string long_text;
  std::string_view text;
  if (d <= 6 && magnitude < 1e12) {
    const Split parts = split(round_to_integer(magnitude * decimal::double_powers[d]), d);
    char* const end = buf + sizeof buf;
    const char* const first = fixed_text_before(end, parts, d, negative);
    text = std::string_view(first, static_cast<std::size_t>(end - first));
  } else {
    char digits[400];
    auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, d);
    if (negative) long_text += '-';
    long_text.append(digits, result.ptr);
    if (d == 0) long_text += '.';
    text = long_text;
  }
  // The leading 0 of a value below 1 goes when it is the one character too many.
  const std::size_t zero_at = negative ? 1 : 0;
  if (text.size() == static_cast<std::size_t>(w) + 1 && text.size() > zero_at + 1 && text[zero_at] == '0' &&
      text[zero_at + 1] == '.') {
    out += text.substr(0, zero_at);  // the sign, if any: the rest fills the field exactly
    out += text.substr(zero_at + 1);
    return;
  }
  put_right(out, text, w);
}

// Every other value, out of the line of the common case.
[[gnu::noinline]] void put_long_fixed(char* at, float value, int w, int d) {
  const auto width = static_cast<std::size_t>(w);
  const double magnitude = std::fabs(static_cast<double>(value));
  const bool negative = std::signbit(value);
  if (d <= 6 && magnitude < 1e12) {
    const Split parts = split(round_to_integer(magnitude * decimal::double_powers[d]), d);
    const auto length = static_cast<std::size_t>((negative ? 1 : 0) + decimal_digits(parts.whole) + 1 + d);
    if (length <= width) {
      // The common case, composed in place: blanks, then the text from the right.
      fill_blanks(at, width - length);
      fixed_text_before(at + width, parts, d, negative);
      return;
    }
  }
  std::string text;
  put_fixed_text(text, value, w, d);
  std::memcpy(at, text.data(), width);
}

}  // namespace

void put_fixed(char* at, float value, int w, int d) {
  if (!put_common_fixed(at, value, w, d)) put_long_fixed(at, value, w, d);
}

void put_fixed(std::string& out, float value, int w, int d) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  put_fixed(out.data() + at, value, w, d);
}

// Composed from the right: the digits, the zeros that fill them out to m,
// the sign, the blanks; a few stores, never a call.
void put_integer(char* at, std::int32_t value, int w, int m) {
  // Nearly every integer written is a count below a thousand, in three
  // columns or more, no zeros asked for: its digits from the table of pairs.
  if (value >= 0 && value < 1000 && w >= 3 && m <= 1) {
    const auto v = static_cast<std::uint32_t>(value);
    char* const p = at + (w - 3);
    fill_blanks(at, static_cast<std::size_t>(w - 3));
    p[0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
    std::memcpy(p + 1, &two_digits[(v % 100) * 2], 2);
    if (v < 10) p[1] = ' ';
    return;
  }
  auto magnitude = static_cast<std::uint32_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  const int digits = std::max(decimal_digits(magnitude), m);
  const int length = digits + (value < 0 ? 1 : 0);
  if (length > w) {
    for (int i = 0; i < w; ++i) at[i] = '*';
    return;
  }
  char* p = at + w;
  for (int i = 0; i < digits; ++i) {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (value < 0) *--p = '-';
  fill_blanks(at, static_cast<std::size_t>(p - at));
}

void put_integer(std::string& out, std::int32_t value, int w, int m) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  put_integer(out.data() + at, value, w, m);
}

void put_text(std::string& out, std::string_view value, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (value.size() >= width) {
    out += value.substr(0, width);
  } else {
    out.append(width - value.size(), ' ');
    out += value;
  }
}

void put_free_integer(std::string& out, std::int32_t value) { put_integer(out, value, 11); }

void put_free_real(std::string& out, float value) {
  if (!std::isfinite(value)) {
    put_special(out, value, 16);
    return;
  }
  if (value == 0.0f) {
    put_right(out, std::signbit(value) ? "-0.00000000" : "0.00000000", 12);
    out.append(4, ' ');
    return;
  }
  if (put_free_fixed(out, value)) return;
  // Nine significant digits of the exact binary value, ties to even.
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 8);
  std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const std::size_t e = sci.find('e');
  std::string digits;
  digits += sci[0];
  digits += sci.substr(2, e - 2);  // the 9 significant digits
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

  const float magnitude = std::fabs(value);
  std::string text;
  if (negative) text += '-';
  if (magnitude >= 0.1f && magnitude < 1e9f && exponent >= -1 && exponent <= 8) {
    if (exponent < 0) {
      text += "0.";
      text += digits;
    } else {
      const auto whole = static_cast<std::size_t>(exponent + 1);
      text += std::string_view(digits).substr(0, whole);
      text += '.';
      text += std::string_view(digits).substr(whole);
    }
    put_right(out, text, 12);
    out.append(4, ' ');
    return;
  }
  text += digits[0];
  text += '.';
  text += std::string_view(digits).substr(1);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  append_digits(text, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2);
  put_right(out, text, 16);
}

}  // namespace kit
