// A strandic run in a fresh directory, with a502.wgs split at its stamp.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace strandic_tests {

struct A502Run {
  testing_support::Run run;
  std::vector<std::string> console;  // the lines of standard output
  std::string stamp;                 // the last 15 characters of the title line
  std::string wgs;                   // a502.wgs, the stamp replaced by 15 '#'
};

// Converts `deck`, saved under `name`, with the name as the argument.
A502Run convert(const std::string& name, const std::string& deck);

// Whether a stamp has the shape "hh:mm" "ddd" "Mon" "yyyy".
bool is_stamp(const std::string& stamp);

// The console lines of a run that converted `name`, from the banner to the
// closing line.
std::vector<std::string> console_of_a_conversion(const std::string& name, int records);

}  // namespace strandic_tests
