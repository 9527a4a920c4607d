// Reading records with a layout: the input half of the field rules.
//
//   kit::RecordReader deck(source, "wing1.inp");
//   deck.read(card, kit::Context("the radii of pod {}", i), std::span(radii, n));
//
// A read statement starts on a new record, takes the items in order against
// the fields, starts the next record and the layout again when the items
// outrun it, and skips the rest of its last record. A bad field, an integer
// overflow and a missing record end the run with the fault's name and where
// it happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/layout.h"
#include "kit/stream.h"

namespace kit {

// Where a stretch of plain fields stands: the place in the window, the
// layout's field there, the records begun and the items read since its
// start, where the last field taken starts (its bytes run to the place, or
// to the line end the stretch passed after it), and whether the stretch
// ended its last record: that record's line end passed, no record begun.
struct PlainStretch {
  const unsigned char* p;
  int field;
  int records = 0;
  std::size_t taken = 0;
  const unsigned char* last = nullptr;
  bool ended = false;
};

// What a read was for, in the program's own terms; written out only when the
// input ends under it. Each "{}" in the pattern takes the next number. The
// pattern is kept by reference: a literal, or a string that outlives the read
// (one built once at start); a temporary string, or a pointer into one, does
// not compile.
class Context {
 public:
  template <std::size_t N>
  constexpr Context(const char (&pattern)[N]) : pattern_(pattern) {}  // NOLINT: a plain text is a context
  template <std::size_t N>
  constexpr Context(const char (&pattern)[N], int a, int b = 0, int c = 0) : pattern_(pattern), numbers_{a, b, c} {}
  Context(const std::string& pattern, int a = 0, int b = 0, int c = 0)  // NOLINT
      : pattern_(pattern.c_str()), numbers_{a, b, c} {}
  Context(std::string&& pattern, int a = 0, int b = 0, int c = 0) = delete;
  std::string render() const;

 private:
  const char* pattern_;
  int numbers_[3] = {0, 0, 0};
};

class RecordReader {
 public:
  // A file of records, named in fault reports by `name` (the input as opened).
  // Its plain fields are read with the widest vectors the processor has;
  // `narrow` keeps to 16 bytes at a time on any processor, for the tests.
  RecordReader(ByteSource& bytes, std::string name, bool narrow = false);
  // The keyboard: the only record it is asked for is an answer to the prompt.
  static RecordReader keyboard(ByteSource& bytes);
  // A text held in memory, which is then the one record: a card already read,
  // whose faults are reported at that card's record and columns.
  RecordReader(std::string_view text, const RecordReader& card_from, int first_column = 1);

  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;
  RecordReader(RecordReader&&) = default;

  template <class... Items>
  void read(const InLayout& layout, const Context& what, Items&&... items);

  // The end-of-file variant: returns false, changing nothing, when no record
  // is left at the start of the statement.
  template <class... Items>
  bool read_unless_end(const InLayout& layout, const Context& what, Items&&... items);

  // Between statements: the first byte of the next record, or
  // ByteSource::end when no record is left. Reads nothing.
  int peek_next() const { return mode_ == Mode::Memory ? peek_memory() : bytes_->peek(); }

  // Records begun so far (the number of the current or last record).
  int record() const { return record_; }
  const std::string& name() const { return name_; }
  // After the byte source was rewound.
  void restart();

 private:
  friend class ReadStatement;
  enum class Mode : std::uint8_t { File, Keyboard, Memory };
  static constexpr int record_end = -1;

  int peek_memory() const;
  bool begin_record();
  int next_char();
  // Up to `width` characters of the current record, as next_char() gives
  // them one by one, stopping at the record's end or (when `comma_ends`)
  // after a comma. The view lasts until the next read; `spill` holds the
  // characters when they do not lie whole in the source's window.
  std::string_view next_chars(int width, bool comma_ends, std::string& spill);
  bool next_chars_in_window(int width, bool comma_ends, std::string_view& chars);
  bool cut_field_in_window(std::size_t i);
  // The common field of a file: a real(w) field whose `width` bytes, or
  // those before a line end or comma among them, lie in the window and are
  // a plain decimal, read and consumed with what ends them; `chars` views
  // them. False, changing nothing, otherwise.
  bool plain_real_in_window(int width, float& value, std::string_view& chars);
  // The plain real(w) fields among the layout's fields from `next` on (and
  // the next records' while each ends right after its fields), read into
  // the first items while their bytes lie in the window: how many, the
  // field next moved on, and the last one's characters and first column.
  std::size_t plain_reals_in_window(const InLayout& layout, int& next, std::span<float> items, std::string_view& last,
                                    int& last_column);
  void end_record();
  [[noreturn]] void fail_end_of_file(const Context& what) const;
  [[noreturn]] void fail_field(const char* fault, int first_column, std::string_view text) const;

  // Reads the plain real fields of `width` columns, `fields` a record, into
  // the items from the place, the layout's field and the counts of the
  // stretch on, up to item `until`, moving them on, while the bytes up to
  // `end` hold them. The items' last is the statement's.
  using PlainStretchReader = void (*)(PlainStretch& stretch, const unsigned char* end, int fields, int width,
                                      std::span<float> items, std::size_t until);

  ByteSource* bytes_ = nullptr;
  PlainStretchReader plain_stretch_ = nullptr;
  std::string_view text_;  // memory mode
  std::size_t text_pos_ = 0;
  std::string name_;
  Mode mode_ = Mode::File;
  int record_ = 0;
  int column_ = 0;  // columns consumed in the current record
  int first_column_ = 1;
  bool ended_ = true;  // the current record has reached its end
};

class ReadStatement {
 public:
  // Starts the statement's first record; a missing record ends the run.
  ReadStatement(RecordReader& reader, const InLayout& layout, const Context& what);
  ReadStatement(RecordReader& reader, const InLayout& layout, const Context& what, bool& at_end);
  // A statement keeps a reference to its layout: a temporary one would not
  // live as long as the statement.
  ReadStatement(RecordReader&, InLayout&&, const Context&) = delete;
  ReadStatement(RecordReader&, InLayout&&, const Context&, bool&) = delete;

  void take(float& item);
  void take(std::int32_t& item);
  void take(std::string& item);
  void take(std::span<float> items);
  void take(std::span<std::int32_t> items);

  // Skips the rest of the statement's last record.
  void finish() { reader_.end_record(); }

  // Ends the run with `fault` at the numeric field taken last (its record,
  // columns and text), for a value that reads well but cannot serve, such
  // as a count beyond the integer range.
  [[noreturn]] void reject(const char* fault) const;

 private:
  // A used-up layout starts again on the next record.
  void wrap() {
    if (next_ == layout_.size()) next_record();
  }
  void next_record();
  const Field& next_field();
  // The plain fields first among `items`, taken at once; how many.
  std::size_t take_plain(std::span<float> items);
  std::string_view numeric_field(const Field& field, int& first_column);

  RecordReader& reader_;
  const InLayout& layout_;
  Context what_;
  int next_ = 0;
  // The numeric field taken last, for reject(): a view into the source's
  // window or into spill_, which only the next take may move.
  std::string_view field_;
  int field_column_ = 0;
  std::string spill_;
};

template <class... Items>
void RecordReader::read(const InLayout& layout, const Context& what, Items&&... items) {
  ReadStatement statement(*this, layout, what);
  (statement.take(items), ...);
  statement.finish();
}

template <class... Items>
bool RecordReader::read_unless_end(const InLayout& layout, const Context& what, Items&&... items) {
  bool at_end = false;
  ReadStatement statement(*this, layout, what, at_end);
  if (at_end) return false;
  (statement.take(items), ...);
  statement.finish();
  return true;
}

}  // namespace kit
