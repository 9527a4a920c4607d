// A plimset run as the user sees it: the console, the files left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

struct Finished {
  std::vector<std::string> console;
  std::vector<std::string> output;  // qrl.wgs
  std::vector<std::string> errors;  // standard error
};

// A run that is to end normally.
Finished finish(const std::string& input) {
  Workdir dir;
  dir.write("deck.inp", input);
  auto run = run_program(dir, PLIMSET_PATH, {"deck.inp"});
  EXPECT_EQ(run.status, 0) << run.err;
  return {crlf_lines(run.out), crlf_lines(dir.read("qrl.wgs")), crlf_lines(run.err)};
}

TEST(PlimsetRun, TheCorrectionsStandBetweenTheProgressLines) {
  auto finished = finish("&wing rows=51 /\n&body nb=0 nxbody=500 /\n");
  EXPECT_TRUE(finished.errors.empty());
  auto& lines = finished.console;
  const std::vector<std::string> expected = {
      " Looking for BODY...",
      " nb must be 1 or greater. Setting it to 2",
      " nxbody must be 101 or less. Setting it to 101",
      " Looking for WINGs ...",
      " rows must be 50 or less. Setting it to 50",
      " File qrl.wgs has been added to your directory.",
      " plimset has terminated successfully.",
  };
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()), expected);
}

TEST(PlimsetRun, TheNameAsOpenedIsInTheTitleAndAnotherRunReplacesTheFiles) {
  Workdir dir;
  dir.write("wing.nml", "&wing rows=0 cols=0 /\n");
  auto run = run_program(dir, PLIMSET_PATH, {}, "wing\n");
  ASSERT_EQ(run.status, 0) << run.err;
  auto first = crlf_lines(dir.read("qrl.wgs"));
  EXPECT_EQ(first[0].substr(0, 33), " Created by plimset from wing.nml");
  EXPECT_EQ(first.size(), 4u);  // title, name, header, one point

  dir.write("wing.nml", "! nothing\n");
  run = run_program(dir, PLIMSET_PATH, {"wing.nml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(crlf_lines(dir.read("qrl.wgs")).size(), 1u);
  EXPECT_EQ(dir.read("plimset.tmp"), "! nothing\r\n");
}

TEST(PlimsetRun, AnyBytesEndInAConversion) {
  // Broken groups, stray marks, control bytes and a lone CR: each group fault
  // is a warning, and every group that closes is converted.
  std::string input = "&body nb=\x01 /\r&wing rows=1 cols=1 x";
  input += '\0';
  input += "=3 /\n$wing rows(0)=1 /\n&wing &wing rows=0 cols=0 / $end\n&&&$$$!\n&body";
  auto finished = finish(input);
  ASSERT_EQ(finished.console.size(), 8u);
  EXPECT_EQ(finished.console[3], "    6 total input records ");
  std::vector<std::string> headers;
  for (const std::string& line : finished.output)
    if (line.size() == 42 && line.substr(12) == " 0   0 0 0   0 0 0   1 1 1   0") headers.push_back(line.substr(0, 12));
  EXPECT_EQ(headers, (std::vector<std::string>{"   1   5  21", "  11   2   2", "  11   2   2", "  11   2   2",
                                               "  11   1   1"}));
  // The body and the first three wings break off; the last "&body" is
  // never read, since the body was found before it.
  std::vector<std::string> warned;
  for (const std::string& line : finished.errors)
    if (line.rfind("  the ", 0) == 0) warned.push_back(line.substr(6, line.find(" is ") - 6));
  EXPECT_EQ(warned, (std::vector<std::string>{"body", "wing 1", "wing 2", "wing 3"}));
  EXPECT_EQ(finished.errors.size(), 3 * warned.size());
}

}  // namespace
