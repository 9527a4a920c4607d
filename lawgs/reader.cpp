#include "lawgs/reader.h"

#include <algorithm>
#include <limits>

#include "lawgs/freefield.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

constexpr std::size_t title_kept = 1000;
constexpr std::size_t name_kept = 1000;
// Touching numbers are told one by one up to this many in an object, then counted.
constexpr int touching_shown = 3;
// Repeat counts make at most this many values, and this many more for each
// byte read: a few bytes never make the reader allocate without bound.
constexpr std::uint64_t repeat_allowance = std::uint64_t{1} << 20;
constexpr std::uint64_t repeats_per_byte = 64;

bool is_quote(int c) { return c == '\'' || c == '"'; }

// A line of values, not a name: every token of it is written as values (a
// token cut at the end of what was seen is not looked at).
bool holds_only_values(const Scanner::Ahead& line) {
  const std::string_view t = line.text;
  const auto separates = [&](std::size_t i) {
    return Scanner::is_blank(static_cast<unsigned char>(t[i])) || t[i] == ',';
  };
  bool any = false;
  for (std::size_t i = 0;;) {
    while (i < t.size() && separates(i)) ++i;
    if (i == t.size()) break;
    std::size_t j = i;
    while (j < t.size() && !separates(j)) ++j;
    if (j == t.size() && !line.whole) break;
    if (!reads_as_values(t.substr(i, j - i))) return false;
    any = true;
    i = j;
  }
  return any;
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) { return a + std::min(b, ~a); }

}  // namespace

Reader::Reader(kit::ByteSource& bytes, std::string file_name, std::size_t block)
    : scanner_(bytes, block), file_(std::move(file_name)) {
  if (scanner_.peek() == Scanner::end) fail(scanner_.position(), "the file is empty; a LaWGS file begins with a title line");
  title_ = scanner_.rest_of_line(title_kept);
}

void Reader::fail(Position at, const std::string& message) const { throw ReadFault(file_, at, message); }

std::string Reader::where() const { return " (object '" + printable(name_) + "')"; }

bool Reader::next(Object& object) {
  scanner_.skip_space();
  if (scanner_.peek() == Scanner::end) return false;
  object.notices.clear();
  read_name(object);
  name_ = object.name;

  head_.clear();
  values_.clear();
  line_starts_.clear();
  notices_.clear();
  units_ = 0;
  touching_ = 0;
  line_start_ = true;
  const Stop stop = read_values(Run::Header, header_units);
  if (units_ == 0) {
    std::string message = "expected the header of object '" + printable(object.name) + "'";
    if (stop == Stop::Word) message += ", found " + in_quotes(scanner_.token_ahead().text);
    fail(scanner_.position(), message);
  }
  object.header_at = head_.front().at;

  Header header;
  if (std::optional<Header> plain = plain_header(head_)) {
    header = *plain;
    const std::uint64_t wanted = header_units + announced_values(header.lines, header.points);
    check_end(object, header, read_values(Run::Points, wanted));
  } else {
    // Counts that touch, or a fault: the values that follow decide.
    const std::uint64_t most = most_announced_touching({head_, static_cast<std::int64_t>(units_), line_starts_});
    if (most > 0) read_values(Run::ToName, std::numeric_limits<std::uint64_t>::max(), most);
    header = read_header({head_, static_cast<std::int64_t>(units_), line_starts_}, file_, object.header_at,
                         object.name);
    if (!header.touching.empty())
      object.notices.push_back({object.header_at, "the header's counts touch (" + in_quotes(header.touching) +
                                                   "); read as " + std::to_string(header.number) + " " +
                                                   std::to_string(header.lines) + " " +
                                                   std::to_string(header.points) + " from the points that follow"});
  }
  if (header_line_units() > header.units)
    object.notices.push_back({object.header_at,
                              "the points begin on the header line; a reader that skips the rest of the header "
                              "line loses them"});
  finish(object, header);
  return true;
}

void Reader::read_name(Object& object) {
  object.name_at = scanner_.position();
  if (is_quote(scanner_.peek())) read_quoted_name(object);
  else read_bare_name(object);
  named_ = true;
}

// A name in apostrophes (or double quotes), a doubled one standing for itself.
void Reader::read_quoted_name(Object& object) {
  const int quote = scanner_.get();
  object.name.clear();
  for (;;) {
    const int c = scanner_.get();
    if (c == '\n' || c == Scanner::end) fail(object.name_at, "the name has no closing apostrophe");
    if (c == quote) {
      if (scanner_.peek() != quote) break;
      scanner_.get();
    }
    if (object.name.size() == name_kept) fail(object.name_at, "the name is longer than 1000 characters");
    object.name += static_cast<char>(c);
  }
  while (!object.name.empty() && object.name.back() == ' ') object.name.pop_back();
  scanner_.skip_blanks();
  const int after = scanner_.peek();
  if (after != '\n' && after != Scanner::end)
    fail(scanner_.position(), "unexpected " + in_quotes(scanner_.token_ahead().text) + " after the name of object '" +
                                  printable(object.name) + "'");
}

// A name without apostrophes is its whole line, trimmed; a line of values
// is no name.
void Reader::read_bare_name(Object& object) {
  const Scanner::Ahead line = scanner_.line_ahead();
  if (holds_only_values(line)) {
    std::string message = "expected the name of an object, found the values " + in_quotes(line.text);
    if (!named_) {
      // A file without its title line loses its first name to the title.
      const std::size_t first = title_.find_first_not_of(' ');
      message += first != std::string::npos && is_quote(title_[first])
                     ? "; the first line, which is the title, looks like a name: is the title line missing?"
                     : "; is the title line missing?";
    }
    fail(object.name_at, message);
  }
  object.name = scanner_.rest_of_line(name_kept + 1);
  if (object.name.size() > name_kept) fail(object.name_at, "the name is longer than 1000 characters");
  object.notices.push_back({object.name_at, "the name '" + printable(object.name) +
                                                "' stands without apostrophes; readers that look for them drop "
                                                "the object"});
}

// The first values stay as written, for the header; the rest are points.
inline void Reader::add_unit(std::string_view text, float value, std::int64_t offset) {
  if (units_ < header_units) head_.push_back({std::string(text), scanner_.at(offset), value});
  else values_.push_back(value);
  ++units_;
}

// Values up to `until` in all, or up to what ends the object's values: the
// end of the file, or a line that begins with a quote or with a word (the
// next name). Repeat counts make no more than `bound` in all.

Reader::Stop Reader::read_values(Run run, std::uint64_t until, std::uint64_t bound) {
  // Past the header, where no value's text or place is kept, plain numbers
  // go straight to the points; the first line start of the points is left
  // to the way below, and in a run to the next name every line start is
  // kept.
  const bool keep_lines = run != Run::Points;
  while (units_ < until) {
    if (units_ >= header_units && (keep_lines || line_starts_.size() >= 2)) {
      const std::uint64_t base = units_;
      units_ += scanner_.plain_numbers(
          until - units_, line_start_, [&](float v) { values_.push_back(v); },
          [&](std::size_t n) {
            if (keep_lines) line_starts_.push_back(static_cast<std::int64_t>(base + n));
          });
      if (units_ == until) break;
    }
    const Scanner::Next next = scanner_.next();
    if (next.new_line) line_start_ = true;
    if (next.first == Scanner::end) return Stop::End;
    if (line_start_ && is_quote(next.first)) return Stop::Quote;
    if (next.first == ',') fail(scanner_.position(), "an empty value between two commas" + where());
    const Scanner::Ahead& token = next.token;
    const Number n = token.whole ? read_number(token.text) : Number{};
    if (line_start_) {
      if (n.kind != NumberKind::Number && !(token.whole && reads_as_values(token.text))) return Stop::Word;
      if (run != Run::Points || line_starts_.size() < 2) line_starts_.push_back(static_cast<std::int64_t>(units_));
      line_start_ = false;
    }
    if (n.kind == NumberKind::Number) {
      add_unit(token.text, n.value, scanner_.offset());
      scanner_.take(token);
    } else {
      take_other(token, run == Run::Header ? announced_so_far(head_) : std::min(until, bound));
    }
  }
  return Stop::Count;
}

// A token that is not one plain number: repeats and touching numbers, or
// the fault it is. `until` bounds what a repeat count may make.
void Reader::take_other(const Scanner::Ahead& token, std::uint64_t until) {
  token_.assign(token.text);
  const std::int64_t start = scanner_.offset();
  const Position at = scanner_.position();
  if (!token.whole) fail(at, "expected a number, found " + in_quotes(token_) + where());
  refuse_unreadable(read_number(token_), token_, at);
  if (std::optional<Repeat> r = split_repeat(token_)) {
    add_repeat(*r, at, until > units_ ? until - units_ : 0);
    scanner_.take(token);
    return;
  }
  const std::vector<std::string_view> pieces = split_touching(token_);
  if (pieces.empty()) fail(at, "expected a number, found " + in_quotes(token_) + where());
  if (++touching_ <= touching_shown) notices_.push_back({at, "the numbers " + in_quotes(token_) + " touch: one filled its column"});
  for (std::string_view piece : pieces)
    add_unit(piece, read_number(piece).value, start + (piece.data() - token_.data()));
  scanner_.take(token);
}

// A number written as one that cannot be read: asterisks, or beyond the
// 32-bit range.
void Reader::refuse_unreadable(const Number& n, std::string_view text, Position at) const {
  if (n.kind == NumberKind::Asterisks)
    fail(at, "a field of asterisks: its writer could not fit the number in its column" + where());
  if (n.kind == NumberKind::NotFinite) fail(at, in_quotes(text) + " is not a finite 32-bit real" + where());
}

// r*c: r values of c, no more than the header still announces, nor than the
// bytes read so far could stand for.
void Reader::add_repeat(const Repeat& r, Position at, std::uint64_t room) {
  if (r.count == 0) fail(at, "the repeat count of " + in_quotes(token_) + " is zero" + where());
  if (r.value.empty()) fail(at, in_quotes(token_) + " repeats a null value, which is not read" + where());
  const Number v = read_number(r.value);
  refuse_unreadable(v, r.value, at);
  if (v.kind != NumberKind::Number) fail(at, "expected a number, found " + in_quotes(token_) + where());
  if (r.count > room)
    fail(at, "the repeat count of " + in_quotes(token_) + " makes more values than the " + std::to_string(room) +
                 " the header still announces" + where());
  const std::uint64_t allowed = repeat_allowance + repeats_per_byte * static_cast<std::uint64_t>(scanner_.offset());
  if (repeated_ + r.count > allowed)
    fail(at, "the repeat count of " + in_quotes(token_) + " makes more values than the file could hold: " +
                 std::to_string(repeated_ + r.count) + " repeated values in " + std::to_string(scanner_.offset()) +
                 " bytes" + where());
  repeated_ += r.count;
  for (std::uint64_t i = 0; i < r.count; ++i) add_unit(r.value, v.value, scanner_.offset());
}

// After the values the header announces: the next name, or the end of the
// file. More values mean the counts are wrong; they are counted, for the fault.
void Reader::check_end(const Object& object, const Header& header, Stop stop) {
  const std::uint64_t wanted = header_units + announced_values(header.lines, header.points);
  if (units_ < wanted) {
    const std::uint64_t follow = units_ - header_units;
    if (header_is_short(header_line_units(), header.lines, header.points, follow))
      fail(object.header_at, short_header(object.name, header_line_units()));
    if (stop == Stop::Word)
      fail(scanner_.position(), "expected a number, found " + in_quotes(scanner_.token_ahead().text) + " after " +
                                    std::to_string(follow) + " of the " +
                                    std::to_string(announced_values(header.lines, header.points)) +
                                    " values that the header of object '" + printable(object.name) + "' announces");
    fail(object.header_at, count_mismatch(header.lines, header.points, follow) + where());
  }
  if (units_ == wanted) {
    const Scanner::Next next = scanner_.next();
    line_start_ = next.new_line;
    if (next.first == Scanner::end) return;
    if (!next.new_line) {
      if (next.first == ',' || !next.token.whole || !reads_as_values(next.token.text))
        fail(scanner_.position(), "unexpected " +
                                      in_quotes(next.first == ',' ? std::string_view(",") : next.token.text) +
                                      " after the last of the " +
                                      std::to_string(announced_values(header.lines, header.points)) +
                                      " values of object '" + printable(object.name) + "'");
    } else if (is_quote(next.first) || !holds_only_values(scanner_.line_ahead())) {
      return;
    }
  }
  const std::uint64_t follow = saturating_add(units_ - header_units, count_to_next_name());
  fail(object.header_at, count_mismatch(header.lines, header.points, follow) + where());
}

// The values up to what would end an object's values, counted only.
std::uint64_t Reader::count_to_next_name() {
  std::uint64_t count = 0;
  for (;;) {
    const Scanner::Next next = scanner_.next();
    if (next.new_line) line_start_ = true;
    if (next.first == Scanner::end || (line_start_ && is_quote(next.first))) break;
    if (next.first == ',') {
      scanner_.get();
      line_start_ = false;
      continue;
    }
    if (line_start_ && !reads_as_values(next.token.text)) break;
    line_start_ = false;
    std::uint64_t values = 1;
    if (std::optional<Repeat> r = split_repeat(next.token.text)) values = r->count;
    else if (std::vector<std::string_view> pieces = split_touching(next.token.text); !pieces.empty())
      values = pieces.size();
    count = saturating_add(count, values);
    scanner_.take(next.token);
  }
  return count;
}

std::int64_t Reader::header_line_units() const {
  return line_starts_.size() > 1 ? line_starts_[1] : static_cast<std::int64_t>(units_);
}

void Reader::finish(Object& object, const Header& header) {
  object.number = header.number;
  object.lines = header.lines;
  object.points = header.points;
  object.transform = header.transform;
  object.notices.insert(object.notices.end(), notices_.begin(), notices_.end());
  if (touching_ > touching_shown)
    object.notices.push_back({object.name_at, std::to_string(touching_ - touching_shown) +
                                                  " more tokens of touching numbers in object '" +
                                                  printable(object.name) + "'"});
  // A header of touching counts leaves some of the first values to the points.
  std::vector<float> first;
  for (std::size_t i = static_cast<std::size_t>(header.units); i < head_.size(); ++i) first.push_back(head_[i].value);
  values_.insert(values_.begin(), first.begin(), first.end());
  object.xyz.swap(values_);
}

void read_all(std::string_view bytes, const std::function<void(const Object&)>& each) {
  kit::MemorySource source(bytes);
  Reader reader(source, "memory");
  Object object;
  while (reader.next(object))
    if (each) each(object);
}

}  // namespace lawgs
