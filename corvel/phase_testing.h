// For the tests of the phases: the console caught in memory, a deck held in
// memory, and the lines of what was written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "corvel/corvelcommon.h"
#include "kit/console.h"
#include "kit/records.h"
#include "kit/stream.h"

namespace corvel::testing {

// The console goes to memory for the lifetime of this.
class CapturedConsole {
 public:
  CapturedConsole() : keys_(kit::RecordReader::keyboard(no_keys_)), redirect_(out, keys_) {}
  kit::StringOut out{"standard output"};

 private:
  kit::MemorySource no_keys_{""};
  kit::RecordReader keys_;
  kit::ConsoleRedirect redirect_;
};

// A staged deck held in memory, named "deck.inp" in fault reports.
class MemoryDeck {
 public:
  explicit MemoryDeck(std::string text) : text_(std::move(text)), bytes_(text_), reader(bytes_, "deck.inp") {}

 private:
  std::string text_;
  kit::MemorySource bytes_;

 public:
  kit::RecordReader reader;
};

// The lines of a text whose lines end with CR LF.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    result.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return result;
}

// A store zero at start, as the main routine makes it.
inline std::unique_ptr<corvelcommon> store() { return std::make_unique<corvelcommon>(); }

}  // namespace corvel::testing
