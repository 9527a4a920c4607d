// Writing records: the output half of the field rules.
//
//   kit::write(out, kit::layout(kit::out::integer(5), kit::out::text()), count, " total input records ");
//   kit::freeform(console, count, " wing panels");
//
// Values are 32-bit reals, 32-bit integers, texts, or arrays of reals or
// integers, each element a value. A double is refused at compile time: every
// value the system writes is a 32-bit real.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "kit/fields.h"
#include "kit/fixed.h"
#include "kit/layout.h"
#include "kit/stream.h"

namespace kit {

class WriteStatement {
 public:
  // Writes to `out`; without a target, the one record of a text in memory.
  WriteStatement(std::string& record, const OutLayout& layout, OutStream* out);
  // A statement keeps a reference to its layout, which must outlive it.
  WriteStatement(std::string&, OutLayout&&, OutStream*) = delete;
  // A statement left early (the run ends) still leaves its values in the record.
  ~WriteStatement();
  WriteStatement(const WriteStatement&) = delete;
  WriteStatement& operator=(const WriteStatement&) = delete;

  void put(float value);
  void put(std::int32_t value);
  void put(std::string_view value);
  void put(const char* value) { put(std::string_view(value)); }
  void put(const std::string& value) { put(std::string_view(value)); }
  void put(std::span<const float> values);
  void put(std::span<const std::int32_t> values);
  void put(double) = delete;

  // Ends the statement: a target's record ends; a text in memory is complete.
  void finish();

 private:
  const Field& next_field(Kind wanted);
  // Appends the fixed fields composed so far to the record.
  void spill();
  // A real for a field after a skip, on a new record, or beyond the room
  // for composed fields.
  void put_elsewhere(float value);

  std::string* record_;
  const OutLayout& layout_;
  OutStream* out_;
  int next_ = 0;
  // Consecutive fixed fields are composed here and go to the record in one
  // piece: one append a record instead of one a value.
  char composed_[256];
  std::size_t used_ = 0;
};

// A write statement of fixed(w,d) fields only, such as the point lines of a
// LaWGS file: the same records as a WriteStatement of the layout, each value
// composed in place in its record, straight in the target's buffer, the
// records handed to the target in pieces of many. Nothing else is written to
// the target while the statement lasts.
class FixedWriteStatement {
 public:
  // The vectors that compose lines of points: the widest the processor has,
  // SSE2's, or none (a value at a time), all giving the same bytes; the
  // narrower ones for the tests, on any processor.
  enum class Vectors { widest, narrow, none };
  // A layout of anything but fixed fields, or wider than a record here
  // holds, is a programming error.
  FixedWriteStatement(OutStream& out, const OutLayout& layout, Vectors vectors = Vectors::widest);
  FixedWriteStatement(OutStream&, OutLayout&&, Vectors = Vectors::widest) = delete;
  // A statement left early (the run ends) still leaves its values in the record.
  ~FixedWriteStatement();
  FixedWriteStatement(const FixedWriteStatement&) = delete;
  FixedWriteStatement& operator=(const FixedWriteStatement&) = delete;

  void put(float value) {
    // A used-up layout starts again on a new record.
    if (next_ == layout_.size()) end_record();
    const Field& field = layout_[next_++];
    char* const at = record_ + used_;
    const auto width = static_cast<std::size_t>(field.width);
    used_ += width;
    if (!put_in_room(at, value, width, field.extra)) put_fixed(at, value, field.width, field.extra);
  }
  // Many values at once, composed with the statement's place held in
  // registers: the way for lines of points. A record also ends, as a line
  // of points does, where `line_ends` says: after that many of the values,
  // in order, a count given twice for an empty line, none beyond the values.
  void put(std::span<const float> values, std::span<const std::uint16_t> line_ends = {});
  // Ends the record and hands the records to the target.
  void finish();
  // Hands the records to the target, ending none: for statements whose
  // lines were each ended by the line ends of put().
  void close();

 private:
  template <int w, int d, int fields>
  void put_uniform(std::span<const float> values, std::span<const std::uint16_t> line_ends);
  // put_uniform's loop, made for each width of vectors, so that none pays
  // for the others' steps.
  template <int w, int d, int fields, Vectors vectors>
  void compose_uniform(std::span<const float> values, std::span<const std::uint16_t> line_ends);
  // The common case, in the room a record leaves after each field.
  [[gnu::always_inline]] bool put_in_room(char* at, float value, std::size_t width, int d) const {
    // The widths of point lines as constants, for the shorter code they give.
    if (uniform_width_ == 13 && uniform_digits_ == 4) return fixed_parts::put_fixed_in_room<4>(at, value, 13);
    if (uniform_width_ == 12 && uniform_digits_ == 6) return fixed_parts::put_fixed_in_room<6>(at, value, 12);
    if (width > 16) return false;
    switch (d) {
      case 4: return fixed_parts::put_fixed_in_room<4>(at, value, width);
      case 5: return fixed_parts::put_fixed_in_room<5>(at, value, width);
      case 6: return fixed_parts::put_fixed_in_room<6>(at, value, width);
      default: return false;
    }
  }
  // Ends the record; the records so far go to the target when the room for
  // another runs short.
  void end_record() {
    used_ = ended_record(used_);
    next_ = 0;
  }
  // The line end after the `used` bytes composed; what is used after it.
  [[gnu::always_inline]] std::size_t ended_record(std::size_t used) {
    std::memcpy(record_ + used, "\r\n", 2);
    used += 2;
    if (used + record_room_ <= OutStream::composing_room) return used;
    hand_over(used);
    return 0;
  }
  void hand_over(std::size_t used);

  OutStream& out_;
  const OutLayout& layout_;
  int next_ = 0;
  std::size_t used_ = 0;
  std::size_t record_room_ = 0;  // the widest record, its line end, and 16 bytes
  bool done_ = false;
  Vectors vectors_;  // as the processor has them
  // Every field's width and digits after the point, where all fields have
  // the same; zero width otherwise.
  std::size_t uniform_width_ = 0;
  int uniform_digits_ = 0;
  // Records composed, their line ends, and room for 16 bytes written from a
  // last field on: the target's place for them.
  char* record_;
};

class FreeformLine {
 public:
  explicit FreeformLine(std::string& record) : record_(record) { record_ += ' '; }

  void put(float value);
  void put(std::int32_t value);
  void put(std::string_view value);
  void put(const char* value) { put(std::string_view(value)); }
  void put(const std::string& value) { put(std::string_view(value)); }
  void put(std::span<const float> values);
  void put(std::span<const std::int32_t> values);
  void put(double) = delete;

 private:
  void separate(bool text);
  std::string& record_;
  bool first_ = true;
  bool last_was_text_ = false;
};

template <class... Values>
void write(OutStream& out, const OutLayout& layout, const Values&... values) {
  WriteStatement statement(out.pending(), layout, &out);
  (statement.put(values), ...);
  statement.finish();
}

// One free-form line: a leading blank, then the values, one blank between two
// of them except between two texts.
template <class... Values>
void freeform(OutStream& out, const Values&... values) {
  FreeformLine line(out.pending());
  (line.put(values), ...);
  out.end_record();
}

// A write to a text in memory of the given length: the one record, from its
// first column, blank where the layout does not reach.
template <class... Values>
std::string write_text(int length, const OutLayout& layout, const Values&... values) {
  std::string text;
  WriteStatement statement(text, layout, nullptr);
  (statement.put(values), ...);
  statement.finish();
  text.resize(static_cast<std::size_t>(length), ' ');
  return text;
}

}  // namespace kit
