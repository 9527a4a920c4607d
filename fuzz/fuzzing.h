// What every program's fuzz target shares: the console kept in memory, the
// input staged as the program stages it, and the ways a run may end.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/dialogue.h"
#include "kit/fault.h"
#include "kit/memory.h"
#include "kit/records.h"
#include "kit/run.h"
#include "kit/stream.h"

namespace fuzzing {

// The console goes to memory, emptied before each input.
using QuietConsole = kit::MemoryConsole;

// The input as the program stages it: records cut to 132 characters, trailing
// blanks dropped, each ending with CR LF.
inline std::string staged(std::string_view input) {
  kit::MemorySource bytes(input);
  kit::StringOut scratch("scratch");
  copydata(bytes, scratch);
  return scratch.text();
}

// Runs one conversion; a fault or a normal stop are the only ways out other
// than finishing. Anything else escapes and the fuzzer reports it.
template <class Body>
void run(Body&& body) {
  const kit::Ending ending = kit::run_captured(body);
  if (ending.end == kit::Ending::End::Fault && ending.fault.what.empty()) std::abort();
}

}  // namespace fuzzing
