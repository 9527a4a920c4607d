// The scan position of the group reader in the staged records: one record in
// memory at a time, read on demand, and kept from one group read to the next
// so that a search resumes where the last read stopped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/records.h"

namespace plimset {

class GroupScanner {
 public:
  static constexpr int file_end = -1;
  static constexpr int line_end = -2;

  explicit GroupScanner(kit::RecordReader& records) : records_(records) {}

  // The character at the scan position, line_end after the last character of
  // a record, or file_end when no record is left.
  int peek();
  // The character `ahead` places further on in the same record, or line_end.
  int peek_at(std::size_t ahead);
  // The characters from the scan position to the first one for which
  // `ends(c)` holds, or to the record's end. Moves nothing.
  template <class Ends>
  std::string_view word(Ends ends);

  // Past one character; from a line end, on to the next record.
  void advance(std::size_t count = 1);
  // Past the rest of the record, line end included.
  void skip_line() { loaded_ = false; }

  // Where the scan stands: the record, and the column of the next character
  // (0 before the first record or after a skipped line).
  int record() const { return records_.record(); }
  int column() const { return loaded_ ? static_cast<int>(pos_) + 1 : 0; }
  // The input's name, for reports.
  const std::string& name() const { return records_.name(); }

 private:
  bool load();

  kit::RecordReader& records_;
  std::string line_;
  std::size_t pos_ = 0;
  bool loaded_ = false;
};

template <class Ends>
std::string_view GroupScanner::word(Ends ends) {
  if (peek() < 0) return {};
  std::size_t end = pos_;
  while (end < line_.size() && !ends(line_[end])) ++end;
  return std::string_view(line_).substr(pos_, end - pos_);
}

}  // namespace plimset
