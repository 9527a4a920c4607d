#include "plimset/readgroup.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "kit/characters.h"
#include "kit/fields.h"

namespace plimset {
namespace {

using kit::is_digit;
using kit::lower;

using Scan = GroupScanner;

// Counts and subscripts are carried no further than this: far beyond any
// table, far below the 64-bit limit, so that no arithmetic on them overflows.
constexpr std::int64_t saturated = 1'000'000'000'000'000;

bool is_sign(int c) { return c == '+' || c == '-'; }
bool is_blank(int c) { return c == ' ' || c == '\t'; }

// Items are separated by any mix of these, line ends and comments.
bool is_separator(int c) { return is_blank(c) || c == ',' || c == ';'; }
// A value ends at a separator, a comment, or a mark that ends the group.
bool ends_value(char c) { return is_separator(c) || c == '!' || c == '/' || c == '&' || c == '$'; }
// So does a name, and also at its "=" or at the "(" of its subscript.
bool ends_name(char c) { return ends_value(c) || c == '=' || c == '('; }
// A value starts with a digit, a sign or a point; anything else is a name.
bool starts_value(int c) { return is_digit(c) || is_sign(c) || c == '.'; }
// What may stand right after the group's name in its opening mark.
bool follows_group_name(int c) {
  return is_blank(c) || c == Scan::line_end || c == ',' || c == ';' || c == '/' || c == '!';
}

// The forms a value of a group may take are the field reader's numbers
// without blanks inside, and with no exponent other than E or D followed by
// digits. One scan decides the form and gives the value.
// An integer: an optional sign and decimal digits.
bool is_integer_form(const kit::NumberScan& s) {
  return s.form == kit::NumberScan::Form::Number && !s.spaced && !s.point && s.exponent_mark == 0 && s.digits > 0;
}

// A real: an optional sign, digits with or without a point, and an optional
// exponent: E or D in either case, an optional sign, digits.
bool is_real_form(const kit::NumberScan& s) {
  return s.form == kit::NumberScan::Form::Number && !s.spaced && s.digits > 0 &&
         (s.exponent_mark == 0 || s.exponent_mark == 'e' || s.exponent_mark == 'd');
}

// The elements an item assigns, in order: first, first + step, ..., count of them.
class Target {
 public:
  explicit Target(const Variable& v) : var_(&v), count_(v.elements()) {}
  Target(const Variable& v, std::int64_t first, std::int64_t step, std::int64_t count)
      : var_(&v), first_(first), step_(step), count_(count) {}

  // `copies` copies of the value written as `text`. False when the text is no
  // number of the variable's type (nothing is assigned), or when the elements
  // run out (those that are left are assigned first).
  bool assign(std::string_view text, std::int64_t copies) {
    const std::int64_t n = std::min(copies, room());
    const kit::NumberScan scan = kit::scan_number(text);
    if (var_->integers.empty()) {
      if (!is_real_form(scan)) return false;
      const kit::RealValue v = kit::real_value(scan);
      if (v.fault != kit::FieldFault::None) return false;
      for (std::int64_t i = 0; i < n; ++i) var_->reals[index(i)] = v.value;
    } else {
      if (!is_integer_form(scan)) return false;
      const kit::IntegerValue v = kit::integer_value(scan);
      if (v.fault != kit::FieldFault::None) return false;
      for (std::int64_t i = 0; i < n; ++i) var_->integers[index(i)] = v.value;
    }
    return use(copies);
  }

  // Null values use their elements and leave them unchanged.
  bool skip(std::int64_t nulls) { return use(nulls); }

 private:
  std::int64_t room() const { return count_ - used_; }
  std::size_t index(std::int64_t i) const { return static_cast<std::size_t>(first_ - 1 + (used_ + i) * step_); }
  bool use(std::int64_t values) {
    const bool fits = values <= room();
    used_ += std::min(values, room());
    return fits;
  }

  const Variable* var_;
  std::int64_t first_ = 1;
  std::int64_t step_ = 1;
  std::int64_t count_;
  std::int64_t used_ = 0;
};

// A subscript written inside its parentheses: "k" starts at element k; a
// section "a:b" or "a:b:s" takes every s-th element from a to b, a and b
// defaulting to the first and the last element.
std::optional<Target> subscripted(const Variable& v, std::string_view inside) {
  std::string_view parts[3];
  int count = 0;
  for (;;) {
    const std::size_t colon = inside.find(':');
    if (count == 3) return std::nullopt;
    parts[count++] = inside.substr(0, colon);
    if (colon == std::string_view::npos) break;
    inside.remove_prefix(colon + 1);
  }
  std::optional<std::int64_t> values[3];
  for (int i = 0; i < count; ++i) {
    std::string_view t = parts[i];
    while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
    if (t.empty()) continue;
    const kit::NumberScan scan = kit::scan_number(t);
    if (!is_integer_form(scan)) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(std::min<std::uint64_t>(scan.whole, saturated));
    values[i] = scan.negative ? -magnitude : magnitude;
  }
  const std::int64_t n = v.elements();
  auto inside_table = [n](std::int64_t k) { return k >= 1 && k <= n; };
  if (count == 1) {
    if (!values[0] || !inside_table(*values[0])) return std::nullopt;
    return Target(v, *values[0], 1, n - *values[0] + 1);
  }
  const std::int64_t first = values[0].value_or(1);
  const std::int64_t last = values[1].value_or(n);
  if (count == 3 && !values[2]) return std::nullopt;
  const std::int64_t step = values[2].value_or(1);
  if (!inside_table(first) || !inside_table(last) || step == 0) return std::nullopt;
  const std::int64_t span = last - first;
  const bool empty = span != 0 && (span > 0) != (step > 0);
  return Target(v, first, step, empty ? 0 : span / step + 1);
}

class GroupReader {
 public:
  GroupReader(Scan& scan, const Group& group) : scan_(scan), group_(group) {}

  GroupResult read() {
    if (!find_group()) return GroupResult::end_of_file;
    return read_items();
  }

 private:
  enum class Step : std::uint8_t { done, end_of_file, fault };

  // "&" or "$", then the group's name in any case and one of its followers.
  // Everything else is passed over, and "!" passes over the rest of its line.
  bool find_group() {
    for (;;) {
      const int c = scan_.peek();
      if (c == Scan::file_end) return false;
      if (c == '!') {
        scan_.skip_line();
        continue;
      }
      scan_.advance();
      // On a mismatch the search goes on from the character after the mark.
      if ((c == '&' || c == '$') && opens_group()) {
        scan_.advance(group_.name.size());
        return true;
      }
    }
  }

  bool opens_group() {
    for (std::size_t i = 0; i < group_.name.size(); ++i)
      if (lower(scan_.peek_at(i)) != group_.name[i]) return false;
    return follows_group_name(scan_.peek_at(group_.name.size()));
  }

  // At "&" or "$": the letters "end" follow.
  bool at_end_mark() {
    return lower(scan_.peek_at(1)) == 'e' && lower(scan_.peek_at(2)) == 'n' && lower(scan_.peek_at(3)) == 'd';
  }

  // Passes over separators, line ends and comments; returns the commas passed.
  std::int64_t skip_separators() {
    std::int64_t commas = 0;
    for (;;) {
      const int c = scan_.peek();
      if (c == ',') ++commas;
      if (is_separator(c) || c == Scan::line_end) scan_.advance();
      else if (c == '!') scan_.skip_line();
      else return commas;
    }
  }

  // Between a name and its "=": blanks, line ends and comments only.
  void skip_blanks_and_comments() {
    for (;;) {
      const int c = scan_.peek();
      if (is_blank(c) || c == Scan::line_end) scan_.advance();
      else if (c == '!') scan_.skip_line();
      else return;
    }
  }

  GroupResult read_items() {
    for (;;) {
      skip_separators();
      const int c = scan_.peek();
      if (c == Scan::file_end) return GroupResult::end_of_file;
      if (c == '/' || ((c == '&' || c == '$') && at_end_mark())) {
        // The rest of the line that ends a group is never read.
        scan_.skip_line();
        return GroupResult::success;
      }
      // Any other "&" or "$" is most likely the next group, whose start the
      // next search then finds right here.
      if (c == '&' || c == '$') return GroupResult::error;
      switch (read_item()) {
        case Step::done: break;
        case Step::end_of_file: return GroupResult::end_of_file;
        case Step::fault: return GroupResult::error;
      }
    }
  }

  // name, an optional subscript, "=", values.
  Step read_item() {
    const std::string_view name = scan_.word(ends_name);
    const Variable* v = group_.find(name);
    if (v == nullptr) return Step::fault;
    scan_.advance(name.size());
    Target target(*v);
    if (scan_.peek() == '(') {
      if (v->scalar()) return Step::fault;
      const std::string_view subscript = scan_.word([](char c) { return c == ')'; });
      if (scan_.peek_at(subscript.size()) != ')') return Step::fault;
      std::optional<Target> elements = subscripted(*v, subscript.substr(1));
      if (!elements) return Step::fault;
      target = *elements;
      scan_.advance(subscript.size() + 1);
    }
    skip_blanks_and_comments();
    const int c = scan_.peek();
    if (c == Scan::file_end) return Step::end_of_file;
    if (c != '=') return Step::fault;
    scan_.advance();
    return read_values(target);
  }

  // Values up to the next name or end mark. The "=" stands before the first
  // value as a comma would: nothing between it or a comma and the next comma
  // is a null value.
  Step read_values(Target& target) {
    bool first = true;
    bool any = false;
    for (;;) {
      const std::int64_t commas = skip_separators();
      const int c = scan_.peek();
      const std::int64_t nulls = first ? commas : std::max<std::int64_t>(commas - 1, 0);
      if (nulls > 0) {
        if (!target.skip(nulls)) return Step::fault;
        any = true;
      }
      if (c == Scan::file_end) return Step::end_of_file;
      if (!starts_value(c)) return any ? Step::done : Step::fault;  // an item has at least one value
      const std::string_view text = scan_.word(ends_value);
      if (!take(text, target)) return Step::fault;
      scan_.advance(text.size());
      first = false;
      any = true;
    }
  }

  // A value, or a repeat: a count, "*", and a value or nothing (that many nulls).
  static bool take(std::string_view text, Target& target) {
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos) return target.assign(text, 1);
    const kit::NumberScan count = kit::scan_number(text.substr(0, star));
    if (!is_integer_form(count) || count.sign) return false;  // digits alone
    const auto copies = static_cast<std::int64_t>(std::min<std::uint64_t>(count.whole, saturated));
    if (copies < 1) return false;
    const std::string_view value = text.substr(star + 1);
    return value.empty() ? target.skip(copies) : target.assign(value, copies);
  }

  Scan& scan_;
  const Group& group_;
};

}  // namespace

GroupResult readgroup(GroupScanner& scan, const Group& group) { return GroupReader(scan, group).read(); }

}  // namespace plimset
