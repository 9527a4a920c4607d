// For the tests of the phases: the console caught in memory, a deck held in
// memory, and the lines of what was written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "corvel/corvelcommon.h"
#include "kit/memory.h"
#include "tests/support/program_run.h"

namespace corvel::phases {

// The console goes to memory for the lifetime of this.
using CapturedConsole = kit::MemoryConsole;

// A staged deck held in memory, named "deck.inp" in fault reports.
using MemoryDeck = kit::MemoryRecords;

// The lines of a text whose lines end with CR LF.
inline std::vector<std::string> lines(const std::string& text) { return testing_support::crlf_lines(text); }

// A store zero at start, as the main routine makes it.
inline std::unique_ptr<corvelcommon> store() { return std::make_unique<corvelcommon>(); }

}  // namespace corvel::phases
