// The characters of a LaWGS file with their line and column: blanks, line
// ends, and tokens (what stands between blanks, commas and line ends).
//
// The bytes are taken a block at a time into a buffer of the scanner's own,
// which always holds a whole token or a whole line ahead (up to the limits
// below) when the file has them, so that a token or a line is looked at
// before it is taken, in place, and memory stays the same whatever the size
// of the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/decimal.h"
#include "kit/stream.h"
#include "lawgs/object.h"

namespace lawgs {

class Scanner {
 public:
  static constexpr int end = kit::ByteSource::end;
  // The longest token and the longest line that are seen ahead whole;
  // longer than any number and any name.
  static constexpr std::size_t token_limit = 1024;
  static constexpr std::size_t line_limit = 1024;
  static constexpr std::size_t default_block = std::size_t{1} << 16;

  // `block` (at least 4 KiB) is the size of the buffer; small in tests.
  explicit Scanner(kit::ByteSource& bytes, std::size_t block = default_block);

  int peek() {
    if (p_ == end_ && !fill(1)) return end;
    return static_cast<unsigned char>(*p_);
  }
  int get() {
    if (p_ == end_ && !fill(1)) return end;
    const char c = *p_++;
    if (c == '\n') new_line();
    return static_cast<unsigned char>(c);
  }

  // Bytes from the start of the file to the next character.
  std::int64_t offset() const { return base_ + (p_ - buffer_.get()); }
  // Where the next character stands.
  Position position() const { return at(offset()); }
  // Where the byte at `offset` of the current line stands.
  Position at(std::int64_t offset) const { return {line_, offset - line_begin_ + 1}; }

  // Blanks within the line: spaces, tabs, carriage returns, form feeds.
  void skip_blanks() {
    for (;;) {
      while (p_ != end_ && is_blank(static_cast<unsigned char>(*p_))) ++p_;
      if (p_ != end_ || !fill(1)) return;
    }
  }
  // Blanks and line ends; true when a line end was passed.
  bool skip_space() {
    bool passed = false;
    for (;;) {
      while (p_ != end_) {
        const char c = *p_;
        if (c == '\n') {
          ++p_;
          new_line();
          passed = true;
        } else if (is_blank(static_cast<unsigned char>(c))) {
          ++p_;
        } else {
          return passed;
        }
      }
      if (!fill(1)) return passed;
    }
  }

  // The rest of the line, its line end consumed; at most `keep` characters
  // are kept, trailing blanks dropped.
  std::string rest_of_line(std::size_t keep);

  // What stands ahead, not yet taken: its first characters, and whether
  // that is all of it. The text stays valid until the scanner moves.
  struct Ahead {
    std::string_view text;
    bool whole = true;
  };
  // The token ahead: up to the next blank, comma or line end.
  Ahead token_ahead() {
    if (static_cast<std::size_t>(end_ - p_) <= token_limit) fill(token_limit + 1);
    return token_here();
  }
  // Takes the token ahead, all of it when it is longer than what was seen.
  void take(const Ahead& token) {
    p_ += token.text.size();
    if (!token.whole)
      while (!ends_token(peek())) ++p_;
    after_value_ = true;
  }

  // The way to the next value: blanks and line ends passed, and one comma
  // after a value on its line. Stops before anything else: a token (seen
  // ahead, not taken), a second comma, or the end.
  struct Next {
    Ahead token;
    int first = end;        // the character it stopped before
    bool new_line = false;  // a line end was passed
  };
  Next next() {
    if constexpr (std::endian::native == std::endian::little) {
      // The usual way, in one look at sixteen bytes: spaces, then a token
      // that ends within them; or spaces and a line end, then the same look
      // again.
      bool passed_line = false;
      while (end_ - p_ > 16) {
        const std::uint64_t a = word(p_), b = word(p_ + 8);
        const unsigned other = ~(packed(zero_bytes(a ^ spaces)) | packed(zero_bytes(b ^ spaces)) << 8) & 0xffffu;
        const unsigned ends = packed(token_ends_exact(a)) | packed(token_ends_exact(b)) << 8;
        if (other == 0) break;
        const int start = std::countr_zero(other);
        const unsigned beyond = ends >> start;
        if ((beyond & 1) == 0) {
          if (beyond == 0) break;
          p_ += start;
          const auto length = static_cast<std::size_t>(std::countr_zero(beyond));
          return {{{p_, length}, true}, static_cast<unsigned char>(*p_), passed_line};
        }
        const char* c = p_ + start;
        if (*c == '\r' && c[1] == '\n') ++c;
        if (*c != '\n') break;
        p_ = c + 1;
        new_line();
        passed_line = true;
      }
      if (passed_line) {
        Next n = next_by_steps();
        n.new_line = true;
        return n;
      }
    }
    return next_by_steps();
  }
  // The rest of the line ahead, without its line end.
  Ahead line_ahead();

  // Plain numbers taken and converted as they are met, the way values run
  // in nearly every file: an optional sign, at most seven digits, maybe a
  // point and at most eight more, then a blank, a line end or a comma; blanks
  // and line ends between them. `value(v)` takes each number, after
  // `line(n)` for the first of a text line (n: the numbers taken before it);
  // `line_start` says whether the next value begins a line. Stops after
  // `most` numbers, or before anything else (a comma, another token, the last
  // bytes of the file), which next() then takes; the count taken.
  template <class Value, class Line>
  std::size_t plain_numbers(std::size_t most, bool& line_start, Value&& value, Line&& line) {
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
      const char* p = p_;
      while (n < most) {
        if (end_ - p < plain_reach) {
          if (at_end_) break;
          p = refilled(p, token_limit + 1);
          if (end_ - p < plain_reach) break;
        }
        const std::uint64_t seen = word(p);
        const std::uint64_t others = ~zero_bytes(seen ^ spaces) & highs;
        if (others == 0) {
          p += 8;
          continue;
        }
        // The first byte that is no space, taken from the word at hand
        // rather than loaded again: the next number waits on it.
        const int skipped = std::countr_zero(others);  // 8 bits a byte, and the flag's 7
        p += skipped / 8;
        const auto c = static_cast<unsigned char>(seen >> (skipped - 7));
        if (c == '\n' || (c == '\r' && p[1] == '\n')) {
          p += c == '\n' ? 1 : 2;
          new_line(p);
          line_start = true;
          continue;
        }
        if (is_blank(c)) {
          ++p;
          continue;
        }
        float v;
        const char* const after = plain_number(p, c, v);
        if (after == nullptr) break;
        if (line_start) {
          line(n);
          line_start = false;
        }
        value(v);
        ++n;
        after_value_ = true;
        p = after;
      }
      p_ = p;
    }
    return n;
  }

  static bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
  // Blanks, line ends and commas end a token, and so does any other control
  // character, which is a token of its own.
  static bool ends_token(int c) { return c <= ' ' || c == ','; }
  static bool is_separator(int c) { return is_blank(c) || c == '\n' || c == ','; }

 private:
  // Runs of spaces, the usual blanks, sixteen bytes at a time, without a
  // branch on where the run ends.
  static const char* skip_spaces(const char* p, const char* stop) {
    if constexpr (std::endian::native == std::endian::little) {
      while (stop - p >= 16) {
        const std::uint64_t a = word(p) ^ spaces, b = word(p + 8) ^ spaces;
        if ((a | b) != 0) return p + (a != 0 ? std::countr_zero(a) : 64 + std::countr_zero(b)) / 8;
        p += 16;
      }
    }
    while (p != stop && *p == ' ') ++p;
    return p;
  }
  // The bytes a plain number may look at: its sign, seven digits, the
  // point, eight bytes after it and the byte after those.
  static constexpr std::ptrdiff_t plain_reach = 32;
  // The bytes of a word that are no digit, flagged in their high bits.
  static std::uint64_t non_digits(std::uint64_t w) {
    const std::uint64_t x = w ^ (ones * '0');
    // A byte with its high bit set, or at least 10 above '0', is no digit.
    return (((x | highs) - ones * 10) | w) & highs;
  }
  // The value of the first `count` digits of a word, 0 to 8 of them.
  static std::uint64_t leading_digits(std::uint64_t w, int count) {
    const std::uint64_t x = w ^ (ones * '0');
    return count == 0 ? 0 : kit::decimal::eight_digits(x << (64 - 8 * count));
  }
  // The plain number at p, whose first byte is `first`, converted; what
  // follows it, or null for any other token (or one the general conversion
  // must round).
  static const char* plain_number(const char* p, unsigned char first, float& value) {
    const bool negative = first == '-';
    const char* const q = p + (negative || first == '+' ? 1 : 0);
    const std::uint64_t w = word(q);
    const std::uint64_t x = w ^ (ones * '0');  // digit values where digits stand
    const std::uint64_t flags = non_digits(w);
    if (flags == 0) return nullptr;  // eight digits or more before the point
    const int whole = std::countr_zero(flags) / 8;
    std::uint64_t m;
    int fraction = 0;
    const char* last = q + whole;  // the byte after the digits seen
    if (*last == '.') {
      const std::uint64_t beyond = flags & (flags - 1);
      const int stop = beyond == 0 ? 8 : std::countr_zero(beyond) / 8;
      if (ends_token(static_cast<unsigned char>(q[stop]))) {
        // The number within these eight bytes: its digits drawn together
        // over the point, then read at once.
        const std::uint64_t before = (std::uint64_t{1} << (8 * whole)) - 1;
        const std::uint64_t joined = (x & before) << 8 | (x & ~(before << 8 | 0xff));
        m = kit::decimal::eight_digits(joined << (64 - 8 * stop));
        fraction = stop - whole - 1;
        last = q + stop;
      } else {
        // More digits after the point: the next eight bytes hold them.
        const std::uint64_t more = word(last + 1);
        const std::uint64_t after_flags = non_digits(more);
        fraction = after_flags == 0 ? 8 : std::countr_zero(after_flags) / 8;
        m = leading_digits(w, whole) * kit::decimal::whole_powers[fraction] + leading_digits(more, fraction);
        last += 1 + fraction;
        if (!ends_token(static_cast<unsigned char>(*last))) return nullptr;
      }
    } else {
      if (!ends_token(static_cast<unsigned char>(*last))) return nullptr;
      m = leading_digits(w, whole);
    }
    if (whole + fraction == 0 || !kit::decimal::nearest_float(m, -fraction, negative, value)) return nullptr;
    return last;
  }
  static std::uint64_t word(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
  }
  static constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u, spaces = ones * ' ';
  static constexpr std::uint64_t low7 = ones * 0x7f;
  // The zero bytes of a word, flagged in their high bits, each exactly.
  static std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & low7) + low7) | x) & highs; }
  // The bytes of a word below 0x21 or equal to a comma, each exactly.
  static std::uint64_t token_ends_exact(std::uint64_t x) {
    return (~(((x & low7) + ones * (0x80 - 0x21)) | x) & highs) | zero_bytes(x ^ (ones * ','));
  }
  // The flags of a word's bytes as the bits of a byte, byte 0 the lowest.
  static unsigned packed(std::uint64_t flags) {
    return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080u) >> 56);
  }
  // The bytes of a word below 0x21 or equal to a comma, flagged in their high
  // bits; the lowest flag is exact.
  static std::uint64_t token_ends(std::uint64_t x) {
    const std::uint64_t comma = x ^ (ones * ',');
    return ((x - ones * 0x21) & ~x & highs) | ((comma - ones) & ~comma & highs);
  }
  const char* refilled(const char* p, std::size_t want) {
    p_ = p;
    fill(want);
    return p_;
  }

  // The token at p_, with token_limit + 1 bytes ahead unless the file ends.
  Ahead token_here() const {
    const char* const first = p_;
    const char* const stop = end_ - first > static_cast<std::ptrdiff_t>(token_limit) ? first + token_limit : end_;
    const char* q = first;
    if constexpr (std::endian::native == std::endian::little) {
      // Sixteen bytes at a time: the first byte below 0x21 or equal to a
      // comma ends the token.
      while (stop - q >= 16) {
        const std::uint64_t a = token_ends(word(q)), b = token_ends(word(q + 8));
        if ((a | b) != 0) {
          q += (a != 0 ? std::countr_zero(a) : 64 + std::countr_zero(b)) / 8;
          if (q == first) break;
          return {{first, static_cast<std::size_t>(q - first)}, true};
        }
        q += 16;
      }
    }
    while (q != stop && !ends_token(static_cast<unsigned char>(*q))) ++q;
    if (q == first && q != end_ && !is_separator(static_cast<unsigned char>(*q)))
      return {{first, 1}, true};  // a control character stands alone
    const bool whole = q != first + token_limit || q == end_ || ends_token(static_cast<unsigned char>(*q));
    return {{first, static_cast<std::size_t>(q - first)}, whole};
  }

  Next next_by_steps();
  // At least `want` bytes ahead unless the file ends first; false when
  // nothing is left.
  bool fill(std::size_t want);
  // A line begins at `first`, in the buffer.
  void new_line(const char* first) {
    ++line_;
    line_begin_ = base_ + (first - buffer_.get());
    after_value_ = false;
  }
  void new_line() { new_line(p_); }

  kit::ByteSource& bytes_;
  std::size_t block_;
  std::unique_ptr<char[]> buffer_;
  const char* p_;
  char* end_;
  bool at_end_ = false;
  bool after_value_ = false;  // a comma may follow
  std::int64_t base_ = 0;        // offset of the buffer's first byte
  std::int64_t line_ = 1;        // of the next character
  std::int64_t line_begin_ = 0;  // offset of that line's first byte
};

}  // namespace lawgs
