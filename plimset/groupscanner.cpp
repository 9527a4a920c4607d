/*
 * Presents the staged records as one run of characters with marks for line and file ends. Reading
 * is lazy: passing a line end only drops the record, and the next look or step loads another.
 */
#include "plimset/groupscanner.h"

#include "kit/layout.h"

namespace plimset {

bool GroupScanner::load() {
  if (loaded_) return true;
  static constexpr auto record = kit::layout(kit::in::text(132));
  if (!records_.read_unless_end(record, "a record of a group", line_)) return false;
  // Staged records hold no trailing blanks; the padding is not part of them.
  line_.erase(line_.find_last_not_of(' ') + 1);
  pos_ = 0;
  loaded_ = true;
  return true;
}

int GroupScanner::peek() {
  if (!load()) return file_end;
  // The cast keeps bytes above 127 from going negative and passing for line_end or file_end.
  return pos_ < line_.size() ? static_cast<unsigned char>(line_[pos_]) : line_end;
}

int GroupScanner::peek_at(std::size_t ahead) {
  if (!load()) return file_end;
  const std::size_t at = pos_ + ahead;
  return at < line_.size() ? static_cast<unsigned char>(line_[at]) : line_end;
}

void GroupScanner::advance(std::size_t count) {
  for (; count > 0; --count) {
    if (!load()) return;
    if (pos_ < line_.size()) ++pos_;
    else loaded_ = false;
  }
}

}  // namespace plimset
