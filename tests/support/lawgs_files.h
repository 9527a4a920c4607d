// For the unit tests of the commands: fixtures of the source tree, LaWGS
// texts read from memory, and files written in a fresh directory.
#pragma once

#include <memory>
#include <string>

#include "kit/stream.h"
#include "lawgs/export.h"
#include "lawgs/reader.h"
#include "lawgs/selection.h"
#include "lawgs/survey.h"
#include "tests/support/program_run.h"

namespace lawgs::test_files {

inline std::string fixture_path(const std::string& name) { return std::string(LAWGS_FIXTURES) + "/" + name; }

// A text surveyed whole, then open for more passes, as the commands do.
class TwoPasses {
 public:
  explicit TwoPasses(std::string text, Selection selection = {})
      : text_(std::move(text)), selection_(std::move(selection)) {
    passes()([&](Selected& objects) {
      Object object;
      while (objects.next(object)) counts_.add(object);
    });
    second_ = std::make_unique<kit::MemorySource>(text_);
    reader_ = std::make_unique<Reader>(*second_, "t.wgs");
    objects_ = std::make_unique<Selected>(*reader_, selection_);
  }
  const Survey& survey() const { return counts_.survey; }
  const ExportSurvey& counts() const { return counts_; }
  // The second pass.
  Selected& objects() { return *objects_; }
  // Passes of their own, each from the first object.
  Passes passes() const {
    return [this](const std::function<void(Selected&)>& each) {
      kit::MemorySource bytes(text_);
      Reader reader(bytes, "t.wgs");
      Selected objects(reader, selection_);
      each(objects);
    };
  }

 private:
  std::string text_;
  Selection selection_;
  ExportSurvey counts_;
  std::unique_ptr<kit::MemorySource> second_;
  std::unique_ptr<Reader> reader_;
  std::unique_ptr<Selected> objects_;
};

// Files written by a test go to a fresh directory, removed afterwards.
using Workdir = testing_support::Workdir;

}  // namespace lawgs::test_files
