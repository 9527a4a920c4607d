// For the unit tests of the commands: fixtures of the source tree, LaWGS
// texts read from memory, and files written in a fresh directory.
#pragma once

#include <memory>
#include <string>

#include "kit/stream.h"
#include "lawgs/reader.h"
#include "lawgs/survey.h"
#include "tests/support/program_run.h"

namespace lawgs::test_files {

inline std::string fixture_path(const std::string& name) { return std::string(LAWGS_FIXTURES) + "/" + name; }

// A text surveyed whole, then open for a second pass, as the commands do.
class TwoPasses {
 public:
  explicit TwoPasses(std::string text) : text_(std::move(text)) {
    kit::MemorySource first(text_);
    Reader reader(first, "t.wgs");
    Object object;
    while (reader.next(object)) survey_.add(object);
    second_ = std::make_unique<kit::MemorySource>(text_);
    reader_ = std::make_unique<Reader>(*second_, "t.wgs");
  }
  const Survey& survey() const { return survey_; }
  Reader& reader() { return *reader_; }

 private:
  std::string text_;
  Survey survey_;
  std::unique_ptr<kit::MemorySource> second_;
  std::unique_ptr<Reader> reader_;
};

// Files written by a test go to a fresh directory, removed afterwards.
using Workdir = testing_support::Workdir;

}  // namespace lawgs::test_files
