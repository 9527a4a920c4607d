// What lawgs writes: text as records, every line ending as every record of
// the system does, with CR LF; and files that appear only when complete.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/stream.h"

namespace lawgs {

// One record for each line of `text` (the lines it holds between '\n').
void put_lines(kit::OutStream& out, std::string_view text);

// Where a command's writers create what they write, by name.
class Outputs {
 public:
  virtual ~Outputs() = default;
  virtual kit::OutStream& create(const std::string& path) = 0;
};

// The files of one command, each written under a temporary name beside its
// target and renamed into place by `commit`, once every one of them is
// complete: a run that fails (a full disk, a fault) leaves no partial output
// and keeps what the targets held before.
class OutputFiles final : public Outputs {
 public:
  OutputFiles() = default;
  ~OutputFiles() override;  // removes the temporary files of a set not committed
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // A new file that becomes `path` at the commit; its faults name `path`.
  kit::OutStream& create(const std::string& path) override;
  // Flushes and closes every file, then renames each into place; a failure
  // ends the run (kit::Fault) and removes what is not yet in place.
  void commit();

 private:
  struct File {
    std::string target, temporary;
    std::FILE* stream = nullptr;
    std::unique_ptr<kit::FileOut> out;
  };
  std::vector<File> files_;
};

// Texts in memory, by name, for tests and fuzz targets.
class OutputsInMemory final : public Outputs {
 public:
  kit::OutStream& create(const std::string& path) override {
    texts_.push_back(std::make_unique<kit::StringOut>(path));
    return *texts_.back();
  }
  // Every text created, in the order they were.
  const std::vector<std::unique_ptr<kit::StringOut>>& texts() const { return texts_; }

 private:
  std::vector<std::unique_ptr<kit::StringOut>> texts_;
};

}  // namespace lawgs
