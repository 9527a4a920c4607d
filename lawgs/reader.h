// Reading a LaWGS file object by object: the title line, then for each
// object a name line, a header and the points, all in free field.
//
// A name stands in apostrophes (or double quotes), or bare, as the whole
// line. Where the header reads as fourteen values, its counts tell where the
// object ends, and the next line is the next name, in either form. Where its
// counts touch ("  1100 50", a count that filled its column), the object's
// values run up to the next name line (one that begins with a quote, or with
// a word), and their number decides how the counts split.
//
//   kit::MemorySource bytes(text);
//   lawgs::Reader reader(bytes, "wing.wgs");
//   lawgs::Object object;
//   while (reader.next(object)) ...
//
// Every fault of the file is thrown as a ReadFault with its line and column;
// nothing is kept but the object being read.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kit/stream.h"
#include "lawgs/freefield.h"
#include "lawgs/header.h"
#include "lawgs/object.h"
#include "lawgs/scanner.h"

namespace lawgs {

class Reader {
 public:
  // Reads the title line. `block` is the size of the scanner's buffer.
  Reader(kit::ByteSource& bytes, std::string file_name, std::size_t block = Scanner::default_block);

  const std::string& file_name() const { return file_; }
  const std::string& title() const { return title_; }

  // The next object, reusing the storage of `object`; false after the last.
  bool next(Object& object);

 private:
  // What is being read: the header's values, the points its counts announce,
  // or every value up to the next name (for counts that touch).
  enum class Run { Header, Points, ToName };
  // What ended a run of values.
  enum class Stop { Count, End, Quote, Word };

  void read_name(Object& object);
  void read_quoted_name(Object& object);
  void read_bare_name(Object& object);
  Stop read_values(Run run, std::uint64_t until, std::uint64_t bound = std::numeric_limits<std::uint64_t>::max());
  // `offset`: where the value's text begins in the file.
  void add_unit(std::string_view text, float value, std::int64_t offset);
  void take_other(const Scanner::Ahead& token, std::uint64_t until);
  void refuse_unreadable(const Number& n, std::string_view text, Position at) const;
  void add_repeat(const Repeat& r, Position at, std::uint64_t room);
  void check_end(const Object& object, const Header& header, Stop stop);
  std::uint64_t count_to_next_name();
  std::int64_t header_line_units() const;
  void finish(Object& object, const Header& header);
  std::string where() const;
  [[noreturn]] void fail(Position at, const std::string& message) const;

  Scanner scanner_;
  std::string file_;
  std::string title_;
  // The object being read.
  std::string name_;
  std::vector<HeaderUnit> head_;
  std::vector<float> values_;  // the values after the first header_units
  std::vector<std::int64_t> line_starts_;  // the first value of each text line
  std::vector<Notice> notices_;
  std::string token_;
  std::uint64_t units_ = 0;  // values read in the object, header included
  int touching_ = 0;
  bool line_start_ = false;     // the next value is the first of its text line
  bool named_ = false;          // an object's name has been read
  std::uint64_t repeated_ = 0;  // values made by repeat counts in the file
};

// Reads every object of a LaWGS text held in memory, as a fuzz target or a
// test does; faults are thrown as ReadFault.
void read_all(std::string_view bytes, const std::function<void(const Object&)>& each = {});

}  // namespace lawgs
