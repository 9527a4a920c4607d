// What the real executables do when their surroundings fail them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::run_program_in;
using testing_support::Workdir;

// A directory where no file can be created: a read-only one for an ordinary
// user; for root, who may write anywhere, sysfs, which refuses new files.
fs::path unwritable(const Workdir& dir) {
  if (::geteuid() != 0) {
    fs::path d = dir.path() / "readonly";
    fs::create_directory(d);
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
    return d;
  }
  return "/sys";
}

TEST(Robustness, AWorkingDirectoryWhereNothingCanBeCreated) {
  Workdir dir;
  const std::string deck = (dir.path() / "deck.inp").string();
  dir.write("deck.inp", "TITLE\n  0  0  0  0  0  0  0\n");
  const fs::path cwd = unwritable(dir);

  auto run = run_program_in(cwd, dir, CORVEL_PATH, {deck});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "corvel: Cannot create ond.wgs: Permission denied\r\n");

  run = run_program_in(cwd, dir, PLIMSET_PATH, {deck});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plimset: Cannot create plimset.tmp: Permission denied\r\n");

  // strandic stages into a temporary file elsewhere, then fails on its
  // output, saying so on the console as well.
  run = run_program_in(cwd, dir, STRANDIC_PATH, {deck});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "strandic: Cannot create a502.wgs: Permission denied\r\n");
  EXPECT_EQ(crlf_lines(run.out).back(), " Unable to open a502.wgs for output");
  if (::geteuid() != 0) fs::permissions(cwd, fs::perms::owner_all);
}

TEST(Robustness, AConsoleThatCannotBeWrittenIsAWriteFault) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Workdir dir;
  dir.write("deck.inp", "TITLE\n  0  0  0  0  0  0  0\n");
  const std::string command = "cd '" + dir.path().string() + "' && '" CORVEL_PATH "' deck.inp > /dev/full 2> err.txt";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2);
  EXPECT_EQ(dir.read("err.txt"), "corvel: Cannot write standard output: No space left on device\r\n");
}

TEST(Robustness, BinaryBytesAndAMegabyteLine) {
  const std::string binary("\x00\x01\x7f\xff title\n\xff\xfe\x80\x00 card\n\x1b[2J\r\x80", 28);
  const std::string huge_title = std::string(1 << 20, 'T') + "\n  0  0  0  0  0  0  0\n";
  {
    Workdir dir;
    dir.write("deck.inp", binary);
    auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "corvel: Bad value during integer read\r\n  at deck.inp, record 2, columns 1-3: \"\xff\xfe\x80\"\r\n");
  }
  {
    Workdir dir;
    dir.write("deck.inp", huge_title);
    auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(crlf_lines(dir.read("corvel.dbg"))[1], " " + std::string(80, 'T'));
  }
  // Neither a namelist group nor an A502 keyword: a title line and a normal end.
  for (const char* program : {PLIMSET_PATH, STRANDIC_PATH}) {
    for (const std::string& input : {binary, huge_title}) {
      Workdir dir;
      dir.write("input.inp", input);
      auto run = run_program(dir, program, {"input.inp"});
      EXPECT_EQ(run.status, 0) << program << run.err;
      EXPECT_EQ(run.err, "");
      const std::string output = dir.exists("qrl.wgs") ? dir.read("qrl.wgs") : dir.read("a502.wgs");
      EXPECT_EQ(crlf_lines(output).size(), 1u) << program;
    }
  }
}

}  // namespace
