// strandic's staged copy: an unnamed file in TMPDIR that no run leaves
// behind, and a fault, not a normal end, when it cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

// Going through env sets TMPDIR for the child alone; the test process keeps its own, which Workdir
// relies on to place its directories.
testing_support::Run strandic_with_tmpdir(const Workdir& dir, const std::string& tmpdir) {
  return run_program(dir, "/usr/bin/env", {"TMPDIR=" + tmpdir, STRANDIC_PATH, "deck.inp"});
}

TEST(TemporaryFile, NoPlaceForItIsAFaultNamingThePlaceAndTheReason) {
  struct Case {
    const char* tmpdir;  // within the working directory
    const char* reason;
  };
  // The first name is never created; the second is written below as a regular file, so using it as
  // a directory fails for a different reason.
  const Case cases[] = {{"missing", "No such file or directory"}, {"a-file", "Not a directory"}};
  for (const Case& c : cases) {
    Workdir dir;
    dir.write("deck.inp", "$POINTS\n0.\n\n");
    dir.write("a-file", "");
    const std::string tmpdir = (dir.path() / c.tmpdir).string();
    auto run = strandic_with_tmpdir(dir, tmpdir);
    EXPECT_EQ(run.status, 2) << c.tmpdir;
    EXPECT_EQ(run.err, "strandic: Cannot create a temporary file in " + tmpdir + ": " + c.reason + "\r\n");
    EXPECT_EQ(crlf_lines(run.out).back(), " Unable to open temporary file");
    // The fault has to come before the output file is created, so a failed start leaves no empty
    // result.
    EXPECT_FALSE(dir.exists("a502.wgs")) << c.tmpdir;
  }
}

TEST(TemporaryFile, ItIsGoneAtTheEndOfEveryRun) {
  struct Case {
    const char* deck;
    int status;
  };
  // The second deck ends in a fault, so the check also covers a run that stops early.
  const Case cases[] = {{"$POINTS\n0.\n\n", 0}, {"$POINTS\nx\n", 2}, {"$POINTS\n1.\n\n301.      1.\n", 0}};
  for (const Case& c : cases) {
    Workdir dir;
    dir.write("deck.inp", c.deck);
    // The directory must exist beforehand, or the run would end in the fault tested above. It is
    // kept apart from the deck and the output, so that empty means no leftovers.
    fs::create_directory(dir.path() / "tmp");
    auto run = strandic_with_tmpdir(dir, (dir.path() / "tmp").string());
    EXPECT_EQ(run.status, c.status) << c.deck << run.err;
    EXPECT_TRUE(fs::is_empty(dir.path() / "tmp")) << c.deck;
  }
}

}  // namespace
