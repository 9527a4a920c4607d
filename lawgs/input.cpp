/*
 * Gives a Reader its bytes from either a named file or a held copy of standard input, and reports
 * failures through kit::fail_file.
 */
#include "lawgs/input.h"

#include <cerrno>

#include "kit/fault.h"

namespace lawgs {
namespace {

// Standard input, read to its end once.
const std::string& standard_input_bytes() {
  // Standard input cannot be rewound, so the static keeps its bytes until the program ends, and
  // later Inputs get the same string.
  static const std::string bytes = [] {
    std::string text;
    char block[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, stdin)) > 0) text.append(block, n);
    if (std::ferror(stdin)) kit::fail_file("Cannot read", "standard input", errno);
    return text;
  }();
  return bytes;
}

}  // namespace

Input::Input(const std::string& path) {
  if (path == standard_input) {
    bytes_ = std::make_unique<kit::MemorySource>(standard_input_bytes());
  } else {
    // Cleared so that the fault does not report a stale error.
    errno = 0;
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (file_ == nullptr) kit::fail_file("Cannot open", path, errno);
    bytes_ = std::make_unique<kit::FileSource>(file_.get(), path);
  }
  reader_ = std::make_unique<Reader>(*bytes_, path);
}

}  // namespace lawgs
