/*
 * Turns names and numbers into text that a terminal, an XML file or a JSON literal can hold. The
 * text functions all pass their input through printable(), which rests on utf8_length() to tell
 * characters from stray bytes; the escapes are applied to its result. Numbers go through
 * std::to_chars, which ignores the locale, so the decimal mark is always a point.
 */
#include "lawgs/text.h"

#include <charconv>
#include <cstdint>

namespace lawgs {
namespace {

// The length of the valid UTF-8 sequence starting at s[i], or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t n = 0;
  std::uint32_t code = 0;
  // Bytes 80 to c1 cannot start a sequence: they are continuations or would begin an overlong
  // form.
  if (b >= 0xc2 && b <= 0xdf) n = 2, code = b & 0x1fu;
  else if (b >= 0xe0 && b <= 0xef) n = 3, code = b & 0x0fu;
  else if (b >= 0xf0 && b <= 0xf4) n = 4, code = b & 0x07u;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3fu);
  }
  // The smallest code that needs n bytes. The bytes e0 80 af decode to 2f, below 800, and are
  // refused as overlong.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return n;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // One byte is replaced and the scan resumes at the next, so a bad lead byte does not swallow
      // the good text after it.
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string in_quotes(std::string_view text) {
  constexpr std::size_t shown = 40;
  std::string out(1, '"');
  out += printable(text.substr(0, shown));
  if (text.size() > shown) out += "...";
  out += '"';
  return out;
}

void append_number(std::string& out, float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string number_text(float value) {
  std::string out;
  append_number(out, value);
  return out;
}

void append_fixed(std::string& out, double value, int decimals) {
  // The largest double has 309 digits before the point, which leaves room for a sign and the few
  // decimals of a drawing.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // Rounding may leave just zeros: "-0.00" loses its sign, while "-0.10" keeps it.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  out += text;
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (char c : printable(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  // Control characters are already '?' here, so they need no escapes of their own.
  for (char c : printable(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '<': out += "\\u003c"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace lawgs
