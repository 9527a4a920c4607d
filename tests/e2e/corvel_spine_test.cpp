// corvel from its banner through the control card to its closing lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

TEST(CorvelSpine, ADeckWithNoComponent) {
  Workdir dir;
  dir.write("empty.inp", "NO COMPONENT AT ALL\n  0  0  0  0  0  0  0  0  0  0\n");
  auto run = run_program(dir, CORVEL_PATH, {"empty.inp"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string title = "NO COMPONENT AT ALL" + std::string(61, ' ');
  auto console = crlf_lines(run.out);
  ASSERT_GE(console.size(), 5u);
  EXPECT_EQ(console[3], " Computing configuration: ");
  EXPECT_EQ(console[4], " " + title);
  EXPECT_EQ(console[console.size() - 2], " File ond.wgs has been added to your directory.");
  EXPECT_EQ(console.back(), " corvel has terminated successfully.");
  EXPECT_EQ(dir.read("ond.wgs"), " Created by corvel from: empty.inp\r\n");
  auto listing = crlf_lines(dir.read("corvel.dbg"));
  ASSERT_GE(listing.size(), 2u);
  EXPECT_EQ(listing[0], " Created by corvel from: empty.inp");
  EXPECT_EQ(listing[1], " " + title);
  EXPECT_TRUE(dir.exists("corvel.tmp"));
}

TEST(CorvelSpine, ADeckCutShortOrMalformedEndsTheRun) {
  struct Case {
    std::string deck;
    std::string err;
  };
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
    EXPECT_EQ(crlf_lines(dir.read("ond.wgs")).size(), 1u);  // the title line stays
  }
}

}  // namespace
