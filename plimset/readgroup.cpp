#include "plimset/readgroup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "kit/characters.h"
#include "kit/console.h"
#include "kit/fault.h"
#include "kit/fields.h"
#include "plimset/profile.h"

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

// A text in double quotes, a variable's name in single ones, as messages show them.
std::string quoted(std::string_view t, char mark = '"') {
  std::string q(1, mark);
  q.append(t);
  q += mark;
  return q;
}
std::string named(std::string_view name) { return quoted(name, '\''); }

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

// How an assignment went: a fault names the text it failed on.
enum class Outcome : std::uint8_t { assigned, not_a_value, beyond_range, no_room };

// The elements an item assigns, in order: first, first + step, ..., count of them.
class Target {
 public:
  explicit Target(const Variable& v) : var_(&v), count_(v.elements()) {}
  Target(const Variable& v, std::int64_t first, std::int64_t step, std::int64_t count)
      : var_(&v), first_(first), step_(step), count_(count) {}

  // `copies` copies of the value written as `text`. Nothing is assigned when
  // the text is no number of the variable's type; when the elements run out,
  // those that are left are assigned first.
  Outcome assign(std::string_view text, std::int64_t copies) {
    const std::int64_t n = std::min(copies, room());
    const kit::NumberScan scan = kit::scan_number(text);
    if (var_->integers.empty()) {
      if (!is_real_form(scan)) return Outcome::not_a_value;
      const kit::RealValue v = kit::real_value(scan);
      if (v.fault != kit::FieldFault::None) return Outcome::not_a_value;
      for (std::int64_t i = 0; i < n; ++i) var_->reals[index(i)] = v.value;
    } else {
      if (!is_integer_form(scan)) return Outcome::not_a_value;
      const kit::IntegerValue v = kit::integer_value(scan);
      if (v.fault == kit::FieldFault::Overflow) return Outcome::beyond_range;
      if (v.fault != kit::FieldFault::None) return Outcome::not_a_value;
      for (std::int64_t i = 0; i < n; ++i) var_->integers[index(i)] = v.value;
    }
    return use(copies);
  }

  // Null values use their elements and leave them unchanged.
  Outcome skip(std::int64_t nulls) { return use(nulls); }

 private:
  std::int64_t room() const { return count_ - used_; }
  std::size_t index(std::int64_t i) const { return static_cast<std::size_t>(first_ - 1 + (used_ + i) * step_); }
  Outcome use(std::int64_t values) {
    const bool fits = values <= room();
    used_ += std::min(values, room());
    return fits ? Outcome::assigned : Outcome::no_room;
  }

  const Variable* var_;
  std::int64_t first_ = 1;
  std::int64_t step_ = 1;
  std::int64_t count_;
  std::int64_t used_ = 0;
};

// A subscript written inside its parentheses: "k" starts at element k; a
// section "a:b" or "a:b:s" takes every s-th element from a to b, a and b
// defaulting to the first and the last element. Without a target, `wrong`
// says why.
std::optional<Target> subscripted(const Variable& v, std::string_view inside, std::string& wrong) {
  const std::string name(v.name);
  const std::string not_one = quoted(inside) + " is not a subscript of " + name;
  std::string_view parts[3];
  int count = 0;
  for (std::string_view rest = inside;;) {
    const std::size_t colon = rest.find(':');
    if (count == 3) {
      wrong = not_one;
      return std::nullopt;
    }
    parts[count++] = rest.substr(0, colon);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  std::optional<std::int64_t> values[3];
  for (int i = 0; i < count; ++i) {
    std::string_view& t = parts[i];
    while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
    if (t.empty()) continue;
    const kit::NumberScan scan = kit::scan_number(t);
    if (!is_integer_form(scan)) {
      wrong = not_one;
      return std::nullopt;
    }
    const auto magnitude = static_cast<std::int64_t>(std::min<std::uint64_t>(scan.whole, saturated));
    values[i] = scan.negative ? -magnitude : magnitude;
  }
  const std::int64_t n = v.elements();
  // The subscript as written names itself; saturated values would not.
  auto outside = [&](int i) {
    if (!values[i] || (*values[i] >= 1 && *values[i] <= n)) return false;
    wrong = "subscript " + std::string(parts[i]) + " is outside " + name + "(1:" + std::to_string(n) + ")";
    return true;
  };
  if (count == 1) {
    if (!values[0]) {
      wrong = not_one;
      return std::nullopt;
    }
    if (outside(0)) return std::nullopt;
    return Target(v, *values[0], 1, n - *values[0] + 1);
  }
  if (count == 3 && !values[2]) {
    wrong = not_one;
    return std::nullopt;
  }
  if (outside(0) || outside(1)) return std::nullopt;
  const std::int64_t first = values[0].value_or(1);
  const std::int64_t last = values[1].value_or(n);
  const std::int64_t step = values[2].value_or(1);
  if (step == 0) {
    wrong = "the section " + name + "(" + std::string(inside) + ") has a step of 0";
    return std::nullopt;
  }
  const std::int64_t span = last - first;
  const bool empty = span != 0 && (span > 0) != (step > 0);
  return Target(v, first, step, empty ? 0 : span / step + 1);
}

// What the items of a fault name: the variable as written, its subscript.
struct Item {
  std::string name;
  const Variable* variable = nullptr;
  std::string subscript;  // between the parentheses; empty without one
  int parts = 0;          // of the subscript: 1 for "k", 2 or 3 for a section

  // What the item ran out of, for "more values than ...".
  std::string too_many() const {
    const std::string v(variable->name);
    if (variable->scalar()) return "more than one value for the scalar " + named(v);
    if (subscript.empty()) return "more values than " + v + " has elements";
    if (parts == 1) return "more values than " + v + " has elements from " + v + "(" + subscript + ") on";
    return "more values than the section " + v + "(" + subscript + ") has elements";
  }
};

class GroupReader {
 public:
  GroupReader(Scan& scan, const Group& group, GroupFault& fault) : scan_(scan), group_(group), fault_(fault) {}

  GroupResult read() {
    if (!find_group()) return GroupResult::end_of_file;
    const GroupResult result = read_items();
    if (result == GroupResult::end_of_file)
      note("the group opened at record " + std::to_string(opened_.record) +
               " has no end mark before the end of the file",
           opened_, opening_);
    return result;
  }

 private:
  enum class Step : std::uint8_t { done, end_of_file, fault };

  struct Spot {
    int record = 0;
    int column = 0;
  };
  Spot here() const { return {scan_.record(), scan_.column()}; }

  // Says what went wrong, where, and on what text.
  void note(std::string what, Spot at, std::string_view text) {
    fault_.what = std::move(what);
    fault_.file = scan_.name();
    fault_.record = at.record;
    fault_.column = at.column;
    fault_.text = std::string(text);
  }
  Step fault(std::string what, Spot at, std::string_view text) {
    note(std::move(what), at, text);
    return Step::fault;
  }

  // The text at the scan position, up to where a value would end: what was
  // found where something else was expected.
  std::string found() {
    std::string text;
    for (std::size_t i = 0;; ++i) {
      const int c = scan_.peek_at(i);
      if (c < 0 || (i > 0 && ends_value(static_cast<char>(c)))) return text;
      text += static_cast<char>(c);
    }
  }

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
      const Spot at = here();
      scan_.advance();
      // On a mismatch the search goes on from the character after the mark.
      if ((c == '&' || c == '$') && opens_group()) {
        opened_ = at;
        opening_.assign(1, static_cast<char>(c));
        for (std::size_t i = 0; i < group_.name.size(); ++i) opening_ += static_cast<char>(scan_.peek_at(i));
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
      if (c == ',') {
        ++commas;
        last_comma_ = here();
      }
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
      if (c == '&' || c == '$') {
        fault("the group opened at record " + std::to_string(opened_.record) +
                  " has no end mark before the next group",
              here(), found());
        return GroupResult::error;
      }
      switch (read_item()) {
        case Step::done: break;
        case Step::end_of_file: return GroupResult::end_of_file;
        case Step::fault: return GroupResult::error;
      }
    }
  }

  // name, an optional subscript, "=", values.
  Step read_item() {
    const Spot at = here();
    Item item;
    item.name = std::string(scan_.word(ends_name));
    if (item.name.empty()) {
      const std::string mark(1, static_cast<char>(scan_.peek()));  // "=" or "("
      return fault("a name is missing before " + quoted(mark), at, found());
    }
    item.variable = group_.find(item.name);
    if (item.variable == nullptr)
      return fault(named(item.name) + " is not a variable of the " + std::string(group_.name) + " group", at,
                   item.name);
    const Variable& v = *item.variable;
    scan_.advance(item.name.size());
    Target target(v);
    if (scan_.peek() == '(') {
      const std::string_view subscript = scan_.word([](char c) { return c == ')'; });
      const bool closed = scan_.peek_at(subscript.size()) == ')';
      const std::string written = item.name + std::string(subscript) + (closed ? ")" : "");
      if (v.scalar()) return fault("a subscript on the scalar " + named(v.name), at, written);
      if (!closed) return fault("the subscript of " + std::string(v.name) + " has no \")\"", at, written);
      item.subscript = std::string(subscript.substr(1));
      item.parts = static_cast<int>(std::count(item.subscript.begin(), item.subscript.end(), ':')) + 1;
      std::string wrong;
      std::optional<Target> elements = subscripted(v, item.subscript, wrong);
      if (!elements) return fault(std::move(wrong), at, written);
      target = *elements;
      scan_.advance(subscript.size() + 1);
    }
    skip_blanks_and_comments();
    const int c = scan_.peek();
    if (c == Scan::file_end) return Step::end_of_file;
    if (c != '=') return fault(named(item.name) + " is not followed by \"=\"", here(), found());
    scan_.advance();
    return read_values(item, target);
  }

  // Values up to the next name or end mark. The "=" stands before the first
  // value as a comma would: nothing between it or a comma and the next comma
  // is a null value.
  Step read_values(const Item& item, Target& target) {
    bool first = true;
    bool any = false;
    for (;;) {
      const std::int64_t commas = skip_separators();
      const int c = scan_.peek();
      const std::int64_t nulls = first ? commas : std::max<std::int64_t>(commas - 1, 0);
      if (nulls > 0) {
        if (target.skip(nulls) != Outcome::assigned) return fault(item.too_many(), last_comma_, ",");
        any = true;
      }
      if (c == Scan::file_end) return Step::end_of_file;
      if (!starts_value(c)) {
        // An item has at least one value.
        if (any) return Step::done;
        return fault(named(item.name) + " is given no value", here(), found());
      }
      const Spot at = here();
      const std::string_view text = scan_.word(ends_value);
      if (!take(item, text, target, at)) return Step::fault;
      scan_.advance(text.size());
      first = false;
      any = true;
    }
  }

  // A value, or a repeat: a count, "*", and a value or nothing (that many nulls).
  bool take(const Item& item, std::string_view text, Target& target, Spot at) {
    std::string_view value = text;
    Outcome outcome;
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos) {
      outcome = target.assign(text, 1);
    } else {
      const kit::NumberScan count = kit::scan_number(text.substr(0, star));
      // Digits alone, 1 or more.
      const bool digits = is_integer_form(count) && !count.sign;
      const auto copies = digits ? static_cast<std::int64_t>(std::min<std::uint64_t>(count.whole, saturated)) : 0;
      if (copies < 1) {
        note(quoted(text) + " does not begin with a repeat count of 1 or more", at, text);
        return false;
      }
      value = text.substr(star + 1);
      outcome = value.empty() ? target.skip(copies) : target.assign(value, copies);
    }
    switch (outcome) {
      case Outcome::assigned: return true;
      case Outcome::not_a_value:
        if (item.variable->integers.empty()) note(quoted(value) + " is not a number", at, text);
        else note(named(item.name) + " takes an integer, not " + quoted(value), at, text);
        return false;
      case Outcome::beyond_range:
        note(quoted(value) + " is beyond the range of an integer", at, text);
        return false;
      case Outcome::no_room: note(item.too_many(), at, text); return false;
    }
    return false;
  }

  Scan& scan_;
  const Group& group_;
  GroupFault& fault_;
  Spot opened_;          // the group's opening mark
  std::string opening_;  // as written: "&wing"
  Spot last_comma_;
};

}  // namespace

GroupResult readgroup(GroupScanner& scan, const Group& group, GroupFault* fault) {
  GroupFault unused;
  return GroupReader(scan, group, fault != nullptr ? *fault : unused).read();
}

void warn(const GroupFault& fault, std::string_view object, bool written) {
  const std::string at = kit::at_record(fault.file, fault.record, "column " + std::to_string(fault.column), fault.text);
  const std::string what_became = "  the " + std::string(object) +
                                  (written ? " is written from the values assigned before it" : " is not written");
  kit::note(profile.program, "warning: " + fault.what, {at, what_became});
}

}  // namespace plimset
