/*
 * Turns the first values of an object into a Header, even where the three counts before the tail
 * have run together. Candidate readings are taken from the head and kept when both symmetry flags
 * stand in their places. They are then weighed against the number of values that follow and, if
 * several still fit, against where the text lines begin. A single survivor becomes the Header;
 * otherwise a ReadFault says what is wrong. The functions at the end reuse these steps to judge a
 * head alone, or to size and word what it announces.
 */
#include "lawgs/header.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "kit/fields.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

// The tail follows the counts, so a header takes merged + 11 values: 14 when the counts stand
// apart, 13 when two touch, 12 when all three do.
constexpr int tail_units = 11;  // local flag, nine reals, global flag
// A header line of 11 to 13 values is a header short of its tail; one of
// fewer is a header wrapped over lines, as list-directed output wraps it.
constexpr std::int64_t short_line_units = 11;

// One way to read the counts. merged is 3 when they stand apart, 2 when two share a unit and 1
// when all share one; it also gives the index of the local symmetry flag.
struct Counts {
  std::int32_t number = 0;
  std::int32_t lines = 0;
  std::int32_t points = 0;
  int merged = 3;  // units holding the three counts
};

// A count that filled its column has no leading zero; "0" alone is a count.
std::optional<std::int32_t> column_count(std::string_view digits) {
  // The limit of 10 digits keeps the sum below within 64 bits, before it is compared with the
  // 32-bit maximum.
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

// Accepts 0 to 3 only, so the cast gets no other number.
std::optional<Mirror> symmetry(std::string_view text) {
  std::optional<std::int32_t> flag = integer(text);
  if (!flag || *flag < 0 || *flag > 3) return std::nullopt;
  return static_cast<Mirror>(*flag);
}

// Splits `digits` into two counts in every possible way.
template <class Each>
void split_in_two(std::string_view digits, Each&& each) {
  // 123 gives 1 and 23, then 12 and 3. 105 gives only 10 and 5, because 05 has a leading zero.
  for (std::size_t i = 1; i < digits.size(); ++i) {
    std::optional<std::int32_t> a = column_count(digits.substr(0, i));
    std::optional<std::int32_t> b = column_count(digits.substr(i));
    if (a && b) each(*a, *b);
  }
}

// Weighs the readings of one header. It keeps references to the values and the file name, which
// must outlive it. Use an instance for one resolve() or for candidates(), not both: resolve()
// gathers without checking, and a list already filled would hold its readings twice and look
// ambiguous.
class Resolver {
 public:
  Resolver(const ObjectValues& values, const std::string& file, Position at, std::string_view name)
      : values_(values), file_(file), at_(at), name_(name) {}

  Header resolve();
  // Every reading whose flags stand in their places.
  const std::vector<Counts>& candidates() {
    if (candidates_.empty()) gather_candidates();
    return candidates_;
  }

 private:
  std::string_view text(int i) const { return values_.head[static_cast<std::size_t>(i)].text; }
  int head_size() const { return static_cast<int>(values_.head.size()); }
  void gather_candidates();
  void consider(Counts counts);
  bool fits(const Counts& c) const;
  bool aligned(const Counts& c) const;
  bool line_starts_at(std::int64_t index) const;
  [[noreturn]] void fail(Position at, const std::string& message) const;
  [[noreturn]] void fail_plain_reading() const;
  [[noreturn]] void fail_unit(int i, const char* what) const;
  std::string reading(const Counts& c) const;

  const ObjectValues& values_;
  const std::string& file_;
  Position at_;
  std::string_view name_;
  std::vector<Counts> candidates_;
  // Set when the counts also read as three separate integers; that reading is then the first
  // candidate, and the messages of resolve() rely on this.
  bool plain_ = false;
};

// The first values as written, that hold the counts.
std::string touching_text(std::span<const HeaderUnit> head, int merged) {
  std::string t;
  for (int i = 0; i < merged; ++i) {
    if (i > 0) t += ' ';
    t += head[static_cast<std::size_t>(i)].text;
  }
  return t;
}

// The tail after the counts must hold two flags in their places.
bool flags_in_place(std::span<const HeaderUnit> head, const Counts& c) {
  // The size comes first, since the flags are looked up by index below.
  if (head.size() < static_cast<std::size_t>(c.merged + tail_units)) return false;
  if (c.lines < 0 || c.points < 0) return false;
  return symmetry(head[static_cast<std::size_t>(c.merged)].text) &&
         symmetry(head[static_cast<std::size_t>(c.merged + tail_units - 1)].text);
}

// Reads the counts as three separate units. The object number may be negative; lines and points
// may not.
std::optional<Counts> plain_counts(std::span<const HeaderUnit> head) {
  if (head.size() < 3) return std::nullopt;
  std::optional<std::int32_t> n = integer(head[0].text), l = integer(head[1].text), p = integer(head[2].text);
  if (!n || !l || !p) return std::nullopt;
  const Counts c{*n, *l, *p, 3};
  if (!flags_in_place(head, c)) return std::nullopt;
  return c;
}

// Needs counts that passed flags_in_place, because both flags are dereferenced unchecked. After
// the counts come the local flag (0), rotation (1 to 3), translation (4 to 6), scale (7 to 9) and
// the global flag (10).
Header header_of(std::span<const HeaderUnit> head, const Counts& c) {
  Header h;
  h.number = c.number;
  h.lines = c.lines;
  h.points = c.points;
  h.units = c.merged + tail_units;
  const auto unit = [&](int i) -> const HeaderUnit& { return head[static_cast<std::size_t>(c.merged + i)]; };
  h.transform.local = *symmetry(unit(0).text);
  for (int axis = 0; axis < 3; ++axis) {
    h.transform.rotation[static_cast<std::size_t>(axis)] = unit(1 + axis).value;
    h.transform.translation[static_cast<std::size_t>(axis)] = unit(4 + axis).value;
    h.transform.scale[static_cast<std::size_t>(axis)] = unit(7 + axis).value;
  }
  h.transform.global = *symmetry(unit(tail_units - 1).text);
  if (c.merged < 3) h.touching = touching_text(head, c.merged);
  return h;
}

void Resolver::consider(Counts c) {
  if (flags_in_place(values_.head, c)) candidates_.push_back(c);
}

void Resolver::gather_candidates() {
  // A header short of a value can still pass here, with the first point values standing in for the
  // end of its tail. The touching readings are therefore gathered as well, and the count of values
  // decides.
  if (std::optional<Counts> plain = plain_counts(values_.head)) {
    candidates_.push_back(*plain);
    plain_ = true;
  }
  // Touching counts are sought only in a header of one text line that is
  // short of values by the touches.
  auto line_holds = [&](int units) {
    // The index of the first value on the second text line is the number of values on the first;
    // with a single line, that is all of them.
    const std::int64_t next = values_.line_starts.size() > 1 ? values_.line_starts[1] : values_.count;
    return next == units;
  };
  // Two counts share a unit, either number with lines or lines with points. The units 12 and 34
  // give 1 2 34 from the first case and 12 3 4 from the second.
  if (head_size() >= 2 && line_holds(2 + tail_units)) {
    std::optional<std::int32_t> points = column_count(text(1));
    if (points) split_in_two(text(0), [&](std::int32_t n, std::int32_t l) { consider({n, l, *points, 2}); });
    std::optional<std::int32_t> number = column_count(text(0));
    if (number) split_in_two(text(1), [&](std::int32_t l, std::int32_t p) { consider({*number, l, p, 2}); });
  }
  if (head_size() >= 1 && line_holds(1 + tail_units)) {
    std::string_view digits = text(0);
    // The bound leaves at least two digits for lines and points. 1234 gives 1 2 34, 1 23 4 and 12
    // 3 4.
    for (std::size_t i = 1; i + 1 < digits.size(); ++i) {
      std::optional<std::int32_t> n = column_count(digits.substr(0, i));
      if (n) split_in_two(digits.substr(i), [&](std::int32_t l, std::int32_t p) { consider({*n, l, p, 1}); });
    }
  }
}

// Tells whether exactly the announced points follow: 2 lines of 5 points need 30 values after the
// header. Dividing the rest by 3, instead of multiplying the product, keeps the largest counts
// within signed 64 bits.
bool Resolver::fits(const Counts& c) const {
  const std::int64_t rest = values_.count - (c.merged + tail_units);
  return rest >= 0 && rest % 3 == 0 && rest / 3 == static_cast<std::int64_t>(c.lines) * c.points;
}

bool Resolver::line_starts_at(std::int64_t index) const {
  // The end of the values counts as a line start, for a header that nothing follows. The search
  // below needs line_starts in ascending order.
  if (index == values_.count) return true;
  return std::binary_search(values_.line_starts.begin(), values_.line_starts.end(), index);
}

// Every object line begins a text line: the layout of the points agrees.
bool Resolver::aligned(const Counts& c) const {
  // With a header of 13 values and 2 lines of 5 points, text lines must begin at 13 and 28. An
  // object line may wrap over more text lines; only its first value is tested.
  const std::int64_t first = c.merged + tail_units;
  // Without points, all object lines would begin at the same index, so one test replaces a loop
  // over as many as 2147483647 lines.
  if (c.points == 0) return line_starts_at(first);
  for (std::int64_t l = 0; l < c.lines; ++l)
    if (!line_starts_at(first + 3 * static_cast<std::int64_t>(c.points) * l)) return false;
  return true;
}

std::string Resolver::reading(const Counts& c) const {
  return std::to_string(c.number) + " " + std::to_string(c.lines) + " " + std::to_string(c.points);
}

void Resolver::fail(Position at, const std::string& message) const {
  throw ReadFault(file_, at, message + " (object '" + printable(name_) + "')");
}

// Parses the unit again to tell an overflow from text that is no integer. What parses is either a
// flag outside 0 to 3 or a negative count, so the order of the tests decides the wording.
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
  // This must come first: the checks below index the head up to its last unit.
  if (head_size() < header_units) throw ReadFault(file_, at_, short_header(name_, head_size()));
  static const char* const names[] = {"object number", "number of lines", "number of points per line",
                                      "local symmetry flag"};
  // If the first four units are good, the global flag is the one thing left that can have stopped
  // the plain reading.
  int bad = header_units - 1;
  for (int i = 0; i < 4; ++i) {
    std::optional<std::int32_t> v = integer(text(i));
    if (!v || (i > 0 && *v < 0) || (i == 3 && !symmetry(text(i)))) {
      bad = i;
      break;
    }
  }
  // A value that the header line lacked was lent by the points.
  const std::int64_t line_units = values_.line_starts.size() > 1 ? values_.line_starts[1] : values_.count;
  // On a header line of 12 values, units 12 and 13 come from the points. If the global flag is
  // then the bad unit, the fault reports a short header and not a point value as a wrong flag.
  if (line_units >= short_line_units && line_units < header_units && bad >= line_units)
    throw ReadFault(file_, at_, short_header(name_, line_units));
  fail_unit(bad, bad < 4 ? names[bad] : "global symmetry flag");
}

// Picks the one reading that agrees with the values, or throws. The count of values rules first;
// the layout is asked only to break a tie, so an odd wrapping of the points does not reject a
// header with one fitting reading.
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
    // If the layout leaves none or several, the fitting readings all stay, to be listed in the
    // message.
    if (in_layout.size() == 1) fitting = in_layout;
  }
  if (fitting.size() == 1) return header_of(values_.head, fitting.front());

  const std::int64_t follow = values_.count - (plain_ ? header_units : 0);
  // With a plain reading at hand, the mismatch is reported in its terms even if touching readings
  // were tried too.
  if (fitting.empty() && plain_) {
    const Counts& c = candidates_.front();
    fail(at_, count_mismatch(c.lines, c.points, static_cast<std::uint64_t>(follow)));
  }
  const int merged = fitting.empty() ? candidates_.front().merged : fitting.front().merged;
  if (fitting.empty())
    fail(at_, "the header's counts touch (" + in_quotes(touching_text(values_.head, merged)) +
                  ") and no split of them announces the values that follow");
  // Example: the units 10 and 50 before the tail, with no values after it, fit both as 1 0 50 and
  // as 10 5 0, since either announces no points. Up to four readings are listed.
  std::string readings;
  for (std::size_t i = 0; i < fitting.size() && i < 4; ++i) {
    if (i > 0) readings += " or ";
    readings += reading(fitting[i]);
  }
  if (fitting.size() > 4) readings += " or others";
  fail(at_, "the header's counts touch (" + in_quotes(touching_text(values_.head, merged)) + ") and can be read as " + readings +
                "; the points do not tell which");
}

}  // namespace

// Judges the head alone: counts and flags must read well, but whether the announced points follow
// is not tested.
std::optional<Header> plain_header(std::span<const HeaderUnit> head) {
  if (head.size() < header_units) return std::nullopt;
  std::optional<Counts> c = plain_counts(head);
  if (!c) return std::nullopt;
  return header_of(head, *c);
}

// Counts the header too: 2 lines of 5 points give 14 + 30 = 44. Until three usable counts are
// there, it answers with the header's own length. The flags are not checked, unlike in
// plain_header.
std::uint64_t announced_so_far(std::span<const HeaderUnit> head) {
  if (head.size() < 3) return header_units;
  std::optional<std::int32_t> l = integer(head[1].text), p = integer(head[2].text);
  if (!integer(head[0].text) || !l || !p || *l < 0 || *p < 0) return header_units;
  return header_units + announced_values(*l, *p);
}

// The largest total, header included, among the readings with touching counts, or 0 when there are
// none.
std::uint64_t most_announced_touching(const ObjectValues& values) {
  // The resolver keeps a reference to the file name, so it needs a string that lives as long.
  // Gathering candidates raises no ReadFault, so the empty name and position are not shown.
  const std::string no_file;
  Resolver resolver(values, no_file, {}, {});
  std::uint64_t most = 0;
  for (const Counts& c : resolver.candidates())
    if (c.merged < 3)
      most = std::max(most, static_cast<std::uint64_t>(c.merged + tail_units) + announced_values(c.lines, c.points));
  return most;
}

// Neither count may be negative, as it would wrap in the cast. Casting before multiplying matters:
// the largest counts give about 1.38e19, which fits unsigned 64 bits but not signed.
std::uint64_t announced_values(std::int32_t lines, std::int32_t points) {
  return 3 * static_cast<std::uint64_t>(lines) * static_cast<std::uint64_t>(points);
}

std::string count_mismatch(std::int32_t lines, std::int32_t points, std::uint64_t follow) {
  return "the header announces " + std::to_string(lines) + " lines of " + std::to_string(points) + " points (" +
         std::to_string(announced_values(lines, points)) + " values), but " + std::to_string(follow) +
         " values follow";
}

// Recognizes a mismatch caused by missing tail values. With 2 lines of 5 points and a header line
// of 12 values, a reading of 14 borrows 2 from the points, so 28 follow; 28 + 2 is the announced
// 30.
bool header_is_short(std::int64_t line_units, std::int32_t lines, std::int32_t points, std::uint64_t follow) {
  return line_units >= short_line_units && line_units < header_units &&
         follow + static_cast<std::uint64_t>(header_units - line_units) == announced_values(lines, points);
}

std::string short_header(std::string_view object_name, std::int64_t units) {
  return "the header of object '" + printable(object_name) + "' holds " + std::to_string(units) + " of its " +
         std::to_string(header_units) + " values";
}

// Throws ReadFault when no single reading holds. A new resolver for each call keeps candidates of
// one object from reaching the next.
Header read_header(const ObjectValues& values, const std::string& file, Position header_at,
                   std::string_view object_name) {
  return Resolver(values, file, header_at, object_name).resolve();
}

}  // namespace lawgs
