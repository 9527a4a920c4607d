// Driving the record scan and the converters in-process: a deck in memory,
// the output and the console collected, and the way the run ended.
#pragma once

#include <string>

#include "kit/fault.h"
#include "kit/memory.h"
#include "kit/stream.h"
#include "strandic/profile.h"

namespace strandic {

struct Conversion {
  enum class End { Completed, Fault, Stop } end = End::Completed;
  kit::Fault fault;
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
    try {
      convert(scratch.reader, output);
    } catch (const kit::Fault& fault) {
      result.end = Conversion::End::Fault;
      result.fault = fault;
    } catch (const kit::NormalStop&) {
      result.end = Conversion::End::Stop;
    }
    result.console = console.out.text();
  }
  result.output = output.text();
  return result;
}

}  // namespace strandic
