#include "lawgs/scanner.h"

namespace lawgs {

std::string Scanner::rest_of_line(std::size_t keep) {
  std::string text;
  for (int c = get(); c != '\n' && c != end; c = get())
    if (text.size() < keep) text += static_cast<char>(c);
  while (!text.empty() && is_blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

void Scanner::token(std::string& text, std::size_t keep) {
  text.clear();
  for (int c = peek(); !ends_token(c); c = peek()) {
    if (text.size() < keep) text += static_cast<char>(c);
    get();
  }
}

}  // namespace lawgs
