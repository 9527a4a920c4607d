// For the tests of the conversions: one conversion run from an input in
// memory, its output and console split into lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/memory.h"
#include "kit/records.h"
#include "kit/run.h"
#include "kit/stream.h"
#include "plimset/profile.h"
#include "tests/support/program_run.h"

namespace plimset::conversions {

struct Converted {
  std::vector<std::string> output;
  std::vector<std::string> console;
};

// A conversion that ends early fails the test, with the fault's report.
template <class Variables>
Converted convert(void (*conversion)(kit::RecordReader&, kit::OutStream&, Variables&), const std::string& input,
                  Variables& variables) {
  kit::MemoryRecords records(input, "input.inp");
  kit::StringOut output(plimset::output_file_name);
  std::string console;
  {
    kit::MemoryConsole captured;
    const kit::Ending ending = kit::run_captured([&] { conversion(records.reader, output, variables); });
    if (ending.end != kit::Ending::End::Completed)
      ADD_FAILURE() << "the conversion ended early: " << ending.fault.what << " " << ending.fault.where;
    console = captured.out.text();
  }
  return {testing_support::crlf_lines(output.text()), testing_support::crlf_lines(console)};
}

// A point line: three numbers written by hand, each right-justified in 15 columns.
inline std::string point(const std::string& x, const std::string& y, const std::string& z) {
  auto field = [](const std::string& v) { return std::string(15 - v.size(), ' ') + v; };
  return field(x) + field(y) + field(z);
}

}  // namespace plimset::conversions
