// For the tests of the phases: the console caught in memory, a deck held in
// memory, and the lines of what was written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "corvel/corvelcommon.h"
#include "kit/memory.h"

namespace corvel::testing {

// The console goes to memory for the lifetime of this.
using CapturedConsole = kit::MemoryConsole;

// A staged deck held in memory, named "deck.inp" in fault reports.
using MemoryDeck = kit::MemoryRecords;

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
