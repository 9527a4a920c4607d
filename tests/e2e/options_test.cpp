// "--help" and "--version" answered before any dialogue, and any other first
// argument that begins with "--" and names no file refused as a usage fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

struct Program {
  const char* path;
  const char* name;
  const char* argument;  // as the usage line names it
  std::vector<std::string> banner;
  std::vector<std::string> files;  // the files the help names
};

const Program programs[] = {
    {CORVEL_PATH, "corvel", "[DECK]",
     {"corvel - convert ond configuration to WGS", "Version 2.3 (2 December 2008)"},
     {"ond.wgs", "corvel.dbg", "corvel.tmp"}},
    {PLIMSET_PATH, "plimset", "[INPUT]",
     {"plimset - convert quorlin input to LaWGS", "Version 2.3 (2 December 2008)"}, {"qrl.wgs", "plimset.tmp"}},
    {STRANDIC_PATH, "strandic", "[INPUT]",
     {"strandic - A program to convert an a502 input file to wgs.", "Version 0.6 (2 Dec 2008)"}, {"a502.wgs"}},
};

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(Options, HelpAndVersionAnswerOnStandardOutputBeforeAnyDialogue) {
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    Workdir dir;
    // No keyboard at all: neither option may ask for anything.
    auto help = run_program(dir, p.path, {"--help"}, "", true);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    const auto lines = crlf_lines(help.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string("Usage: ") + p.name + " " + p.argument);
    for (const std::string& file : p.files) EXPECT_TRUE(contains(lines, file)) << file;
    for (const char* text : {"Exit status:", "  0  ", "  2  ", "--version", "./--NAME", "README.md"})
      EXPECT_TRUE(contains(lines, text)) << text;
    EXPECT_TRUE(contains(lines, std::string("man ") + p.name));
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;

    auto version = run_program(dir, p.path, {"--version"}, "", true);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    std::vector<std::string> expected = {std::string(p.name) + " (LaWGS converters) " PROJECT_VERSION_TEXT};
    expected.insert(expected.end(), p.banner.begin(), p.banner.end());
    EXPECT_EQ(crlf_lines(version.out), expected);

    // Nothing was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
  }
}

TEST(Options, AnyOtherDoubleDashArgumentThatNamesNoFileIsAUsageFault) {
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    Workdir dir;
    fs::create_directory(dir.path() / "--folder");
    for (const char* argument : {"--x", "--", "--Help", "--help=1", "--folder"}) {
      auto run = run_program(dir, p.path, {argument}, "", true);
      EXPECT_EQ(run.status, 2) << argument;
      EXPECT_EQ(run.out, "") << argument;
      EXPECT_EQ(run.err, std::string(p.name) + ": unknown option '" + argument + "'\r\n  " + p.name +
                             " --help tells what it takes\r\n");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

TEST(Options, AFileWhoseNameBeginsWithTwoDashesIsStillAnInput) {
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    Workdir dir;
    // A deck that every program takes: corvel finds no component in it,
    // plimset no group, strandic no keyword.
    dir.write("--help", "TITLE\r\n  0  0  0  0  0  0  0\r\n");
    dir.write("--deck", "TITLE\r\n  0  0  0  0  0  0  0\r\n");
    // "--help" is always the option; the file is given by another path.
    EXPECT_EQ(crlf_lines(run_program(dir, p.path, {"--help"}).out)[0].substr(0, 7), "Usage: ");
    for (const char* argument : {"./--help", "--deck"}) {
      auto run = run_program(dir, p.path, {argument}, "", true);
      EXPECT_EQ(run.status, 0) << argument << run.err;
      EXPECT_TRUE(contains(crlf_lines(run.out), "    2 total input records ")) << argument;
      EXPECT_TRUE(contains(crlf_lines(dir.read(p.files[0])), argument)) << argument;
    }
  }
}

}  // namespace
