// Reading a LaWGS file object by object: the title line, then for each
// object a name line in apostrophes, a header and the points, all in free
// field. An object's values run up to the next name line, so that the counts
// of its header are checked against the points that really follow.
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
#include <string>
#include <string_view>
#include <vector>

#include "kit/stream.h"
#include "lawgs/header.h"
#include "lawgs/object.h"
#include "lawgs/scanner.h"

namespace lawgs {

class Reader {
 public:
  // Reads the title line.
  Reader(kit::ByteSource& bytes, std::string file_name);

  const std::string& file_name() const { return file_; }
  const std::string& title() const { return title_; }

  // The next object, reusing the storage of `object`; false after the last.
  bool next(Object& object);

 private:
  void read_name(Object& object);
  void read_values(Object& object);
  void take_token(const std::string& token, Position at, Object& object);
  void add_unit(std::string_view text, Position at, float value);
  void make_object(Object& object);
  [[noreturn]] void fail(Position at, const std::string& message) const;

  Scanner scanner_;
  std::string file_;
  std::string title_;
  // The values of the object being read.
  std::vector<HeaderUnit> head_;
  std::vector<float> values_;  // the values after the first header_units
  std::vector<std::int64_t> line_starts_;
  std::string token_;
  std::int64_t units_ = 0;  // values read in the object, header included
  int touching_ = 0;
  bool named_ = false;  // an object's name has been read
};

// Reads every object of a LaWGS text held in memory, as a fuzz target or a
// test does; faults are thrown as ReadFault.
void read_all(std::string_view bytes, const std::function<void(const Object&)>& each = {});

}  // namespace lawgs
