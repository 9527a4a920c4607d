// A deck that ends early or holds a malformed field ends the run with the
// fault's name and where it happened, status 2; what was written stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

// Every kind of group but the arbitrary sections: a skipped card, a wing of
// 2 sections of 12 stations (groups of two cards), one circular segment with
// axis heights, one pod, a fin with its own tip and a canard with its own
// lower surface. The comment after each card is its record number.
const std::vector<std::string> full_deck = {
    "EVERY KIND OF GROUP",                                                       // 1
    "  1  1 -1  1  1  1  0  2 12  1  5  4  0  0  0  0  0  0  1  4 -1  3  1 -3",  // 2
    "SKIPPED",                                                                   // 3
    "     0.    10.    20.    30.    40.    50.    60.    70.    80.    90.",   // 4
    "    95.   100.",                                                            // 5
    "     1.     0.     0.     3.",                                              // 6
    "     2.     2.     0.     1.",                                              // 7
    "     0.     0.     0.     0.     0.     0.     0.     0.     0.     0.",   // 8
    "     0.     0.",                                                            // 9
    "     0.     0.     0.     0.     0.     0.     0.     0.     0.     0.",   // 10
    "     0.     0.",                                                            // 11
    "     0.     1.     2.     3.     4.     4.     4.     3.     2.     1.",   // 12
    "    0.5     0.",                                                            // 13
    "     0.     1.     2.     3.     4.     4.     4.     3.     2.     1.",   // 14
    "    0.5     0.",                                                            // 15
    "     0.     1.     2.     3.",                                              // 16
    "     0.     0.     0.     0.",                                              // 17
    "     0.     1.     1.     0.",                                              // 18
    "     1.     1.     0.",                                                     // 19
    "     0.     1.     2.     3.",                                              // 20
    "     0.    0.2    0.2     0.",                                              // 21
    "     3.     0.     0.     1.     4.     0.     1.     1.",                  // 22
    "     0.    50.   100.",                                                     // 23
    "     0.     5.     0.",                                                     // 24
    "     0.     4.     0.",                                                     // 25
    "     0.    0.5     0.     1.     0.    1.5     0.     1.",                  // 26
    "     0.    50.   100.",                                                     // 27
    "     0.     4.     0.",                                                     // 28
    "     0.     3.     0.",                                                     // 29
};

// Arbitrary sections of 12 points: each y or z group takes two cards.
const std::vector<std::string> sections_deck = {
    "ARBITRARY SECTIONS",                                                        // 1
    "  0  0  1  0  0  0 -1  0  0  1 12  2  0  0  0  0  0  0  0  0  0  0  0  0",  // 2
    "     0.     1.",                                                            // 3
    "     0.     1.     2.     3.     4.     5.     6.     7.     8.     9.",   // 4
    "    10.    11.",                                                            // 5
    "     0.     1.     2.     3.     4.     5.     6.     7.     8.     9.",   // 6
    "    10.    11.",                                                            // 7
    "     0.     1.     2.     3.     4.     5.     6.     7.     8.     9.",   // 8
    "    10.    11.",                                                            // 9
    "     0.     1.     2.     3.     4.     5.     6.     7.     8.     9.",   // 10
    "    10.    11.",                                                            // 11
};

// Joins the leading cards of a deck into the text of an input file, one newline after each. The
// count is held to the size of the deck, so a larger one gives the whole deck. first(full_deck, 2)
// keeps the title and the control card, and the next read finds the end of the input.
std::string first(const std::vector<std::string>& deck, std::size_t records) {
  std::string text;
  for (std::size_t i = 0; i < records && i < deck.size(); ++i) text += deck[i] + "\n";
  return text;
}

// One deck with the fault expected of it. `where` is the complete second line of the message, its
// two leading blanks included, and it also labels the case when a check fails.
struct Case {
  std::string deck;
  std::string fault;
  std::string where;
};

// Each case runs the real program on a deck of its own and compares the whole of standard error.
// The two malformed decks are given at full length, so a field and not the end of the input stops
// them. The cuts follow the order of the cards, which shows that each group is named as it is
// reached.
TEST(CorvelFaults, NameTheFaultAndWhereItHappened) {
  // Builds a case for a deck cut after `records` cards. The same number goes into the expected
  // text, so it must not exceed the size of the deck: first() would then keep fewer cards than the
  // message claims. Cut after card 4, full_deck still has 10 of its 12 chordwise stations, and the
  // fault arises at the second card of that group.
  auto cut = [](const std::vector<std::string>& deck, std::size_t records, const std::string& reading) {
    return Case{first(deck, records), "End of file",
                "  at deck.inp: the input ends after record " + std::to_string(records) + ", while reading " + reading};
  };
  // The decks are counted from 0 and the records from 1, so index 19 is record 20. Its fields are
  // 7 columns wide: the third covers columns 15 to 21, and the bad number is padded to that width
  // to keep the fourth in place.
  std::vector<std::string> bad_real = full_deck;
  bad_real[19] = "     0.     1.  1.2.3     3.";
  // Offset 39 is column 40, the start of the 14th field of 3 columns. The replacement is 3
  // characters long as well, so the fields behind it do not move. The deck has one fuselage
  // segment, yet a bad count for segment 2 must still be refused, for the control card is read as
  // a whole.
  std::vector<std::string> bad_integer = full_deck;
  bad_integer[1].replace(39, 3, " 1O");  // nforx of segment 2, a letter O for a zero
  // A cut falls either between two groups or inside a group of two cards. In sections_deck, 4
  // records leave the y of station 1 with 10 of 12 values, and 6 records do the same to its z.
  // Both must name the group that was begun, not the one after it.
  const Case cases[] = {
      {first(bad_real, 29), "Bad value during floating point read",
       "  at deck.inp, record 20, columns 15-21: \"  1.2.3\""},
      {first(bad_integer, 29), "Bad value during integer read", "  at deck.inp, record 2, columns 40-42: \" 1O\""},
      cut(full_deck, 2, "the skipped card"),
      cut(full_deck, 4, "the chordwise stations of the wing"),
      cut(full_deck, 6, "the origin and chord of wing section 2"),
      cut(full_deck, 10, "the camber of wing section 2"),
      cut(full_deck, 14, "the half-thicknesses of wing section 2"),
      cut(full_deck, 15, "the stations of fuselage segment 1"),
      cut(full_deck, 16, "the axis heights of fuselage segment 1"),
      cut(full_deck, 17, "the areas of fuselage segment 1"),
      cut(full_deck, 18, "the origin of pod 1"),
      cut(full_deck, 19, "the stations of pod 1"),
      cut(full_deck, 20, "the radii of pod 1"),
      cut(full_deck, 21, "the root and tip origins of fin 1"),
      cut(full_deck, 22, "the chordwise stations of fin 1"),
      cut(full_deck, 23, "the root half-thicknesses of fin 1"),
      cut(full_deck, 24, "the tip half-thicknesses of fin 1"),
      cut(full_deck, 25, "the root and tip origins of canard 1"),
      cut(full_deck, 26, "the chordwise stations of canard 1"),
      cut(full_deck, 27, "the upper half-thicknesses of canard 1"),
      cut(full_deck, 28, "the lower half-thicknesses of canard 1"),
      cut(sections_deck, 2, "the stations of fuselage segment 1"),
      cut(sections_deck, 4, "the y of the points at station 1 of fuselage segment 1"),
      cut(sections_deck, 6, "the z of the points at station 1 of fuselage segment 1"),
  };
  // The cases do not depend on each other; a failed check is noted and the next deck still runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A new directory for every deck, so the output files counted below can only come from this
    // run.
    Workdir dir;
    dir.write("deck.inp", c.deck);
    auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
    EXPECT_EQ(run.status, 2);
    // The text must match to the last byte: the program name and the fault on one line, the place
    // on the next, both ended by a carriage return and a line feed. Anything more on standard
    // error fails the case.
    EXPECT_EQ(run.err, "corvel: " + c.fault + "\r\n" + c.where + "\r\n");
    // Nothing beyond the opening and the title card reached the files.
    EXPECT_EQ(crlf_lines(dir.read("ond.wgs")).size(), 1u);
    // The listing has one line more than ond.wgs because the title card is echoed to it. This
    // holds for the fault in record 2 too, since the title has been read and echoed by then.
    EXPECT_EQ(crlf_lines(dir.read("corvel.dbg")).size(), 2u);
  }
}

// The whole deck converts: the cuts above fall inside a deck that is sound.
TEST(CorvelFaults, TheDecksCutAboveAreSoundWhole) {
  // Without this check a mistake in a deck could make a cut fail for a reason other than the
  // missing card.
  for (const auto* deck : {&full_deck, &sections_deck}) {
    Workdir dir;
    dir.write("deck.inp", first(*deck, deck->size()));
    auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Status 0 alone would not do: a refused control card also ends with it. Only the closing line
    // shows that the conversion went through to its end.
    EXPECT_EQ(crlf_lines(run.out).back(), " corvel has terminated successfully.");
  }
}

}  // namespace
