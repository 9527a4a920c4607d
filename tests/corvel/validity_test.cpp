// The control card refused before any data card is read: one console line,
// a normal stop, and the files as the opening left them.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

// The 24 control integers in card order.
enum Field { j0, j1, j2, j3, j4, j5, j6, nwaf, nwafor, nfus, nradx1, nforx1, nradx2, nforx2, nradx3, nforx3,
             // `fields` stands last and so equals the number of names before it, 24. A new name
             // must go in front of it, at the place its integer has on the card, because the
             // values serve as array indexes.
             nradx4, nforx4, np, npodor, nf, nfinor, ncan, ncanor, fields };

// Writes a control card from the named values alone; every other integer is 0. control({{j2, -2}})
// gives two fields of "  0", then " -2", then 21 more zeros, 72 columns in all. A name given twice
// keeps its last value.
std::string control(std::initializer_list<std::pair<Field, int>> values) {
  // The empty braces set all 24 integers to zero, which stands for a component that is absent.
  int card[fields] = {};
  for (auto [field, value] : values) card[field] = value;
  std::string text;
  char buffer[8];
  for (int value : card) {
    // The width of 3 is a minimum, not a limit: a value of four characters would push all later
    // fields out of their columns. The widest used here, -12, just fits.
    std::snprintf(buffer, sizeof buffer, "%3d", value);
    text += buffer;
  }
  return text;
}

// A control card and the one console line that must refuse it, leading blank included.
struct Case {
  std::string control;
  std::string message;
};

// Where a card breaks several rules, the message shows which test comes first. Pairs of cases mark
// the limits: 20 wing sections get as far as the NWAFOR test while 21 do not, and 25 + 25 + 25 +
// 26 = 101 fuselage stations are too many. With 0 stations in segment 1 and 40 in segment 2 both
// are out of range, and segment 1 is the one named.
TEST(CorvelValidity, EveryRefusalIsOneLineAndANormalStop) {
  // Present components with counts that pass, for the later tests.
  const Case cases[] = {
      {control({{j0, 2}, {j6, 5}}), " Invalid j0"},  // the first failing test wins
      {control({{j1, 2}}), " Invalid j1"},
      {control({{j2, -2}}), " Invalid j2"},
      {control({{j3, -1}}), " Invalid j3"},
      {control({{j4, 2}}), " Invalid j4"},
      {control({{j5, -1}}), " Invalid j5"},
      {control({{j6, 2}}), " Invalid j6"},
      {control({{nwaf, 3}}), " j1=0 and nwaf !=0 is inconsistent"},
      {control({{j1, 1}, {nwaf, 1}, {nwafor, 5}}), " Invalid NWAF"},
      {control({{j1, 1}, {nwaf, 21}, {nwafor, 5}}), " Invalid NWAF"},
      {control({{j1, -1}, {nwaf, 2}, {nwafor, -5}}), " Invalid NWAFOR"},
      {control({{j1, 1}, {nwaf, 20}, {nwafor, 31}}), " Invalid NWAFOR"},
      {control({{nfus, 1}}), " j2=0 and nfus !=0 is inconsistent"},
      {control({{j2, 1}, {nfus, 5}}), " Invalid NFUS"},
      {control({{j2, -1}, {nfus, 0}}), " Invalid NFUS"},
      // Segment 3 of 3 has too few points; its total of stations is also too
      // high, but the earlier test wins.
      {control({{j2, -1}, {nfus, 3}, {nradx1, 3}, {nforx1, 40}, {nradx2, 50}, {nforx2, 40}, {nradx3, 2}, {nforx3, 40}}),
       " Invalid NRADX"},
      {control({{j2, -1}, {nfus, 1}, {nradx1, 51}, {nforx1, 5}}), " Invalid NRADX"},
      {control({{j2, -1}, {nfus, 4}, {nradx1, 5}, {nforx1, 25}, {nradx2, 5}, {nforx2, 25}, {nradx3, 5}, {nforx3, 25},
                {nradx4, 5}, {nforx4, 26}}),
       " Too many fuselage points."},
      {control({{j2, 1}, {j6, 1}, {nfus, 1}, {nradx1, 5}, {nforx1, 5}}), " j2 and j6 cannot both be 1"},
      {control({{np, 1}}), " j3=0 and np !=0 is inconsistent"},
      {control({{npodor, 5}}), " j3=0 and npodor !=0 is inconsistent"},
      {control({{j3, 1}, {np, 10}, {npodor, 5}}), " Invalid NP"},
      {control({{j3, 1}, {np, 1}, {npodor, 3}}), " Invalid NPODOR"},
      {control({{nf, -1}}), " j4=0 and nf !=0 is inconsistent"},
      {control({{nfinor, 3}}), " j4=0 and nfinor !=0 is inconsistent"},
      {control({{j4, 1}, {nf, 7}, {nfinor, 3}}), " Invalid NF"},
      {control({{j4, 1}, {nf, -7}, {nfinor, 3}}), " Invalid NF"},
      {control({{j4, 1}, {nf, 0}, {nfinor, 3}}), " Invalid NF"},
      {control({{j4, 1}, {nf, -6}, {nfinor, 11}}), " Invalid NFINOR"},
      {control({{ncan, 1}}), " j5=0 and ncan !=0 is inconsistent"},
      {control({{ncanor, 3}}), " j5=0 and ncanor !=0 is inconsistent"},
      {control({{j5, 1}, {ncan, 0}, {ncanor, 3}}), " Invalid NCAN"},
      {control({{j5, 1}, {ncan, -3}, {ncanor, 3}}), " Invalid NCAN"},
      {control({{j5, 1}, {ncan, 1}, {ncanor, -2}}), " Invalid NCANOR"},
      {control({{j5, 1}, {ncan, 1}, {ncanor, 11}}), " Invalid NCANOR"},
      // Beyond what the store holds, though the tests above let it through.
      {control({{j2, -1}, {nfus, 2}, {nradx1, 50}, {nforx1, 30}, {nradx2, 3}, {nforx2, 31}}),
       " Fuselage segment 2 holds at most 30 stations; nforx =  31"},
      {control({{j2, -1}, {nfus, 2}, {nradx1, 5}, {nforx1, 0}, {nradx2, 5}, {nforx2, 40}}),
       " Fuselage segment 1 needs at least 1 station; nforx =   0"},
      {control({{j2, 1}, {nfus, 1}, {nradx1, 5}, {nforx1, -12}}),
       " Fuselage segment 1 needs at least 1 station; nforx = -12"},
      {control({{j2, 1}, {j6, -1}, {nfus, 2}, {nradx1, 30}, {nforx1, 5}, {nradx2, 31}, {nforx2, 5}}),
       " Fuselage segment 2 holds at most 30 points per section; nradx =  31"},
  };
  // Each card is tried in a directory of its own, so no output of an earlier refusal can satisfy
  // the checks on the files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Workdir dir;
    // Data cards follow, so that a refusal is seen to read none of them.
    dir.write("deck.inp", "REFUSED\n" + c.control + "\n     1.     2.     3.\n");
    auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
    // A refusal ends with status 0 and a silent standard error, unlike a malformed field, which
    // ends with status 2. The message on the console is the only sign of it.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    auto console = crlf_lines(run.out);
    // Two banner lines, the count of records, the line announcing the configuration, the title and
    // the refusal make six. The check is an assertion because the two below index into the lines.
    ASSERT_EQ(console.size(), 6u);
    // The title is padded to 80 columns behind one leading blank: 7 letters and 73 blanks.
    EXPECT_EQ(console[4], " REFUSED" + std::string(73, ' '));
    EXPECT_EQ(console[5], c.message);
    // Compared as a whole, so that neither the title nor any component may have reached the file.
    EXPECT_EQ(dir.read("ond.wgs"), " Created by corvel from: deck.inp\r\n");
    // The title is echoed here before the control card is judged, so it stands even in a refused
    // run.
    EXPECT_EQ(dir.read("corvel.dbg"), " Created by corvel from: deck.inp\r\n REFUSED" + std::string(73, ' ') + "\r\n");
  }
}

}  // namespace
