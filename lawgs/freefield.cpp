#include "lawgs/freefield.h"

#include <cmath>

#include "kit/characters.h"
#include "kit/fields.h"

namespace lawgs {
namespace {

using kit::is_digit;

// A column of asterisks, alone or touching a number: "*****", "0.00000*****",
// "1***299". A single asterisk after digits is the mark of a repeat instead.
bool holds_asterisks(std::string_view t) {
  return !t.empty() && (t.front() == '*' || t.find("**") != std::string_view::npos);
}

}  // namespace

Number read_number_further(std::string_view t, const kit::NumberScan& scan) {
  using Form = kit::NumberScan::Form;
  // A lone sign or point, or an exponent without a mantissa (E5), which the
  // field rules read as zero, is a slip in a list of values.
  if (t.empty() || scan.form == Form::Blank || (scan.form == Form::Number && scan.digits == 0)) return {};
  const kit::RealValue v = scan.form == Form::Bad ? kit::RealValue{0.0f, kit::FieldFault::BadReal} : kit::real_value(scan);
  if (v.fault != kit::FieldFault::None)
    return {0.0f, holds_asterisks(t) ? NumberKind::Asterisks : NumberKind::NotANumber};
  return {v.value, std::isfinite(v.value) ? NumberKind::Number : NumberKind::NotFinite};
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

std::optional<Repeat> split_repeat(std::string_view t) {
  const std::size_t star = t.find('*');
  if (star == std::string_view::npos || star == 0 || holds_asterisks(t)) return std::nullopt;
  Repeat r;
  for (std::size_t i = 0; i < star; ++i) {
    if (!is_digit(t[i])) return std::nullopt;
    if (r.count <= 0xffffffffu) r.count = r.count * 10 + static_cast<std::uint64_t>(t[i] - '0');
  }
  r.value = t.substr(star + 1);
  return r;
}

bool reads_as_values(std::string_view t) {
  return read_number(t).kind != NumberKind::NotANumber || split_repeat(t) || !split_touching(t).empty();
}

}  // namespace lawgs
