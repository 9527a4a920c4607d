/*
 * Tidies names and breaks text into lines for labels. Widths are counted in UTF-8 characters while
 * cuts are made in bytes, and bytes_of converts between the two.
 */
#include "lawgs/labels.h"

#include "lawgs/text.h"

namespace lawgs {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += continues(c) ? 0 : 1;
  return n;
}

// The bytes of the first `n` characters of `text`.
std::size_t bytes_of(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  // Stops at the first byte of character n + 1, so a cut never splits a character: three two-byte
  // characters give 6.
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if (!continues(text[i]) && seen++ == n) break;
  }
  return i;
}

}  // namespace

std::string collapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : printable(text)) {
    if (c == ' ') {
      // A blank is only noted here and written before the next character, which drops leading and
      // trailing ones.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  // With width 0 the cutting loop below would remove nothing and never end.
  if (width == 0) width = 1;
  std::string current;
  std::size_t length = 0;  // of `current`, in characters
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::size_t n = characters(word);
    if (length > 0 && length + 1 + n <= width) {
      current += ' ';
      current += word;
      length += 1 + n;
      continue;
    }
    if (length > 0) lines.push_back(current);
    current.clear();
    length = 0;
    while (n > width) {  // a word longer than a line
      const std::size_t cut = bytes_of(word, width);
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
      n -= width;
    }
    // The rest of a cut word stays open, so a following word may join it.
    current = word;
    length = n;
  }
  if (length > 0 || lines.empty()) lines.push_back(current);
  return lines;
}

}  // namespace lawgs
