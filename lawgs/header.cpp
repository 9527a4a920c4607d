#include "lawgs/header.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "kit/fields.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

constexpr int tail_units = 11;  // local flag, nine reals, global flag

struct Counts {
  std::int32_t number = 0;
  std::int32_t lines = 0;
  std::int32_t points = 0;
  int merged = 3;  // units holding the three counts
};

// A count that filled its column has no leading zero; "0" alone is a count.
std::optional<std::int32_t> column_count(std::string_view digits) {
  if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 2147483647) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> integer(std::string_view text) {
  kit::IntegerValue v = kit::parse_integer(text);
  if (v.fault != kit::FieldFault::None) return std::nullopt;
  return v.value;
}

std::optional<Mirror> symmetry(std::string_view text) {
  std::optional<std::int32_t> flag = integer(text);
  if (!flag || *flag < 0 || *flag > 3) return std::nullopt;
  return static_cast<Mirror>(*flag);
}

// Splits `digits` into two counts in every possible way.
template <class Each>
void split_in_two(std::string_view digits, Each&& each) {
  for (std::size_t i = 1; i < digits.size(); ++i) {
    std::optional<std::int32_t> a = column_count(digits.substr(0, i));
    std::optional<std::int32_t> b = column_count(digits.substr(i));
    if (a && b) each(*a, *b);
  }
}

class Resolver {
 public:
  Resolver(const ObjectValues& values, const std::string& file, Position at, std::string_view name)
      : values_(values), file_(file), at_(at), name_(name) {}

  Header resolve();

 private:
  std::string_view text(int i) const { return values_.head[static_cast<std::size_t>(i)].text; }
  int head_size() const { return static_cast<int>(values_.head.size()); }
  void gather_candidates();
  void consider(Counts counts);
  bool fits(const Counts& c) const;
  bool aligned(const Counts& c) const;
  bool line_starts_at(std::int64_t index) const;
  Header header_of(const Counts& c) const;
  [[noreturn]] void fail(Position at, const std::string& message) const;
  [[noreturn]] void fail_plain_reading() const;
  [[noreturn]] void fail_unit(int i, const char* what) const;
  std::string reading(const Counts& c) const;
  std::string touching_text(int merged) const;

  const ObjectValues& values_;
  const std::string& file_;
  Position at_;
  std::string_view name_;
  std::vector<Counts> candidates_;
  bool plain_ = false;
};

// The tail after the counts must hold two flags in their places.
void Resolver::consider(Counts c) {
  if (head_size() < c.merged + tail_units) return;
  if (c.lines < 0 || c.points < 0) return;
  if (!symmetry(text(c.merged)) || !symmetry(text(c.merged + tail_units - 1))) return;
  candidates_.push_back(c);
}

void Resolver::gather_candidates() {
  if (head_size() >= 3) {
    std::optional<std::int32_t> n = integer(text(0)), l = integer(text(1)), p = integer(text(2));
    if (n && l && p) {
      const std::size_t before = candidates_.size();
      consider({*n, *l, *p, 3});
      plain_ = candidates_.size() > before;
    }
  }
  // Touching counts are sought only in a header of one text line that is
  // short of values by the touches.
  auto line_holds = [&](int units) {
    const std::int64_t next = values_.line_starts.size() > 1 ? values_.line_starts[1] : values_.count;
    return next == units;
  };
  if (head_size() >= 2 && line_holds(2 + tail_units)) {
    std::optional<std::int32_t> points = column_count(text(1));
    if (points) split_in_two(text(0), [&](std::int32_t n, std::int32_t l) { consider({n, l, *points, 2}); });
    std::optional<std::int32_t> number = column_count(text(0));
    if (number) split_in_two(text(1), [&](std::int32_t l, std::int32_t p) { consider({*number, l, p, 2}); });
  }
  if (head_size() >= 1 && line_holds(1 + tail_units)) {
    std::string_view digits = text(0);
    for (std::size_t i = 1; i + 1 < digits.size(); ++i) {
      std::optional<std::int32_t> n = column_count(digits.substr(0, i));
      if (n) split_in_two(digits.substr(i), [&](std::int32_t l, std::int32_t p) { consider({*n, l, p, 1}); });
    }
  }
}

bool Resolver::fits(const Counts& c) const {
  const std::int64_t rest = values_.count - (c.merged + tail_units);
  return rest >= 0 && rest % 3 == 0 && rest / 3 == static_cast<std::int64_t>(c.lines) * c.points;
}

bool Resolver::line_starts_at(std::int64_t index) const {
  if (index == values_.count) return true;
  return std::binary_search(values_.line_starts.begin(), values_.line_starts.end(), index);
}

// Every object line begins a text line: the layout of the points agrees.
bool Resolver::aligned(const Counts& c) const {
  const std::int64_t first = c.merged + tail_units;
  if (c.points == 0) return line_starts_at(first);
  for (std::int64_t l = 0; l < c.lines; ++l)
    if (!line_starts_at(first + 3 * static_cast<std::int64_t>(c.points) * l)) return false;
  return true;
}

Header Resolver::header_of(const Counts& c) const {
  Header h;
  h.number = c.number;
  h.lines = c.lines;
  h.points = c.points;
  h.units = c.merged + tail_units;
  const auto value = [&](int i) { return values_.head[static_cast<std::size_t>(c.merged + i)].value; };
  h.transform.local = *symmetry(text(c.merged));
  for (int axis = 0; axis < 3; ++axis) {
    h.transform.rotation[static_cast<std::size_t>(axis)] = value(1 + axis);
    h.transform.translation[static_cast<std::size_t>(axis)] = value(4 + axis);
    h.transform.scale[static_cast<std::size_t>(axis)] = value(7 + axis);
  }
  h.transform.global = *symmetry(text(c.merged + tail_units - 1));
  if (c.merged < 3) h.touching = touching_text(c.merged);
  return h;
}

std::string Resolver::touching_text(int merged) const {
  std::string t;
  for (int i = 0; i < merged; ++i) {
    if (i > 0) t += ' ';
    t += text(i);
  }
  return t;
}

std::string Resolver::reading(const Counts& c) const {
  return std::to_string(c.number) + " " + std::to_string(c.lines) + " " + std::to_string(c.points);
}

void Resolver::fail(Position at, const std::string& message) const {
  throw ReadFault(file_, at, message + " (object '" + printable(name_) + "')");
}

void Resolver::fail_unit(int i, const char* what) const {
  const HeaderUnit& u = values_.head[static_cast<std::size_t>(i)];
  kit::IntegerValue v = kit::parse_integer(u.text);
  if (v.fault == kit::FieldFault::Overflow)
    fail(u.at, std::string("the ") + what + " " + in_quotes(u.text) + " is beyond the 32-bit range");
  if (v.fault != kit::FieldFault::None)
    fail(u.at, std::string("expected an integer for the ") + what + ", found " + in_quotes(u.text));
  if (i == 3 || i == header_units - 1)
    fail(u.at, std::string("the ") + what + " is " + u.text + "; it is 0 (none), 1 (x-z plane), 2 (x-y plane) or 3 (y-z plane)");
  fail(u.at, std::string("the ") + what + " is negative (" + u.text + ")");
}

// The first thing wrong with the header read as fourteen values.
void Resolver::fail_plain_reading() const {
  if (head_size() < header_units)
    fail(at_, "the header is cut short: it holds " + std::to_string(header_units) + " values, the object holds " +
                  std::to_string(values_.count));
  static const char* const names[] = {"object number", "number of lines", "number of points per line",
                                      "local symmetry flag"};
  for (int i = 0; i < 4; ++i) {
    std::optional<std::int32_t> v = integer(text(i));
    if (!v || (i > 0 && *v < 0) || (i == 3 && !symmetry(text(i)))) fail_unit(i, names[i]);
  }
  fail_unit(header_units - 1, "global symmetry flag");
}

Header Resolver::resolve() {
  gather_candidates();
  if (candidates_.empty()) fail_plain_reading();

  std::vector<Counts> fitting;
  for (const Counts& c : candidates_)
    if (fits(c)) fitting.push_back(c);
  if (fitting.size() > 1) {
    std::vector<Counts> in_layout;
    for (const Counts& c : fitting)
      if (aligned(c)) in_layout.push_back(c);
    if (in_layout.size() == 1) fitting = in_layout;
  }
  if (fitting.size() == 1) return header_of(fitting.front());

  const std::int64_t follow = values_.count - (plain_ ? header_units : 0);
  if (fitting.empty() && plain_) {
    const Counts& c = candidates_.front();
    const std::int64_t wanted = 3 * static_cast<std::int64_t>(c.lines) * c.points;
    fail(at_, "the header announces " + std::to_string(c.lines) + " lines of " + std::to_string(c.points) +
                  " points (" + std::to_string(wanted) + " values), but " + std::to_string(follow) +
                  " values follow");
  }
  const int merged = fitting.empty() ? candidates_.front().merged : fitting.front().merged;
  if (fitting.empty())
    fail(at_, "the header's counts touch (" + in_quotes(touching_text(merged)) +
                  ") and no split of them announces the values that follow");
  std::string readings;
  for (std::size_t i = 0; i < fitting.size() && i < 4; ++i) {
    if (i > 0) readings += " or ";
    readings += reading(fitting[i]);
  }
  if (fitting.size() > 4) readings += " or others";
  fail(at_, "the header's counts touch (" + in_quotes(touching_text(merged)) + ") and can be read as " + readings +
                "; the points do not tell which");
}

}  // namespace

Header read_header(const ObjectValues& values, const std::string& file, Position header_at,
                   std::string_view object_name) {
  return Resolver(values, file, header_at, object_name).resolve();
}

}  // namespace lawgs
