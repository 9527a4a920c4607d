// corvel from its banner through every phase to its closing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

// With no component every phase still announces itself, so the complete console fixes the order of
// the phases. A phase added, dropped or moved changes this list.
TEST(CorvelSpine, ADeckWithNoComponent) {
  Workdir dir;
  // Only 10 of the 24 integers are given; the columns beyond the end of the card count as blank
  // fields.
  dir.write("empty.inp", "NO COMPONENT AT ALL\n  0  0  0  0  0  0  0  0  0  0\n");
  auto run = run_program(dir, CORVEL_PATH, {"empty.inp"});
  EXPECT_EQ(run.status, 0) << run.err;
  // 19 characters and 61 blanks make the 80 columns of a title.
  const std::string title = "NO COMPONENT AT ALL" + std::string(61, ' ');
  // Kept apart because the same seven lines must appear on the console and again at the end of the
  // listing.
  const std::vector<std::string> counts = {
      "           0  wing panels",   "           0  fuselage panels", "           0  pod panels",
      "           0  fin panels",    "           0  canard panels",   "           0  total panels",
      " Panels have been counted",
  };
  std::vector<std::string> console = {
      " corvel - convert ond configuration to WGS",
      " Version 2.3 (2 December 2008)",
      "    2 total input records ",
      " Computing configuration: ",
      " " + title,
      " Valid data.",
      " Begin subroutine ReadConfigurationData",
      " Configuration Data has been read",
      " Begin subroutine TransformConfigurationData",
      " Configuration Data has been transformed",
      " Begin subroutine ComputeConfigurationBounds",
      " Configuration Bounds have been computed",
      " Begin subroutine DumpConfigurationData",
      " Configuration Data has been dumped",
      " Begin subroutine CountPanels",
  };
  // The counts belong directly behind the line that opens CountPanels, the last one in the list so
  // far.
  console.insert(console.end(), counts.begin(), counts.end());
  // No component, so no writer has a line to say.
  console.push_back(" File ond.wgs has been added to your directory.");
  console.push_back(" corvel has terminated successfully.");
  EXPECT_EQ(crlf_lines(run.out), console);
  EXPECT_EQ(dir.read("ond.wgs"), " Created by corvel from: empty.inp\r\n");
  // The short control card reads as all zeros.
  std::vector<std::string> listing = {
      " Created by corvel from: empty.inp",
      " " + title,
      "    0    0    0    0    0    0    0",
      "           0           0",
      "           0",
      "           0           0           0           0",
      "           0           0           0           0",
      "           0           0",
      "           0           0",
      "           0           0",
  };
  // The dump of the data comes first and the counts follow it, in the order in which the two
  // phases run.
  listing.insert(listing.end(), counts.begin(), counts.end());
  EXPECT_EQ(crlf_lines(dir.read("corvel.dbg")), listing);
  // The temporary file is still there after a normal end; its content is not looked at here.
  EXPECT_TRUE(dir.exists("corvel.tmp"));
}

// These faults strike in the first two cards, before any component is known. An input with no
// record has its own wording, since there is no last record to name.
TEST(CorvelSpine, ADeckCutShortOrMalformedEndsTheRun) {
  struct Case {
    std::string deck;
    std::string err;
  };
  // In the last deck the letter is in the third field of 3 columns, hence columns 7 to 9, and the
  // field is quoted with its blanks.
  const Case cases[] = {
      {"", "corvel: End of file\r\n  at deck.inp: the input holds no record, while reading the title card\r\n"},
      {"TITLE\n", "corvel: End of file\r\n  at deck.inp: the input ends after record 1, while reading the control card\r\n"},
      {"TITLE\n  0  0  x\n", "corvel: Bad value during integer read\r\n  at deck.inp, record 2, columns 7-9: \"  x\"\r\n"},
  };
  for (const Case& c : cases) {
    Workdir dir;
    dir.write("deck.inp", c.deck);
    auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    // Even the empty deck leaves one line, so the opening is written before the title card is
    // asked for.
    EXPECT_EQ(crlf_lines(dir.read("ond.wgs")).size(), 1u);  // the title line stays
  }
}

}  // namespace
