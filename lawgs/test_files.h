// For the unit tests of the commands: fixtures of the source tree, LaWGS
// texts read from memory, and files written in a scratch directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kit/stream.h"
#include "lawgs/reader.h"
#include "lawgs/survey.h"

namespace lawgs::testing {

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

// A scratch directory, removed afterwards.
class Scratch {
 public:
  Scratch() : path_(std::filesystem::temp_directory_path() / ("lawgs-unit-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lawgs::testing
