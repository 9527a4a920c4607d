// Driving the record scan and the converters in-process: a deck in memory,
// the output and the console collected, and the way the run ended.
#pragma once

#include <string>

#include "kit/memory.h"
#include "kit/run.h"
#include "kit/stream.h"
#include "strandic/profile.h"

namespace strandic {

struct Conversion : kit::Ending {
  std::string output;
  std::string console;
};

// Runs `convert` over `deck` (records named "deck.inp") as the run would,
// with the console collected.
template <class Convert>
Conversion run_in_memory(const std::string& deck, Convert&& convert) {
  kit::MemoryRecords scratch(deck, "deck.inp");
  kit::StringOut output(strandic::output_file_name);
  Conversion result;
  {
    kit::MemoryConsole console;
    static_cast<kit::Ending&>(result) = kit::run_captured([&] { convert(scratch.reader, output); });
    result.console = console.out.text();
  }
  result.output = output.text();
  return result;
}

}  // namespace strandic
