// Staging the input into the scratch file, seen through plimset's
// "plimset.tmp", which stays in the working directory.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

struct Staged {
  std::string count_line;
  std::string scratch;
};

Staged stage(const std::string& input) {
  Workdir dir;
  dir.write("input.inp", input);
  auto run = run_program(dir, PLIMSET_PATH, {"input.inp"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto lines = crlf_lines(run.out);
  EXPECT_GE(lines.size(), 4u);
  return {lines.size() >= 4 ? lines[3] : "", dir.read("plimset.tmp")};
}

TEST(Staging, RecordsAreCutTrimmedAndEndWithCrLf) {
  struct Case {
    std::string input;
    std::string count_line;
    std::string scratch;
  };
  const std::string long_record = std::string(131, 'a') + "bcdefghij";  // 140 characters
  const Case cases[] = {
      {"", "    0 total input records ", ""},
      {long_record + "\n", "    1 total input records ", std::string(131, 'a') + "b\r\n"},
      {std::string(132, 'x') + "\n", "    1 total input records ", std::string(132, 'x') + "\r\n"},
      {"ABC   \r\n\r\nlast", "    3 total input records ", "ABC\r\n\r\nlast\r\n"},
      {"ABC\r", "    1 total input records ", "ABC\r\n"},
      {"\r", "    1 total input records ", "\r\n"},
      {"one\rtwo\n", "    2 total input records ", "one\r\ntwo\r\n"},
      // A carriage return beyond column 132 is never reached: the rest of the
      // line goes with it.
      {std::string(133, 'y') + "\rlost\nkept\n", "    2 total input records ", std::string(132, 'y') + "\r\nkept\r\n"},
      {std::string("bin\0\x01\xff", 6) + "\n", "    1 total input records ", std::string("bin\0\x01\xff", 6) + "\r\n"},
      // Records that already end with CR LF, as staged unchanged or not.
      {"one\r\ntwo\r\n  \r\nthree\n", "    4 total input records ", "one\r\ntwo\r\n\r\nthree\r\n"},
      {std::string(133, 'y') + "\r\nnext\r\n", "    2 total input records ", std::string(132, 'y') + "\r\nnext\r\n"},
      {"a \r\nb\r\n", "    2 total input records ", "a\r\nb\r\n"},
      {"a\rb\r\nc\r\n", "    3 total input records ", "a\r\nb\r\nc\r\n"},
      {"a\r\r\n", "    2 total input records ", "a\r\n\r\n"},
  };
  for (const Case& c : cases) {
    Staged staged = stage(c.input);
    EXPECT_EQ(staged.count_line, c.count_line);
    EXPECT_EQ(staged.scratch, c.scratch);
  }
}

// Far more records than one read of the input holds, so that records
// straddle the reads; every fifth ends in blanks, every seventh with a lone
// line feed.
TEST(Staging, RecordsAcrossManyReadsOfTheInput) {
  std::string input;
  std::string expected;
  const int records = 20000;
  for (int i = 0; i < records; ++i) {
    std::string record = "record " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 50), '.');
    expected += record + "\r\n";
    if (i % 5 == 0) record += "   ";
    input += record + (i % 7 == 0 ? "\n" : "\r\n");
  }
  Staged staged = stage(input);
  EXPECT_EQ(staged.count_line, "20000 total input records ");
  EXPECT_EQ(staged.scratch, expected);
}

TEST(Staging, AScratchFileFromAnEarlierRunIsReplaced) {
  for (const auto& [input, staged] : {std::pair<std::string, std::string>{"new\n", "new\r\n"}, {"", ""}}) {
    Workdir dir;
    dir.write("plimset.tmp", std::string(1000, 'z'));
    dir.write("input.inp", input);
    auto run = run_program(dir, PLIMSET_PATH, {"input.inp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.read("plimset.tmp"), staged);
  }
}

TEST(Staging, ALongLineIsStagedAsItsFirst132Characters) {
  Staged staged = stage(std::string(1 << 20, '7') + "\nnext\n");
  EXPECT_EQ(staged.count_line, "    2 total input records ");
  EXPECT_EQ(staged.scratch, std::string(132, '7') + "\r\nnext\r\n");
}

}  // namespace
