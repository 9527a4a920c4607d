#include "lawgs/scanner.h"

#include <algorithm>
#include <cstring>

namespace lawgs {

Scanner::Scanner(kit::ByteSource& bytes, std::size_t block)
    : bytes_(bytes), block_(std::max<std::size_t>(block, 4096)), buffer_(new char[block_]) {
  p_ = end_ = buffer_.get();
}

bool Scanner::fill(std::size_t want) {
  const auto ahead = static_cast<std::size_t>(end_ - p_);
  if (ahead >= want || at_end_) return ahead > 0;
  // What is left moves to the front, and the rest of the buffer is filled.
  char* const first = buffer_.get();
  base_ += p_ - first;
  std::memmove(first, p_, ahead);
  p_ = first;
  end_ = first + ahead;
  const std::size_t room = block_ - ahead;
  const std::size_t got = bytes_.read(end_, room);
  end_ += got;
  at_end_ = got < room;
  return end_ > p_;
}

// Every other way to the next value, a character at a time.
Scanner::Next Scanner::next_by_steps() {
  Next n;
  // In a local, written back where the scanner is left or refilled: a
  // member read through bytes would be reloaded at every byte.
  const char* p = p_;
  for (;;) {
    if (static_cast<std::size_t>(end_ - p) <= token_limit && !at_end_) p = refilled(p, token_limit + 1);
    p = skip_spaces(p, end_);
    if (p == end_) {
      p_ = p;
      if (!fill(1)) return n;
      p = p_;
      continue;
    }
    const char c = *p;
    if (c == '\n') {
      p_ = p + 1;
      new_line();
      p = p_;
      n.new_line = true;
    } else if (is_blank(static_cast<unsigned char>(c))) {
      ++p;
    } else if (c == ',' && after_value_) {
      ++p;
      after_value_ = false;
    } else {
      n.first = static_cast<unsigned char>(c);
      break;
    }
  }
  p_ = p;
  if (n.first != ',') n.token = token_here();
  return n;
}

std::string Scanner::rest_of_line(std::size_t keep) {
  std::string text;
  for (int c = get(); c != '\n' && c != end; c = get())
    if (text.size() < keep) text += static_cast<char>(c);
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

Scanner::Ahead Scanner::line_ahead() {
  fill(line_limit + 1);
  const std::size_t seen = std::min(static_cast<std::size_t>(end_ - p_), line_limit + 1);
  const void* lf = std::memchr(p_, '\n', seen);
  if (lf != nullptr) return {{p_, static_cast<std::size_t>(static_cast<const char*>(lf) - p_)}, true};
  if (seen <= line_limit) return {{p_, seen}, true};  // the last line, without a line end
  return {{p_, line_limit}, false};
}

}  // namespace lawgs
