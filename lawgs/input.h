// A LaWGS file opened for reading, with its reader. A command that needs the
// file twice (once to survey it, once to write) opens it twice.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kit/stream.h"
#include "lawgs/reader.h"

namespace lawgs {

class Input {
 public:
  // Opens the file; a file that cannot be opened ends the run (kit::Fault).
  explicit Input(const std::string& path);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  Reader& reader() { return *reader_; }

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<kit::FileSource> bytes_;
  std::unique_ptr<Reader> reader_;
};

}  // namespace lawgs
