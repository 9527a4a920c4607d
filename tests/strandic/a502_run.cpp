/*
 * Runs the program on one deck in a directory of its own and shapes the result so that tests can
 * compare it exactly. The time and date that end the title line are moved out of the output and
 * overwritten with the same number of marks. They can then be checked for shape alone, and the
 * console is compared with lines built from the file name and record count.
 */
#include "tests/strandic/a502_run.h"

#include <string_view>

namespace strandic_tests {

using testing_support::crlf_lines;

A502Run convert(const std::string& name, const std::string& deck) {
  testing_support::Workdir dir;
  dir.write(name, deck);
  A502Run result;
  result.run = testing_support::run_program(dir, STRANDIC_PATH, {name});
  result.console = crlf_lines(result.run.out);
  if (!dir.exists("a502.wgs")) return result;
  result.wgs = dir.read("a502.wgs");
  const std::size_t title_end = result.wgs.find("\r\n");
  if (title_end != std::string::npos && title_end >= 15) {
    result.stamp = result.wgs.substr(title_end - 15, 15);
    result.wgs.replace(title_end - 15, 15, std::string(15, '#'));
  }
  return result;
}

bool is_stamp(const std::string& stamp) {
  auto digits = [&](std::size_t at, std::size_t n, int low, int high) {
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (stamp[i] < '0' || stamp[i] > '9') return false;
      value = value * 10 + (stamp[i] - '0');
    }
    return value >= low && value <= high;
  };
  // The length is checked before digits indexes into the stamp.
  if (stamp.size() != 15 || stamp[2] != ':') return false;
  // The day in three columns, blank-filled: "  7" or " 31".
  const bool day = stamp[5] == ' ' && (stamp[6] == ' ' ? digits(7, 1, 1, 9) : digits(6, 2, 10, 31));
  const std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const std::size_t month = months.find(stamp.substr(8, 3));
  // A month counts only at a multiple of 3: "anF" is found at 1 and fails.
  return digits(0, 2, 0, 23) && digits(3, 2, 0, 59) && day && month != std::string_view::npos && month % 3 == 0 &&
         digits(11, 4, 0, 9999);
}

std::vector<std::string> console_of_a_conversion(const std::string& name, int records) {
  std::string count = std::to_string(records);
  // Right-aligns the count in five columns; a sixth digit would make the unsigned difference wrap.
  count.insert(0, 5 - count.size(), ' ');
  return {
      " strandic - A program to convert an a502 input file to wgs.",
      " Version 0.6 (2 Dec 2008)",
      " Reading from " + name + std::string(132 - name.size(), ' '),
      count + " total input records ",
      " Converting 502 records ...",
      " File a502.wgs has been created. Normal termination.",
  };
}

}  // namespace strandic_tests
