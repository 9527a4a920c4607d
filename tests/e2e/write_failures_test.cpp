// Every file that cannot be written or read to its end is a fault naming the
// file and the system's reason, and no file is announced before it is known
// complete: runs at a file-size limit, on a full disk, and with the system's
// calls made to fail (by strace, where it can trace).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::Run;
using testing_support::Workdir;

// A deck of each program whose output is well above 16 KiB while the deck
// and everything else it writes stay below.
std::string quadrilateral_of_600_points() {
  std::string deck = "$QUADRILATERAL\n1.\n\n1.        1.        0.        0.        1.        0.\n"
                     "0.        0.        0.        1.        0.        0.\n60.\n";
  for (int r = 0; r < 10; ++r) deck += "0.25      0.5       0.75      1.        1.25      1.5\n";
  return deck + "10.\n0.1       0.2       0.3       0.4       0.5       0.6\n0.7       0.8       0.9       1.\n";
}

struct Program {
  const char* name;
  const char* path;
  std::string deck;
  const char* output;
  const char* announcement;  // the console line that names the output as made
};

std::vector<Program> programs() {
  const std::string examples = std::string(SOURCE_DIR) + "/examples/";
  return {
      {"corvel", CORVEL_PATH, read_file(examples + "corvel/complete.inp"), "ond.wgs",
       " File ond.wgs has been added to your directory."},
      {"plimset", PLIMSET_PATH, read_file(examples + "plimset/searshaack-body-wing.inp"), "qrl.wgs",
       " File qrl.wgs has been added to your directory."},
      {"strandic", STRANDIC_PATH, quadrilateral_of_600_points(), "a502.wgs",
       " File a502.wgs has been created. Normal termination."},
  };
}

bool announces(const Run& run, const Program& p) { return run.out.find(p.announcement) != std::string::npos; }

TEST(WriteFailures, AFileSizeLimitFailsTheWriteThatCrossesIt) {
  {
    Workdir probe;
    if (run_program(probe, "/bin/bash", {"-c", "ulimit -f 16"}).status != 0)
      GTEST_SKIP() << "bash cannot lower the file-size limit here";
  }
  for (const Program& p : programs()) {
    // An output of an earlier run, longer than the limit, is replaced as well.
    for (const bool earlier : {false, true}) {
      Workdir dir;
      dir.write("deck.inp", p.deck);
      if (earlier) dir.write(p.output, std::string(40000, 'z'));
      // bash counts the limit in blocks of 1024 bytes.
      auto run = run_program(dir, "/bin/bash", {"-c", "ulimit -f 16 && exec \"$@\"", "bash", p.path, "deck.inp"});
      EXPECT_EQ(run.status, 2) << p.name;
      EXPECT_EQ(run.err, std::string(p.name) + ": Cannot write " + p.output + ": File too large\r\n");
      EXPECT_FALSE(announces(run, p)) << p.name;
      EXPECT_EQ(fs::file_size(dir.path() / p.output), 16384u) << p.name;  // what fitted stays
    }
  }
}

TEST(WriteFailures, AFullDiskIsFoundBeforeTheOutputIsAnnounced) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const Program& p : programs()) {
    Workdir dir;
    dir.write("deck.inp", p.deck);
    fs::create_symlink("/dev/full", dir.path() / p.output);
    auto run = run_program(dir, p.path, {"deck.inp"});
    EXPECT_EQ(run.status, 2) << p.name;
    EXPECT_EQ(run.err, std::string(p.name) + ": Cannot write " + p.output + ": No space left on device\r\n");
    EXPECT_FALSE(announces(run, p)) << p.name;
  }
}

// strace makes one kind of call on one file fail with EIO; the traced
// program's leak check, which cannot run under a tracer, is left out.
bool strace_works() {
  Workdir probe;
  return run_program(probe, "/bin/sh", {"-c", "strace -qq -o /dev/null true"}).status == 0;
}

Run with_eio(const Workdir& dir, const std::string& call, const std::string& when, const std::string& file,
             const Program& p) {
  const std::string path = (dir.path() / file).string();
  return run_program(dir, "/usr/bin/env",
                     {"ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-o", "/dev/null", "-P", path,
                      "-e", "trace=" + call, "-e", "inject=" + call + ":error=EIO" + when, p.path, "deck.inp"});
}

TEST(WriteFailures, AScratchFileThatFailsToCloseIsAWriteFault) {
  if (!strace_works()) GTEST_SKIP() << "strace cannot trace here";
  for (const Program& p : programs()) {
    const std::string scratch = std::string(p.name) + ".tmp";
    if (scratch == "strandic.tmp") continue;  // strandic's scratch file has no name
    Workdir dir;
    dir.write("deck.inp", p.deck);
    auto run = with_eio(dir, "close", "", scratch, p);
    EXPECT_EQ(run.status, 2) << p.name;
    EXPECT_EQ(run.err, std::string(p.name) + ": Cannot write " + scratch + ": Input/output error\r\n");
  }
}

TEST(WriteFailures, AReadErrorAfterAShortReadGivesTheSystemsReason) {
  if (!strace_works()) GTEST_SKIP() << "strace cannot trace here";
  for (const Program& p : programs()) {
    Workdir dir;
    dir.write("deck.inp", p.deck);
    // The first read returns the whole deck, short of the block asked for.
    auto run = with_eio(dir, "read", ":when=2", "deck.inp", p);
    EXPECT_EQ(run.status, 2) << p.name;
    EXPECT_EQ(run.err, std::string(p.name) + ": Cannot read deck.inp: Input/output error\r\n");
  }
}

}  // namespace
