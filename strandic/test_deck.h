// Driving the record scan and the converters in-process: a deck in memory,
// the output and the console collected, and the way the run ended.
#pragma once

#include <string>

#include "kit/console.h"
#include "kit/fault.h"
#include "kit/records.h"
#include "kit/stream.h"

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
  kit::MemorySource bytes(deck);
  kit::RecordReader scratch(bytes, "deck.inp");
  kit::StringOut output("a502.wgs");
  kit::StringOut console("console");
  kit::MemorySource no_keys("");
  kit::RecordReader keys = kit::RecordReader::keyboard(no_keys);
  Conversion result;
  {
    kit::ConsoleRedirect redirect(console, keys);
    try {
      convert(scratch, output);
    } catch (const kit::Fault& fault) {
      result.end = Conversion::End::Fault;
      result.fault = fault;
    } catch (const kit::NormalStop&) {
      result.end = Conversion::End::Stop;
    }
  }
  result.output = output.text();
  result.console = console.text();
  return result;
}

}  // namespace strandic
