#include "lawgs/reader.h"

#include "lawgs/freefield.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

constexpr std::size_t title_kept = 1000;
constexpr std::size_t name_kept = 1000;
// Touching numbers are told one by one up to this many in an object, then counted.
constexpr int touching_shown = 3;
// Longer than any number, so that what is shown of a bad token is all there is to see.
constexpr std::size_t token_kept = 80;

bool is_quote(int c) { return c == '\'' || c == '"'; }

// r*c, Fortran's r values of c: refused, for a few bytes could announce
// any number of values.
bool is_repeat(std::string_view token) {
  const std::size_t star = token.find('*');
  return star != std::string_view::npos && star > 0 &&
         token.substr(0, star).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

Reader::Reader(kit::ByteSource& bytes, std::string file_name) : scanner_(bytes), file_(std::move(file_name)) {
  if (scanner_.peek() == Scanner::end) fail(scanner_.position(), "the file is empty; a LaWGS file begins with a title line");
  title_ = scanner_.rest_of_line(title_kept);
}

void Reader::fail(Position at, const std::string& message) const { throw ReadFault(file_, at, message); }

bool Reader::next(Object& object) {
  scanner_.skip_space();
  if (scanner_.peek() == Scanner::end) return false;
  object.notices.clear();
  read_name(object);
  read_values(object);
  make_object(object);
  return true;
}

// A name in apostrophes (or double quotes), a doubled one standing for itself.
void Reader::read_name(Object& object) {
  object.name_at = scanner_.position();
  const int quote = scanner_.peek();
  if (!is_quote(quote)) {
    scanner_.token(token_, token_kept);
    std::string message = "expected the name of an object in apostrophes, found " + in_quotes(token_);
    // A file without its title line loses its first name to the title.
    const std::size_t first = title_.find_first_not_of(' ');
    if (!named_ && first != std::string::npos && is_quote(title_[first]))
      message += "; the first line, which is the title, looks like a name: is the title line missing?";
    fail(object.name_at, message);
  }
  scanner_.get();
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
  named_ = true;
  scanner_.skip_blanks();
  const int after = scanner_.peek();
  if (after != '\n' && after != Scanner::end) {
    const Position at = scanner_.position();
    scanner_.token(token_, token_kept);
    fail(at, "unexpected " + in_quotes(token_) + " after the name of object '" + printable(object.name) + "'");
  }
}

// Every value up to the next name line, which stays unread.
void Reader::read_values(Object& object) {
  head_.clear();
  values_.clear();
  units_ = 0;
  touching_ = 0;
  line_starts_.clear();
  bool line_start = true;
  for (;;) {
    scanner_.skip_blanks();
    const int c = scanner_.peek();
    if (c == Scanner::end) break;
    if (c == '\n') {
      scanner_.get();
      line_start = true;
      continue;
    }
    if (line_start && is_quote(c)) break;
    const Position at = scanner_.position();
    if (c == ',') fail(at, "an empty value between two commas (object '" + printable(object.name) + "')");
    if (line_start) line_starts_.push_back(units_);
    line_start = false;
    scanner_.token(token_, token_kept);
    take_token(token_, at, object);
    scanner_.skip_blanks();
    if (scanner_.peek() == ',') scanner_.get();
  }
  if (touching_ > touching_shown)
    object.notices.push_back({object.name_at, std::to_string(touching_ - touching_shown) +
                                                  " more tokens of touching numbers in object '" +
                                                  printable(object.name) + "'"});
  if (units_ == 0) {
    const Position at = scanner_.position();
    fail(at, "expected the header of object '" + printable(object.name) + "'");
  }
}

void Reader::take_token(const std::string& token, Position at, Object& object) {
  const Number n = read_number(token);
  if (n.kind == NumberKind::Number) {
    add_unit(token, at, n.value);
    return;
  }
  const std::string where = " (object '" + printable(object.name) + "')";
  if (n.kind == NumberKind::Asterisks)
    fail(at, "a field of asterisks: its writer could not fit the number in its column" + where);
  if (n.kind == NumberKind::NotFinite) fail(at, in_quotes(token) + " is not a finite 32-bit real" + where);
  const std::vector<std::string_view> pieces = split_touching(token);
  if (pieces.empty() && is_repeat(token))
    fail(at, "a repeat count (" + in_quotes(token) + ") is not read; write the values out" + where);
  if (pieces.empty()) fail(at, "expected a number, found " + in_quotes(token) + where);
  if (++touching_ <= touching_shown)
    object.notices.push_back({at, "the numbers " + in_quotes(token) + " touch: one filled its column"});
  for (std::string_view piece : pieces) {
    Position piece_at = at;
    piece_at.column += piece.data() - token.data();
    add_unit(piece, piece_at, read_number(piece).value);
  }
}

// The first values stay as written, for the header; the rest are points.
void Reader::add_unit(std::string_view text, Position at, float value) {
  if (head_.size() < header_units) head_.push_back({std::string(text), at, value});
  else values_.push_back(value);
  ++units_;
}

void Reader::make_object(Object& object) {
  object.header_at = head_.front().at;
  ObjectValues values{head_, units_, line_starts_};
  const Header header = read_header(values, file_, object.header_at, object.name);
  object.number = header.number;
  object.lines = header.lines;
  object.points = header.points;
  object.transform = header.transform;
  if (!header.touching.empty())
    object.notices.insert(object.notices.begin(),
                          {object.header_at, "the header's counts touch (" + in_quotes(header.touching) + "); read as " +
                                                 std::to_string(header.number) + " " + std::to_string(header.lines) +
                                                 " " + std::to_string(header.points) + " from the points that follow"});
  const std::int64_t header_line_end = line_starts_.size() > 1 ? line_starts_[1] : values.count;
  if (header_line_end > header.units)
    object.notices.push_back({object.header_at,
                              "the points begin on the header line; a reader that skips the rest of the header "
                              "line loses them"});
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
