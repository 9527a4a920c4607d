#include "lawgs/freefield.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "kit/characters.h"
#include "kit/fields.h"

namespace lawgs {
namespace {

using kit::is_digit;

// The forms std::from_chars reads as they stand: [sign] digits [. digits]
// [e [sign] digits], with at least one mantissa digit.
bool is_plain(std::string_view t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  bool mantissa = false;
  while (i < n && is_digit(t[i])) ++i, mantissa = true;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && is_digit(t[i])) ++i, mantissa = true;
  }
  if (!mantissa) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == n) return false;
    while (i < n && is_digit(t[i])) ++i;
  }
  return i == n;
}

// The kit reads an empty mantissa as zero (E5, a lone sign or point), which in
// a list of values is a slip, not a number; the words Inf and NaN it reads.
bool has_mantissa(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i < t.size() && (t[i] == 'i' || t[i] == 'I' || t[i] == 'n' || t[i] == 'N')) return true;
  for (; i < t.size() && (is_digit(t[i]) || t[i] == '.'); ++i)
    if (is_digit(t[i])) return true;
  return false;
}

Number finite(float value) {
  return {value, std::isfinite(value) ? NumberKind::Number : NumberKind::NotFinite};
}

// Every other form, and values beyond the float range, by the field rules.
Number by_field_rules(std::string_view t) {
  if (!has_mantissa(t)) return {};
  kit::RealValue v = kit::parse_real(t);
  if (v.fault != kit::FieldFault::None) return {};
  return finite(v.value);
}

}  // namespace

Number read_number(std::string_view t) {
  if (is_plain(t)) {
    const char* first = t.data() + (t.front() == '+' ? 1 : 0);
    float value = 0.0f;
    auto result = std::from_chars(first, t.data() + t.size(), value);
    if (result.ec == std::errc() && result.ptr == t.data() + t.size()) return finite(value);
    return by_field_rules(t);
  }
  if (!t.empty() && t.find_first_not_of('*') == std::string_view::npos) return {0.0f, NumberKind::Asterisks};
  return by_field_rules(t);
}

std::vector<std::string_view> split_touching(std::string_view t) {
  std::vector<std::size_t> cuts;
  for (std::size_t i = 1; i < t.size(); ++i)
    if ((t[i] == '+' || t[i] == '-') && (is_digit(t[i - 1]) || t[i - 1] == '.')) cuts.push_back(i);
  cuts.push_back(t.size());

  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    // A cut holds only when the number after it has its own point.
    std::string_view after = t.substr(cuts[k], cuts[k + 1] - cuts[k]);
    if (after.find('.') == std::string_view::npos) continue;
    pieces.push_back(t.substr(start, cuts[k] - start));
    start = cuts[k];
  }
  pieces.push_back(t.substr(start));
  if (pieces.size() < 2) return {};
  for (std::string_view piece : pieces)
    if (piece.find('.') == std::string_view::npos || read_number(piece).kind != NumberKind::Number) return {};
  return pieces;
}

}  // namespace lawgs
