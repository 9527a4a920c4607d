#include "kit/records.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "kit/fault.h"
#include "kit/fields.h"
#include "kit/plain_field.h"
#include "kit/processor.h"

namespace kit {
namespace {

// Where a numeric field of a file record ends among the n bytes at p: the
// first line end or comma, or n. Eight bytes at a time where the byte order
// allows: in each word, the lowest byte that matches is found exactly.
bool ends_numeric_field(unsigned char c) { return c == '\n' || c == '\r' || c == ','; }

std::uint64_t bytes_equal(std::uint64_t word, unsigned char c) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  const std::uint64_t x = word ^ (ones * c);
  return (x - ones) & ~x & highs;
}

std::size_t first_numeric_end(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      const std::uint64_t found = bytes_equal(word, '\n') | bytes_equal(word, '\r') | bytes_equal(word, ',');
      if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
  }
  while (i < n && !ends_numeric_field(p[i])) ++i;
  return i;
}

// The same for a field of at most sixteen columns whose sixteen bytes from
// p may be read, all sixteen looked at at once.
std::size_t numeric_end_in_sixteen(const unsigned char* p, std::size_t n) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto equal = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  const __m128i ends = _mm_or_si128(_mm_or_si128(equal('\n'), equal('\r')), equal(','));
  // Past the field's columns, a bit that ends the search there.
  const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(ends)) | 1u << n;
  return static_cast<std::size_t>(__builtin_ctz(found));
#else
  return first_numeric_end(p, n);
#endif
}

// The line end of a staged record, CR LF, at p, both bytes in the window.
bool line_end_at(const unsigned char* p, const unsigned char* end) {
  return end - p >= 2 && p[0] == '\r' && p[1] == '\n';
}

// The items all taken: where the record's line end follows the last, the
// stretch passes it and ends the record, so that the statement has no rest
// of a line to skip.
[[gnu::always_inline]] inline void end_with_record(PlainStretch& s, const unsigned char* end) {
  if (line_end_at(s.p, end)) {
    s.p += 2;
    s.ended = true;
  }
}

// The field at s.p, sixteen bytes readable from it, that its record's line
// end cuts short, as the last field of a record whose trailing blanks were
// dropped is: plain on its bytes before the line end, when it is the
// record's last field or the last item (a shorter record's later fields
// are empty, left to the general way). Taken into `value`, the place left
// at the line end as after a field taken whole; false, changing nothing,
// for any other field.
bool take_cut_field(PlainStretch& s, int fields, int width, bool last_item, float& value) {
  const std::size_t cut = numeric_end_in_sixteen(s.p, static_cast<std::size_t>(width));
  if (cut + 1 >= 16 || s.p[cut] != '\r' || s.p[cut + 1] != '\n') return false;
  if (s.field != fields - 1 && !last_item) return false;
  if (!plain_field_real(reinterpret_cast<const char*>(s.p), static_cast<int>(cut), value)) return false;
  s.last = s.p;
  s.p += cut;
  ++s.field;
  ++s.taken;
  return true;
}

// The plain fields of a stretch of records one by one, 16 bytes at a time
// (see RecordReader::plain_reals_in_window). Never inlined: out of the wider
// loop too, which calls it for the fields it leaves.
[[gnu::noinline]] void plain_stretch_narrow(PlainStretch& s, const unsigned char* end, int fields, int width,
                                            std::span<float> items, std::size_t until) {
  const auto w = static_cast<std::size_t>(width);
  while (s.taken < until) {
    if (s.field == fields) {
      if (end - s.p < 18 || !line_end_at(s.p, end)) return;
      s.p += 2;
      ++s.records;
      s.field = 0;
    }
    // The record's fields that the items reach, as far as the window holds
    // sixteen bytes from each: no bound is looked at between them.
    const auto count = std::min(static_cast<std::size_t>(fields - s.field), until - s.taken);
    const auto room = static_cast<std::size_t>(end - s.p);
    const std::size_t whole = room >= (count - 1) * w + 16 ? count : room >= 16 ? (room - 16) / w + 1 : 0;
    float* const values = items.data() + s.taken;
    std::size_t plain = 0;
    while (plain < whole && plain_field_real(reinterpret_cast<const char*>(s.p), width, values[plain])) {
      s.p += w;
      ++plain;
    }
    if (plain > 0) s.last = s.p - w;
    s.taken += plain;
    s.field += static_cast<int>(plain);
    if (plain == count) continue;
    if (plain == whole || !take_cut_field(s, fields, width, s.taken + 1 == items.size(), values[plain])) return;
  }
  if (s.taken == items.size()) end_with_record(s, end);
}

#if defined(__x86_64__)
// Four fields of a stretch: where each starts and its columns, and the
// place, the layout's field and the records begun after them.
struct FieldGroup {
  const char* at[4];
  std::size_t widths[4];
  const unsigned char* next;
  int field, records;
};

// The first `n` fields of a group from the place `p` at the layout's field
// `field` on: each `w` columns, or up to the line end (or comma) that cuts
// it short where it is a record's last (where `cut_records`) or the group's
// last (where `cut_last`); `cuts` says whether any was. False where a record
// ends between them with no CR LF, or a field is cut by no CR LF.
template <bool cut_records, bool cut_last>
[[gnu::always_inline]] inline bool fields_at(FieldGroup& g, const unsigned char* p, int field, int records, int fields,
                                             std::size_t w, std::size_t n, bool& cuts) {
  g.next = p;
  g.field = field;
  g.records = records;
  bool joined = true;
  cuts = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (g.field == fields) {
      joined = joined && g.next[0] == '\r' && g.next[1] == '\n';
      g.next += 2;
      ++g.records;
      g.field = 0;
    }
    g.at[i] = reinterpret_cast<const char*>(g.next);
    g.widths[i] = w;
    const bool records_last = ++g.field == fields;
    if ((cut_records && records_last) || (cut_last && i + 1 == n)) {
      const std::size_t c = numeric_end_in_sixteen(g.next, w);  // a line end or a comma
      if (c != w) {
        joined = joined && g.next[c] == '\r' && g.next[c + 1] == '\n';
        cuts = true;
      }
      g.widths[i] = c;
    }
    g.next += g.widths[i];
  }
  return joined;
}

// A group of four fields, each `w` columns, or, where `cut`, a record's last
// up to the line end that cuts it short. False where a record ends between
// them with no CR LF (or, where `cut`, where no line end cuts a field short).
template <bool cut>
[[gnu::always_inline]] inline bool group_at(FieldGroup& g, const unsigned char* p, int field, int records, int fields,
                                            std::size_t w) {
  bool cuts;
  const bool joined = fields_at<cut, false>(g, p, field, records, fields, w, 4, cuts);
  return joined && (cuts || !cut);
}

// The statement's last one to three items' fields as a group, the last
// repeated to fill it, each cut short where it is a record's last or the
// items' last. False where a record ends between them with no CR LF.
inline bool tail_group_at(FieldGroup& g, const unsigned char* p, int field, int records, int fields, std::size_t w,
                          std::size_t n) {
  bool cuts;
  const bool joined = fields_at<true, true>(g, p, field, records, fields, w, n, cuts);
  for (std::size_t i = n; i < 4; ++i) {
    g.at[i] = g.at[n - 1];
    g.widths[i] = g.widths[n - 1];
  }
  return joined;
}

// A group's four fields, each of its own columns.
KIT_WIDE [[gnu::always_inline]] inline bool plain_group(const FieldGroup& g, const wide_parts::Steps& k,
                                                       wide_parts::ShapeCache& shapes, float* values) {
  return plain_four(g.at, field_columns(g.widths[0], g.widths[1]), field_columns(g.widths[2], g.widths[3]), k, shapes,
                    values);
}

// A group that is not four plain fields of `w` columns looked at again,
// where a record's last field among them is cut short by its line end, as
// where the record's trailing blanks were dropped: four at a time with that
// field's own columns. Out of line: the wider loop's registers its own.
KIT_WIDE [[gnu::noinline]] bool plain_four_cut(FieldGroup& g, const unsigned char* p, int field, int records,
                                               int fields, std::size_t w, float* values) {
  wide_parts::ShapeCache shapes;
  return group_at<true>(g, p, field, records, fields, w) && plain_group(g, wide_parts::steps(), shapes, values);
}

// Four fields at a time, from one record or from two that a CR LF joins,
// while the window holds them with room; then the rest one by one.
// Flattened: the loops inlined whole, the constants made once; the place
// kept in registers.
KIT_WIDE [[gnu::flatten]] void plain_stretch_wide(PlainStretch& s, const unsigned char* end, int fields, int width,
                                                  std::span<float> items, std::size_t until) {
  if (width < 16) {
    const __m256i columns = wide_columns(width);
    const wide_parts::Steps& k = wide_parts::steps();
    wide_parts::ShapeCache shapes;
    const auto w = static_cast<std::size_t>(width);
    // Four fields and four line ends at most, and sixteen bytes from the last.
    const auto room = static_cast<std::ptrdiff_t>(4 * w + 8 + 16);
    const unsigned char* p = s.p;
    int field = s.field;
    int records = s.records;
    std::size_t taken = s.taken;
    const auto keep = [&] {
      s.p = p;
      s.field = field;
      s.records = records;
      s.taken = taken;
    };
    FieldGroup cut;  // apart from the common group, whose parts stay in registers
    while (taken + 4 <= until && end - p >= room) {
      FieldGroup g;
      if (!group_at<false>(g, p, field, records, fields, w)) break;
      float* const values = items.data() + taken;
      const bool four = plain_four(g.at, columns, columns, k, shapes, values);
      if (four || plain_four_cut(cut, p, field, records, fields, w, values)) {
        if (!four) g = cut;
        p = g.next;
        field = g.field;
        records = g.records;
        taken += 4;
        s.last = reinterpret_cast<const unsigned char*>(g.at[3]);
        continue;
      }
      // A group with a field of another shape, or of more digits: its
      // fields one by one, and four at a time again after it if they all
      // are plain.
      keep();
      const std::size_t group_end = taken + 4;
      plain_stretch_narrow(s, end, fields, width, items, group_end);
      if (s.taken != group_end) return;
      p = s.p;
      field = s.field;
      records = s.records;
      taken = s.taken;
    }
    // The statement's last items, fewer than four, as a group too.
    FieldGroup g;
    if (taken < until && until == items.size() && until - taken < 4 && end - p >= room &&
        tail_group_at(g, p, field, records, fields, w, until - taken)) {
      float four[4];
      if (plain_group(g, k, shapes, four)) {
        std::copy_n(four, until - taken, items.data() + taken);
        s.last = reinterpret_cast<const unsigned char*>(g.at[until - taken - 1]);
        p = g.next;
        field = g.field;
        records = g.records;
        taken = until;
      }
    }
    keep();
    if (taken == until) {
      if (until == items.size()) end_with_record(s, end);
      return;
    }
  }
  plain_stretch_narrow(s, end, fields, width, items, until);
}
#endif

}  // namespace

std::string Context::render() const {
  std::string out;
  int used = 0;
  for (const char* p = pattern_; *p != '\0'; ++p) {
    if (p[0] == '{' && p[1] == '}' && used < 3) {
      out += std::to_string(numbers_[used++]);
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

RecordReader::RecordReader(ByteSource& bytes, std::string name, [[maybe_unused]] bool narrow)
    : bytes_(&bytes), plain_stretch_(plain_stretch_narrow), name_(std::move(name)) {
#if defined(__x86_64__)
  if (!narrow && wide_vectors()) plain_stretch_ = plain_stretch_wide;
#endif
}

RecordReader RecordReader::keyboard(ByteSource& bytes) {
  RecordReader reader(bytes, "standard input");
  reader.mode_ = Mode::Keyboard;
  return reader;
}

RecordReader::RecordReader(std::string_view text, const RecordReader& card_from, int first_column)
    : text_(text),
      name_(card_from.name_),
      mode_(Mode::Memory),
      record_(card_from.record_ - 1),
      first_column_(first_column) {}

void RecordReader::restart() {
  record_ = 0;
  column_ = 0;
  ended_ = true;
  text_pos_ = 0;
}

int RecordReader::peek_memory() const {
  if (text_pos_ != 0) return ByteSource::end;
  return text_.empty() ? ' ' : static_cast<unsigned char>(text_[0]);
}

bool RecordReader::begin_record() {
  if (mode_ == Mode::Memory) {
    // A text in memory is one record; asking for a second is the end of it.
    if (text_pos_ != 0) return false;
    text_pos_ = 1;
  } else if (bytes_->peek() == ByteSource::end) {
    return false;
  }
  ++record_;
  column_ = 0;
  ended_ = false;
  return true;
}

// The next character of the current record, or record_end. A line feed, a
// carriage return with a line feed, and a lone carriage return that a field
// reaches all end the record; only the lone one leaves what follows it for
// the next record.
int RecordReader::next_char() {
  if (ended_) return record_end;
  if (mode_ == Mode::Memory) {
    const std::size_t at = static_cast<std::size_t>(column_);
    if (at >= text_.size()) {
      ended_ = true;
      return record_end;
    }
    ++column_;
    return static_cast<unsigned char>(text_[at]);
  }
  int c = bytes_->peek();
  if (c == ByteSource::end) {
    ended_ = true;
    return record_end;
  }
  bytes_->get();
  if (c == '\n') {
    ended_ = true;
    return record_end;
  }
  if (c == '\r') {
    if (bytes_->peek() == '\n') bytes_->get();
    ended_ = true;
    return record_end;
  }
  ++column_;
  return c;
}

std::string_view RecordReader::next_chars(int width, bool comma_ends, std::string& spill) {
  std::string_view chars;
  if (ended_ || width <= 0) return chars;
  if (mode_ == Mode::Memory) {
    // A text in memory has no line ends and no comma ends its fields.
    const std::size_t at = static_cast<std::size_t>(column_);
    const std::size_t left = text_.size() > at ? text_.size() - at : 0;
    const std::size_t n = std::min(left, static_cast<std::size_t>(width));
    column_ += static_cast<int>(n);
    if (n < static_cast<std::size_t>(width)) ended_ = true;
    return text_.substr(at, n);
  }
  if (next_chars_in_window(width, comma_ends, chars)) return chars;
  spill.clear();
  for (int i = 0; i < width; ++i) {
    int c = next_char();
    if (c == record_end) break;
    if (c == ',' && comma_ends) break;
    spill += static_cast<char>(c);
  }
  return spill;
}

// The common case, decided on the bytes already at hand: the field and what
// ends it lie whole in the window. Otherwise nothing is consumed.
bool RecordReader::next_chars_in_window(int width, bool comma_ends, std::string_view& chars) {
  const unsigned char* p = bytes_->pos_;
  const std::size_t available = static_cast<std::size_t>(bytes_->end_ - p);
  if (available == 0) return false;  // the window is to be refilled first
  const std::size_t n = std::min(available, static_cast<std::size_t>(width));
  std::size_t i = 0;
  if (comma_ends) {
    i = first_numeric_end(p, n);
  } else {
    // A text field runs to the next line end: a long stretch, searched fast.
    const void* lf = std::memchr(p, '\n', n);
    i = lf != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - p) : n;
    const void* cr = std::memchr(p, '\r', i);
    if (cr != nullptr) i = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - p);
  }
  const char* first = reinterpret_cast<const char*>(p);
  if (i == n) {
    if (n < static_cast<std::size_t>(width)) return false;  // the window ends inside the field
    bytes_->pos_ += n;
    column_ += width;
    chars = std::string_view(first, n);
    return true;
  }
  if (!cut_field_in_window(i)) return false;
  chars = std::string_view(first, i);
  return true;
}

// A field of the `i` bytes before the line end or comma there: consumed with
// what ends it. False, changing nothing, for a carriage return that ends the
// window, which a line feed may follow in the next.
bool RecordReader::cut_field_in_window(std::size_t i) {
  const unsigned char* p = bytes_->pos_;
  std::size_t used = i + 1;  // the character that ends the field goes with it
  if (p[i] == ',') {
    ++column_;
  } else {
    if (p[i] == '\r') {
      if (p + i + 1 == bytes_->end_) return false;
      if (p[i + 1] == '\n') ++used;
    }
    ended_ = true;
  }
  bytes_->pos_ += used;
  column_ += static_cast<int>(i);
  return true;
}

// A plain field holds no comma and no line end, so that its `width` bytes
// are the field whole, as next_chars would give them.
inline bool RecordReader::plain_real_in_window(int width, float& value, std::string_view& chars) {
  if (mode_ != Mode::File || ended_) return false;
  const auto n = static_cast<std::size_t>(width);
  const auto available = static_cast<std::size_t>(bytes_->end_ - bytes_->pos_);
  const char* const p = reinterpret_cast<const char*>(bytes_->pos_);
  // Sixteen bytes are looked at where the window has them. A field that a
  // line end or a comma cuts short, as a count card's "60." is, is plain
  // too on the bytes before the cut.
  if (available >= 16 && n <= 16) {
    const std::size_t cut = numeric_end_in_sixteen(bytes_->pos_, n);
    float plain = 0.0f;
    if (!plain_field_real(p, static_cast<int>(cut), plain)) return false;
    if (cut < n) {
      if (!cut_field_in_window(cut)) return false;
      value = plain;
      chars = std::string_view(p, cut);
      return true;
    }
    value = plain;
  } else if (available < n || !plain_real(std::string_view(p, n), value)) {
    return false;
  }
  chars = std::string_view(p, n);
  bytes_->pos_ += n;
  column_ += width;
  return true;
}

// The plain real fields from the layout's field `next` on, in the records of
// a file from the current one on, while their bytes lie in the window: a
// record whose fields end with its line end leads straight to the next, as
// a statement starts it when its layout is used up. The place moves once.
std::size_t RecordReader::plain_reals_in_window(const InLayout& layout, int& next, std::span<float> items,
                                                std::string_view& last, int& last_column) {
  if (mode_ != Mode::File || ended_) return 0;
  // Fields all real(w) of one width, as lists of values are: the width is
  // looked at once.
  const int fields = layout.size();
  const int width = layout[0].width;
  if (!layout.uniform() || layout[0].kind != Kind::Real || width > 16) return 0;
  PlainStretch s{bytes_->pos_, next};
  plain_stretch_(s, bytes_->end_, fields, width, items, items.size());
  const auto [p, field, records, taken, last_start, ended] = s;
  if (taken == 0) return 0;
  // The last field taken ends the stretch, or the record before a line end
  // passed.
  const unsigned char* const last_end = field == 0 || ended ? p - 2 : p;
  last = std::string_view(reinterpret_cast<const char*>(last_start), static_cast<std::size_t>(last_end - last_start));
  // Columns count from the statement's place in its first record, from
  // the start in any later one.
  const int last_field = field == 0 ? fields : field;
  const bool first_record = records - (field == 0 ? 1 : 0) == 0;
  last_column = (last_field - 1) * width + 1 + (first_record ? column_ - next * width : 0);
  record_ += records;
  column_ = field == 0 ? 0 : last_column - 1 + static_cast<int>(last.size());
  ended_ = ended;
  bytes_->pos_ = p;
  next = field;
  return taken;
}

void RecordReader::end_record() {
  if (ended_) return;
  ended_ = true;
  if (mode_ != Mode::Memory) bytes_->skip_line();
}

void RecordReader::fail_end_of_file(const Context& what) const {
  std::string where = "  at ";
  where += name_;
  if (mode_ == Mode::Keyboard) {
    where += ": no answer to the prompt";
  } else if (mode_ == Mode::Memory) {
    where += ", record " + std::to_string(record_) + ": the card ends while reading " + what.render();
  } else if (record_ == 0) {
    where += ": the input holds no record, while reading " + what.render();
  } else {
    where += ": the input ends after record " + std::to_string(record_) + ", while reading " + what.render();
  }
  fail(end_of_file_name, std::move(where));
}

void RecordReader::fail_field(const char* fault, int first_column, std::string_view text) const {
  const int first = first_column + first_column_ - 1;
  const int last = first + static_cast<int>(text.size()) - 1;
  fail(fault, at_record(name_, record_, "columns " + std::to_string(first) + "-" + std::to_string(last), text));
}

ReadStatement::ReadStatement(RecordReader& reader, const InLayout& layout, const Context& what)
    : reader_(reader), layout_(layout), what_(what) {
  if (!reader_.begin_record()) reader_.fail_end_of_file(what_);
}

ReadStatement::ReadStatement(RecordReader& reader, const InLayout& layout, const Context& what, bool& at_end)
    : reader_(reader), layout_(layout), what_(what) {
  at_end = !reader_.begin_record();
}

// The layout is used up and items remain: the next record, the layout again.
void ReadStatement::next_record() {
  reader_.end_record();
  if (!reader_.begin_record()) reader_.fail_end_of_file(what_);
  next_ = 0;
}

const Field& ReadStatement::next_field() {
  wrap();
  return layout_[next_++];
}

// The characters of a numeric field: up to its width, to the record end, or
// (in a file record) to a comma, which is consumed and ends the field early.
std::string_view ReadStatement::numeric_field(const Field& field, int& first_column) {
  first_column = reader_.column_ + 1;
  field_column_ = first_column;
  const bool comma_ends = reader_.mode_ != RecordReader::Mode::Memory;
  field_ = reader_.next_chars(field.width, comma_ends, spill_);
  return field_;
}

void ReadStatement::reject(const char* fault) const { reader_.fail_field(fault, field_column_, field_); }

void ReadStatement::take(float& item) {
  const Field& field = next_field();
  if (field.kind != Kind::Real) throw std::logic_error("a real item against a field that is not real(w)");
  if (const int column = reader_.column_ + 1; reader_.plain_real_in_window(field.width, item, field_)) {
    field_column_ = column;
    return;
  }
  int first = 0;
  std::string_view text = numeric_field(field, first);
  RealValue v = parse_real(text);
  if (v.fault != FieldFault::None) reader_.fail_field(bad_real_name, first, text);
  item = v.value;
}

void ReadStatement::take(std::int32_t& item) {
  const Field& field = next_field();
  if (field.kind != Kind::Integer) throw std::logic_error("an integer item against a field that is not int(w)");
  int first = 0;
  std::string_view text = numeric_field(field, first);
  IntegerValue v = parse_integer(text);
  if (v.fault == FieldFault::Overflow) reader_.fail_field(overflow_name, first, text);
  if (v.fault != FieldFault::None) reader_.fail_field(bad_integer_name, first, text);
  item = v.value;
}

void ReadStatement::take(std::string& item) {
  const Field& field = next_field();
  if (field.kind != Kind::Text) throw std::logic_error("a text item against a field that is not text(w)");
  std::string_view chars = reader_.next_chars(field.width, false, spill_);
  item.assign(chars.data(), chars.size());
  item.resize(static_cast<std::size_t>(field.width), ' ');
}

// The fields of each record as far as the items go: the plain ones of a
// stretch at once, any other as a single item.
void ReadStatement::take(std::span<float> items) {
  for (std::size_t i = 0; i < items.size();) {
    wrap();
    i += take_plain(items.subspan(i));
    if (i < items.size() && next_ < layout_.size()) take(items[i++]);
  }
}

std::size_t ReadStatement::take_plain(std::span<float> items) {
  return reader_.plain_reals_in_window(layout_, next_, items, field_, field_column_);
}

void ReadStatement::take(std::span<std::int32_t> items) {
  for (std::int32_t& item : items) take(item);
}

}  // namespace kit
