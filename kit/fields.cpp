#include "kit/fields.h"

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "kit/characters.h"

namespace kit {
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

// Every integer up to 2^24 is a float, and so is every power of ten up to 10^10.
constexpr std::uint64_t exact_float_limit = std::uint64_t{1} << 24;
constexpr long max_exact_power = 10;
constexpr float exact_powers_of_ten[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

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

// Converts sign, mantissa digits with the point's position, and a decimal
// exponent to the nearest float, ties to even.
float to_nearest_float(bool negative, const std::string& digits, long point, long exponent) {
  std::string canonical;
  canonical.reserve(digits.size() + 16);
  if (negative) canonical += '-';
  canonical += digits;
  canonical += 'e';
  canonical += std::to_string(exponent - (static_cast<long>(digits.size()) - point));
  float value = 0.0f;
  auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the float range: infinity for large numbers, zero for tiny ones,
    // signalled as a conversion that overflows or underflows.
    std::size_t first = digits.find_first_not_of('0');
    long order = point - static_cast<long>(first) - 1 + exponent;
    value = order >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    std::feraiseexcept(order >= 0 ? FE_OVERFLOW : FE_UNDERFLOW);
    if (negative) value = -value;
  } else if (is_subnormal(value)) {
    std::feraiseexcept(FE_UNDERFLOW);  // a tiny result, as the conversion rounds it
  }
  return value;
}

// The shape nearly every field has: blanks, an optional sign, digits with
// at most one point, blanks. Gives false, deciding nothing, for any other
// shape or when the digits are too many for one exact division.
bool parse_plain(std::string_view f, RealValue& result) {
  const char* p = f.data();
  const char* const end = p + f.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t m = 0;
  int digits = 0;
  int decimals = -1;  // none before the point is met
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d < 10) {
      m = m * 10 + d;
      ++digits;
      if (decimals >= 0) ++decimals;
    } else if (*p == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  while (p < end && *p == ' ') ++p;
  if (p != end || digits == 0 || digits > 18 || m > exact_float_limit || decimals > max_exact_power) return false;
  const auto whole = static_cast<float>(m);
  const float value = decimals > 0 ? whole / exact_powers_of_ten[decimals] : whole;
  result = {negative ? -value : value, FieldFault::None};
  return true;
}

}  // namespace

RealValue parse_real(std::string_view f) {
  RealValue plain;
  if (parse_plain(f, plain)) return plain;

  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n && f[i] == ' ') ++i;
  if (i == n) return {0.0f, FieldFault::None};

  bool negative = false;
  if (f[i] == '+' || f[i] == '-') {
    negative = f[i] == '-';
    ++i;
  }
  while (i < n && f[i] == ' ') ++i;
  if (i == n) return {0.0f, FieldFault::None};  // a sign alone is a plain zero
  if (lower(f[i]) == 'i' || lower(f[i]) == 'n') return parse_word(f.substr(i), negative);

  // Mantissa: digits with at most one point; blanks anywhere are ignored.
  // The digits' value is kept as long as a float holds it exactly, with
  // the zeros that end it counted apart.
  const std::size_t mantissa = i;
  long count = 0;  // digits, leading zeros included
  long point = -1;
  std::uint64_t m = 0;
  long zeros = 0;  // after m's last nonzero digit
  bool exact = true;
  for (; i < n; ++i) {
    char c = f[i];
    if (c == ' ') continue;
    if (is_digit(c)) {
      ++count;
      if (c == '0') {
        ++zeros;
      } else if (exact) {
        for (; zeros > 0 && m <= exact_float_limit; --zeros) m *= 10;
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
        exact = zeros == 0 && m <= exact_float_limit;
        zeros = 0;
      }
    } else if (c == '.' && point < 0) {
      point = count;
    } else {
      break;
    }
  }
  const std::size_t mantissa_end = i;
  if (point < 0) point = count;  // no point: a whole number

  // Exponent: a letter with an optional sign, or a sign alone, then digits.
  long exponent = 0;
  if (i < n) {
    char c = f[i];
    bool exponent_negative = false;
    if (c == 'E' || c == 'D' || c == 'Q' || c == 'e' || c == 'd' || c == 'q') {
      ++i;
      while (i < n && f[i] == ' ') ++i;
      if (i < n && (f[i] == '+' || f[i] == '-')) exponent_negative = f[i++] == '-';
    } else if (c == '+' || c == '-') {
      exponent_negative = c == '-';
      ++i;
    } else {
      return bad_real;
    }
    bool any = false;
    for (; i < n; ++i) {
      if (f[i] == ' ') continue;
      if (!is_digit(f[i])) return bad_real;
      any = true;
      exponent = exponent * 10 + (f[i] - '0');
      if (exponent > 9999) return bad_real;
    }
    if (!any) return bad_real;
    if (exponent_negative) exponent = -exponent;
  }

  if (count == 0) return {negative ? -0.0f : 0.0f, FieldFault::None};  // no mantissa digit: zero
  // A float-exact integer times or over an exact power of ten is one
  // correctly rounded operation; everything else goes the long way.
  const long scale = exponent - (count - point) + zeros;
  if (exact && scale >= -max_exact_power && scale <= max_exact_power) {
    const auto whole = static_cast<float>(m);
    const float power = exact_powers_of_ten[scale < 0 ? -scale : scale];
    const float value = scale < 0 ? whole / power : whole * power;
    return {negative ? -value : value, FieldFault::None};
  }
  std::string digits;
  for (std::size_t k = mantissa; k < mantissa_end; ++k)
    if (is_digit(f[k])) digits += f[k];
  return {to_nearest_float(negative, digits, point, exponent), FieldFault::None};
}

IntegerValue parse_integer(std::string_view f) {
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n && f[i] == ' ') ++i;
  if (i == n) return {0, FieldFault::None};

  bool negative = false;
  if (f[i] == '+' || f[i] == '-') {
    negative = f[i] == '-';
    ++i;
  }
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t value = 0;
  bool any = false;
  for (; i < n; ++i) {
    char c = f[i];
    if (c == ' ') continue;
    if (!is_digit(c)) return {0, FieldFault::BadInteger};
    value = value * 10 + (c - '0');
    if (value > limit) return {0, FieldFault::Overflow};
    any = true;
  }
  if (!any) return {0, FieldFault::BadInteger};
  return {static_cast<std::int32_t>(negative ? -value : value), FieldFault::None};
}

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

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// To the nearest integer, ties to even, for 0 <= v < 2^63: what nearbyint
// does in the default rounding mode, without its call. Below 2^52, adding
// and taking away 2^52 leaves the rounded integer (IEEE arithmetic: no
// fast-math may fold it away).
std::uint64_t round_to_integer(double v) {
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
Split split_by(std::uint64_t scaled) {
  return {scaled / unit, scaled % unit};
}
Split split(std::uint64_t scaled, int d) {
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

constexpr char two_digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of v to the left of `end` and returns where
// they begin; at most 20 characters.
char* digits_before(char* end, std::uint64_t v) {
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

// The decimal digits of v, zero-filled on the left to at least min_digits.
void append_digits(std::string& out, std::uint64_t v, int min_digits) {
  char buf[20];
  char* const end = buf + sizeof buf;
  const char* p = digits_before(end, v);
  const auto n = static_cast<std::size_t>(end - p);
  if (min_digits > 0 && static_cast<std::size_t>(min_digits) > n) out.append(static_cast<std::size_t>(min_digits) - n, '0');
  out.append(p, n);
}

}  // namespace

void put_fixed(std::string& out, float value, int w, int d) {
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
    // A float's significand has 24 bits and 10^6 needs 20, so the scaled value
    // is exact in double, and rounding it to an integer rounds the exact
    // value, ties to even.
    const Split parts = split(round_to_integer(magnitude * powers_of_ten[d]), d);
    // Written from the right: the d digits after the point, the point, the whole part, the sign.
    char* const end = buf + sizeof buf;
    char* p = end;
    auto fraction = static_cast<std::uint32_t>(parts.fraction);  // below 10^6
    if (d % 2 != 0) {
      *--p = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    for (int pair = 0; pair < d / 2; ++pair, fraction /= 100) {
      p -= 2;
      std::memcpy(p, &two_digits[(fraction % 100) * 2], 2);
    }
    *--p = '.';
    p = digits_before(p, parts.whole);
    if (negative) *--p = '-';
    const auto length = static_cast<std::size_t>(end - p);
    // The common case in one piece: blanks on the left fill the field.
    const auto width = static_cast<std::size_t>(w);
    if (length < width && width - length <= static_cast<std::size_t>(p - buf)) {
      for (char* left = p - (width - length); p > left;) *--p = ' ';
      out.append(p, width);
      return;
    }
    text = std::string_view(p, length);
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

void put_integer(std::string& out, std::int32_t value, int w, int m) {
  std::string text;
  const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  if (value < 0) text += '-';
  append_digits(text, magnitude, m);
  put_right(out, text, w);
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
