// A file name is text wherever a line echoes it: its control characters are
// written as '?', so that a name can neither end a line nor add a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

const std::string harmless = "TITLE\r\n  0  0  0  0  0  0  0\r\n";

struct Name {
  std::string file;     // as the file system holds it
  std::string written;  // as the lines echo it
};

const std::vector<Name> names = {
    {"x\n'INJECTED'\n 99 1 1 0   0 0 0   0 0 0   1 1 1 0\n1 2 3",
     "x?'INJECTED'? 99 1 1 0   0 0 0   0 0 0   1 1 1 0?1 2 3"},
    {"tab\tcr\rbell\a", "tab?cr?bell?"},
    {"esc\x1b[2Jdel\x7f", "esc?[2Jdel?"},
    {"plain caf\xc3\xa9 ~!.inp", "plain caf\xc3\xa9 ~!.inp"},  // written exactly as it stands
};

TEST(FileNames, TitleLinesHoldTheNameAsText) {
  for (const Name& n : names) {
    Workdir dir;
    dir.write(n.file, harmless);
    auto corvel = run_program(dir, CORVEL_PATH, {n.file});
    EXPECT_EQ(corvel.status, 0) << n.written << corvel.err;
    EXPECT_EQ(dir.read("ond.wgs"), " Created by corvel from: " + n.written + "\r\n");
    EXPECT_EQ(crlf_lines(dir.read("corvel.dbg"))[0], " Created by corvel from: " + n.written);

    auto plimset = run_program(dir, PLIMSET_PATH, {n.file});
    EXPECT_EQ(plimset.status, 0) << n.written << plimset.err;
    EXPECT_EQ(crlf_lines(plimset.out)[2], " Reading from " + n.written);
    const auto qrl = crlf_lines(dir.read("qrl.wgs"));
    ASSERT_EQ(qrl.size(), 1u) << n.written;
    EXPECT_EQ(qrl[0].substr(0, qrl[0].size() - 19), " Created by plimset from " + n.written);

    auto strandic = run_program(dir, STRANDIC_PATH, {n.file});
    EXPECT_EQ(strandic.status, 0) << n.written << strandic.err;
    EXPECT_EQ(crlf_lines(strandic.out)[2], " Reading from " + n.written + std::string(132 - n.written.size(), ' '));
    const auto a502 = crlf_lines(dir.read("a502.wgs"));
    ASSERT_EQ(a502.size(), 1u) << n.written;
    EXPECT_EQ(a502[0].substr(0, a502[0].size() - 27), " Conversion of file " + n.written);
  }
}

TEST(FileNames, ReportsOnStandardErrorHoldTheNameAsText) {
  for (const Name& n : names) {
    Workdir dir;
    dir.write(n.file, "TITLE\nx\n");
    auto run = run_program(dir, CORVEL_PATH, {n.file});
    EXPECT_EQ(run.status, 2) << n.written;
    EXPECT_EQ(run.err,
              "corvel: Bad value during integer read\r\n  at " + n.written + ", record 2, columns 1-1: \"x\"\r\n");
    // A name that does not open, then a blank answer at the prompt.
    run = run_program(dir, STRANDIC_PATH, {"missing " + n.file}, "\n");
    EXPECT_EQ(run.status, 0) << n.written;
    EXPECT_EQ(run.err, "strandic: cannot open missing " + n.written + ": No such file or directory\r\n");
  }
}

}  // namespace
