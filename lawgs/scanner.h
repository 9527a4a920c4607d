// The characters of a LaWGS file with their line and column: blanks, line
// ends, and tokens (what stands between blanks, commas and line ends).
#pragma once

#include <cstddef>
#include <string>

#include "kit/stream.h"
#include "lawgs/object.h"

namespace lawgs {

class Scanner {
 public:
  static constexpr int end = kit::ByteSource::end;

  explicit Scanner(kit::ByteSource& bytes) : bytes_(bytes) {}

  int peek() { return bytes_.peek(); }
  int get() {
    const int c = bytes_.get();
    if (c == '\n') {
      ++at_.line;
      at_.column = 1;
    } else if (c != end) {
      ++at_.column;
    }
    return c;
  }
  // Where the next character stands.
  Position position() const { return at_; }

  // Blanks within the line: spaces, tabs, carriage returns, form feeds.
  void skip_blanks() {
    for (int c = peek(); is_blank(c); c = peek()) get();
  }
  // Blanks and line ends.
  void skip_space() {
    for (int c = peek(); is_blank(c) || c == '\n'; c = peek()) get();
  }
  // The rest of the line, its line end consumed; at most `keep` characters
  // are kept, trailing blanks dropped.
  std::string rest_of_line(std::size_t keep);

  // The characters up to the next blank, comma or line end; at most `keep`
  // (and at most 128) are kept, the rest of the token is consumed all the same.
  void token(std::string& text, std::size_t keep);

  static bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
  static bool ends_token(int c) { return is_blank(c) || c == ',' || c == '\n' || c == end; }

 private:
  kit::ByteSource& bytes_;
  Position at_;
};

}  // namespace lawgs
