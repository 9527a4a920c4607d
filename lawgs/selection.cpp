#include "lawgs/selection.h"

#include <algorithm>

namespace lawgs {
namespace {

// Whether the set that begins after the '[' at `p` holds `c`; `end` is set
// past its ']'. False with `end` = npos when the set is not closed.
bool in_set(std::string_view pattern, std::size_t p, char c, std::size_t& end) {
  const bool negated = p < pattern.size() && (pattern[p] == '!' || pattern[p] == '^');
  if (negated) ++p;
  bool found = false;
  for (std::size_t i = p; i < pattern.size(); ++i) {
    if (pattern[i] == ']' && i > p) {
      end = i + 1;
      return found != negated;
    }
    char low = pattern[i];
    if (low == '\\' && i + 1 < pattern.size()) low = pattern[++i];
    char high = low;
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      high = pattern[i + 2];
      i += 2;
      if (high == '\\' && i + 1 < pattern.size()) high = pattern[++i];
    }
    const auto u = static_cast<unsigned char>(c);
    if (static_cast<unsigned char>(low) <= u && u <= static_cast<unsigned char>(high)) found = true;
  }
  end = std::string_view::npos;
  return false;
}

}  // namespace

// Backtracking over the last '*' only: linear in practice, and never worse
// than the product of the lengths.
bool pattern_matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size()) {
      const char c = pattern[p];
      if (c == '*') {
        star = ++p;
        resume = n;
        continue;
      }
      if (c == '?') {
        ++p, ++n;
        continue;
      }
      if (c == '[') {
        std::size_t end = 0;
        const bool hit = in_set(pattern, p + 1, name[n], end);
        if (end != std::string_view::npos) {
          if (hit) {
            p = end, ++n;
            continue;
          }
        } else if (name[n] == '[') {  // an unclosed '[' is a plain character
          ++p, ++n;
          continue;
        }
      } else {
        const bool escaped = c == '\\' && p + 1 < pattern.size();
        if (name[n] == pattern[escaped ? p + 1 : p]) {
          p += escaped ? 2 : 1, ++n;
          continue;
        }
      }
    }
    if (star == std::string_view::npos) return false;
    p = star;
    n = ++resume;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool Selection::takes(std::string_view name) const {
  const auto matches = [&](const std::string& pattern) { return pattern_matches(pattern, name); };
  if (!only.empty() && std::none_of(only.begin(), only.end(), matches)) return false;
  return std::none_of(exclude.begin(), exclude.end(), matches);
}

}  // namespace lawgs
