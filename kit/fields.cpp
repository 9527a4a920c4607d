#include "kit/fields.h"

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace kit {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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

}  // namespace

RealValue parse_real(std::string_view f) {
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
  std::string digits;
  long point = -1;
  for (; i < n; ++i) {
    char c = f[i];
    if (c == ' ') continue;
    if (is_digit(c)) {
      digits += c;
    } else if (c == '.' && point < 0) {
      point = static_cast<long>(digits.size());
    } else {
      break;
    }
  }
  if (point < 0) point = static_cast<long>(digits.size());  // no point: a whole number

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

  if (digits.empty()) return {negative ? -0.0f : 0.0f, FieldFault::None};  // no mantissa digit: zero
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
  out.append(width - text.size(), ' ');
  out += text;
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

void append_digits(std::string& out, std::uint64_t v, int min_digits) {
  char buf[24];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n < min_digits) buf[n++] = '0';
  while (n > 0) out += buf[--n];
}

}  // namespace

void put_fixed(std::string& out, float value, int w, int d) {
  if (!std::isfinite(value)) {
    put_special(out, value, w);
    return;
  }
  const bool negative = std::signbit(value);
  std::string text;
  if (negative) text += '-';

  const double magnitude = std::fabs(static_cast<double>(value));
  if (d <= 6 && magnitude < 1e12) {
    // A float's significand has 24 bits and 10^6 needs 20, so the scaled value
    // is exact in double and nearbyint rounds the exact value, ties to even.
    const auto scaled = static_cast<std::uint64_t>(std::nearbyint(magnitude * powers_of_ten[d]));
    const auto unit = static_cast<std::uint64_t>(powers_of_ten[d]);
    const std::uint64_t whole = scaled / unit;
    if (whole != 0) append_digits(text, whole, 1);
    else text += '0';
    text += '.';
    if (d > 0) append_digits(text, scaled % unit, d);
  } else {
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, d);
    std::string_view digits(buf, static_cast<std::size_t>(result.ptr - buf));
    text += digits;
    if (d == 0) text += '.';
  }
  // The leading 0 of a value below 1 goes when it is the one character too many.
  const std::size_t zero_at = negative ? 1 : 0;
  if (text.size() == static_cast<std::size_t>(w) + 1 && text.size() > zero_at + 1 && text[zero_at] == '0' &&
      text[zero_at + 1] == '.')
    text.erase(zero_at, 1);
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
