#include "lawgs/scanner.h"

#include <algorithm>

namespace lawgs {

std::string Scanner::rest_of_line(std::size_t keep) {
  std::string text;
  for (int c = get(); c != '\n' && c != end; c = get())
    if (text.size() < keep) text += static_cast<char>(c);
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

void Scanner::token(std::string& text, std::size_t keep) {
  // Gathered in a local buffer first, as it is the inner loop of reading.
  char kept[128];
  keep = std::min(keep, sizeof kept);
  std::size_t length = 0;
  for (int c = bytes_.peek(); !ends_token(c); c = bytes_.peek()) {
    bytes_.get();
    if (length < keep) kept[length] = static_cast<char>(c);
    ++length;
  }
  text.assign(kept, std::min(length, keep));
  // No line end stands in a token: only the column moves.
  at_.column += static_cast<std::int64_t>(length);
}

}  // namespace lawgs
