// Every fault that can end a plimset run, with its report on standard error.
// The group faults never end a run (they are warnings, tested apart), and
// plimset reads no number through a field, so the faults left are those of
// the opening and of the files: the keyboard input ending at the prompt, and a
// file that cannot be created, read or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

const std::string deck = "&body /\n&wing /\n";

struct Case {
  const char* what;
  std::function<void(const Workdir&)> prepare;
  std::vector<std::string> args;
  std::string keys;
  bool keyboard_closed;
  std::string report;       // all of standard error
  std::string last_console;  // the last console line before the fault
  std::vector<std::string> left;  // files the run leaves behind
};

TEST(PlimsetFaults, EachEndsTheRunWithItsReportAndStatusTwo) {
  auto with_deck = [](const Workdir& dir) { dir.write("deck.inp", deck); };
  const Case cases[] = {
      {"the keyboard input ends at the prompt", [](const Workdir&) {}, {}, "", false,
       "plimset: End of file\r\n  at standard input: no answer to the prompt\r\n",
       " Enter the name of the Quorlin input file: ", {}},
      {"the keyboard is closed", [](const Workdir&) {}, {"missing.inp"}, "", true,
       "plimset: cannot open missing.inp: No such file or directory\r\n"
       "plimset: End of file\r\n  at standard input: no answer to the prompt\r\n",
       " Enter the name of the Quorlin input file: ", {}},
      {"the keyboard input ends after a name that does not open", [](const Workdir&) {}, {}, "missing\n", false,
       "plimset: cannot open missing, missing.inp, missing.nml: No such file or directory\r\n"
       "plimset: End of file\r\n  at standard input: no answer to the prompt\r\n",
       " Enter the name of the Quorlin input file: ", {}},
      {"the scratch file cannot be created",
       [&](const Workdir& dir) {
         with_deck(dir);
         fs::create_directory(dir.path() / "plimset.tmp");
       },
       {"deck.inp"}, "", false, "plimset: Cannot create plimset.tmp: Is a directory\r\n", " Reading from deck.inp", {}},
      {"the output file cannot be created",
       [&](const Workdir& dir) {
         with_deck(dir);
         fs::create_directory(dir.path() / "qrl.wgs");
       },
       {"deck.inp"}, "", false, "plimset: Cannot create qrl.wgs: Is a directory\r\n",
       "    2 total input records ", {"plimset.tmp"}},
      {"the scratch file cannot be written",
       [&](const Workdir& dir) {
         with_deck(dir);
         fs::create_symlink("/dev/full", dir.path() / "plimset.tmp");
       },
       {"deck.inp"}, "", false, "plimset: Cannot write plimset.tmp: No space left on device\r\n",
       "    2 total input records ", {}},
      {"the output file cannot be written",
       [&](const Workdir& dir) {
         with_deck(dir);
         fs::create_symlink("/dev/full", dir.path() / "qrl.wgs");
       },
       {"deck.inp"}, "", false, "plimset: Cannot write qrl.wgs: No space left on device\r\n",
       " Looking for WINGs ...", {"plimset.tmp"}},
      {"the input cannot be read", [](const Workdir&) {}, {"/proc/self/mem"}, "", false,
       "plimset: Cannot read /proc/self/mem: Input/output error\r\n", " Reading from /proc/self/mem", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.args == std::vector<std::string>{"/proc/self/mem"} && !fs::exists("/proc/self/mem")) continue;
    if (!fs::exists("/dev/full") && c.report.find("No space") != std::string::npos) continue;
    Workdir dir;
    c.prepare(dir);
    auto run = run_program(dir, PLIMSET_PATH, c.args, c.keys, c.keyboard_closed);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.report);
    auto console = crlf_lines(run.out);
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.back(), c.last_console);
    // What was written before the fault stays; no output file is made.
    for (const std::string& file : c.left) {
      EXPECT_TRUE(dir.exists(file)) << file;
      if (file == "plimset.tmp") {
        EXPECT_EQ(dir.read(file), "&body /\r\n&wing /\r\n");
      }
    }
    EXPECT_FALSE(fs::is_regular_file(dir.path() / "qrl.wgs"));
  }
}

}  // namespace
