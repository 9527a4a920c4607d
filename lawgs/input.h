// A LaWGS file opened for reading, with its reader. A command that needs the
// file twice (once to survey it, once to write) opens it twice. The name "-"
// is standard input, read whole the first time it is opened and then held,
// so that it too can be read again.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kit/stream.h"
#include "lawgs/reader.h"

namespace lawgs {

// The name that stands for standard input.
inline constexpr const char* standard_input = "-";

class Input {
 public:
  // Opens the file; a file that cannot be opened ends the run (kit::Fault).
  explicit Input(const std::string& path);

  Reader& reader() { return *reader_; }

 private:
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> file_;  // closed even when the title cannot be read
  std::unique_ptr<kit::ByteSource> bytes_;
  std::unique_ptr<Reader> reader_;
};

}  // namespace lawgs
