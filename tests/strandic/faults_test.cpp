// The run-ending faults of strandic, each reported on standard error as the
// fault's name and where it happened, and its orderly refusals on the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/strandic/a502_run.h"

namespace {

// Joins the first count records with CR LF, so that one list of records gives both the whole deck
// and every shortened one. A count beyond the list just takes all of it.
std::string deck_of(const std::vector<std::string>& records, std::size_t count) {
  std::string deck;
  for (std::size_t i = 0; i < count && i < records.size(); ++i) deck += records[i] + "\r\n";
  return deck;
}

// A card of 10-column fields, and a name from column 71.
std::string card(const std::vector<std::string>& fields, const std::string& name = "") {
  // Each field is padded to 10 columns, so none may be longer, and with a name the fields may fill
  // at most 70 columns; otherwise the unsigned differences wrap. For example, card({"301.", "1."},
  // "wing") gives 20 columns of fields, 50 blanks, then the name.
  std::string text;
  for (const std::string& f : fields) text += f + std::string(10 - f.size(), ' ');
  if (!name.empty()) text += std::string(70 - text.size(), ' ') + name;
  return text + "\n";
}

// The title as convert returns it, with the stamp already masked by 15 marks. It holds the file
// name, so the decks compared with it must be saved as deck.inp.
const std::string title_only = " Conversion of file deck.inp to WGS     ###############\r\n";

// Checks the whole of standard error, so the record number, the column range and the quoted text
// must all agree with the deck. Comment records starting with "=" count as records too: in the
// fourth case the bad number is in record 5 because of two such lines.
TEST(Faults, ABadFieldIsReportedAtItsRecordColumnsAndText) {
  struct Case {
    const char* why;
    std::string deck;
    std::string err;
  };
  const std::string bad_real = "strandic: Bad value during floating point read\r\n";
  // The quoted text has two widths. Where the field is read from the card, a short record is
  // filled with blanks to the full 10 columns, so "3.,2." is reported as columns 1-10 with five
  // blanks after it. Elsewhere the range stops where the record does: "7.        8. 9." is 15
  // characters long, hence columns 11-15.
  const Case cases[] = {
      {"a bad real in a value list", "$title\n$points\n1.\n0.\n2.        1.\n1.        1.2.3     3.\n",
       bad_real + "  at deck.inp, record 6, columns 11-20: \"1.2.3     \"\r\n"},
      {"a bad real on the last, short record of a list",
       "$points\n1.\n0.\n3.        1.\n1.        2.        3.        4.        5.        6.\n7.        8. 9.\n",
       bad_real + "  at deck.inp, record 6, columns 11-15: \"8. 9.\"\r\n"},
      {"a comma in the counts of a network card, read from the card", "$points\n1.\n0.\n3.,2.\n",
       bad_real + "  at deck.inp, record 4, columns 1-10: \"3.,2.     \"\r\n"},
      {"a bad unused number of the point group card, read from the card",
       "$points\n=kn\n1.\n=kt\n1." + std::string(38, ' ') + "x\n",
       bad_real + "  at deck.inp, record 5, columns 41-50: \"x         \"\r\n"},
      {"a bad unused number of a group header card", "$quadrilateral\n1.\n1.        2.        3 x\n",
       bad_real + "  at deck.inp, record 3, columns 21-23: \"3 x\"\r\n"},
      {"a bad offset flag", "$circular\n1.\n\n1..\n", bad_real + "  at deck.inp, record 4, columns 1-3: \"1..\"\r\n"},
      {"a tab in a meridian angle", "$elliptic\n1.\n\n0.\n0.\n\n1.\n\t90.\n",
       bad_real + "  at deck.inp, record 8, columns 1-4: \"\t90.\"\r\n"},
      // A count that no 32-bit integer holds is a malformed count.
      {"a network count beyond the integer range", "$points\n1e30\n",
       bad_real + "  at deck.inp, record 2, columns 1-4: \"1e30\"\r\n"},
      {"an infinite count on a network card, read from the card", "$points\n1.\n0.\nInf       2.\n",
       bad_real + "  at deck.inp, record 4, columns 1-10: \"Inf       \"\r\n"},
      {"a row count just beyond the integer range, read from the card", "$points\n1.\n0.\n0.        2147483648\n",
       bad_real + "  at deck.inp, record 4, columns 11-20: \"2147483648\"\r\n"},
      {"a station count that is not a number", "$circular\n1.\n\n0.\n NaN\n",
       bad_real + "  at deck.inp, record 5, columns 1-4: \" NaN\"\r\n"},
      {"a point parameter count below the integer range", "$quadrilateral\n1.\n\n0.\n0.\n-3e9      1.\n",
       bad_real + "  at deck.inp, record 6, columns 1-10: \"-3e9      \"\r\n"},
  };
  for (const Case& c : cases) {
    strandic_tests::A502Run a = strandic_tests::convert("deck.inp", c.deck);
    EXPECT_EQ(a.run.status, 2) << c.why;
    EXPECT_EQ(a.run.err, c.err) << c.why;
    // Only the start of the output is compared, since parts of a network may already follow the
    // title when the bad field is met.
    EXPECT_EQ(a.wgs.substr(0, title_only.size()), title_only) << c.why;
    EXPECT_NE(a.console.back(), " File a502.wgs has been created. Normal termination.") << c.why;
  }
}

// Checks that the report names the item still wanted, not just that the input ended. A comment
// record does not satisfy a read, so cutting before or after one gives the same item: in the first
// group, cuts after records 2 and 3 both still want the network count.
TEST(Faults, AGroupCutShortSaysWhatWasStillToBeRead) {
  // Each group whole, then cut after each of its records in turn.
  struct Cut {
    // Also the record number that the report is expected to give as the last one read.
    std::size_t after;  // records kept
    const char* reading;
  };
  // The first record labels failures but need not be the group's mark: the $POINTS group follows a
  // $title record, which is why its reports say record 2.
  struct Group {
    std::vector<std::string> records;
    std::vector<Cut> cuts;
  };
  // Value lists run over several records of six numbers, so a cut inside a list names the same
  // list as a cut before it. Three points of three coordinates make 9 values, as 6 and 3; four
  // circular stations of two values make 8, as 6 and 2. The blank records that end the second
  // quadrilateral network are the one record that each empty parameter list still takes.
  const Group groups[] = {
      {{"$title", "$points", "=kn", "1.", "0.", "=nm nn", "3.        1.", "=row",
        "0.        1.        2.        3.        4.        5.", "6.        7.        8."},
       {{2, "the network count of the $POINTS group at record 2"},
        {3, "the network count of the $POINTS group at record 2"},
        {4, "the group card of the $POINTS group at record 2"},
        {5, "the card of network 1 of the $POINTS group at record 2"},
        {6, "the card of network 1 of the $POINTS group at record 2"},
        {7, "row 1 of network 1 of the $POINTS group at record 2"},
        {8, "row 1 of network 1 of the $POINTS group at record 2"},
        {9, "row 1 of network 1 of the $POINTS group at record 2"}}},
      {{"$circular", "=kn", "1.", "=kt", "0.        0.        0.        0.        0.        body", "1.", "4.",
        "0.        1.        1.        1.        2.        1.", "3.        1.", "0.        0.        0.        0.",
        "=nn", "2.", "0.        90."},
       {{1, "the network count of the $CIRCULAR group at record 1"},
        {3, "the group header card of the $CIRCULAR group at record 1"},
        {5, "the offset flag of network 1 of the $CIRCULAR group at record 1"},
        {6, "the station count of network 1 of the $CIRCULAR group at record 1"},
        {7, "the stations of network 1 of the $CIRCULAR group at record 1"},
        {8, "the stations of network 1 of the $CIRCULAR group at record 1"},
        {9, "the offsets of network 1 of the $CIRCULAR group at record 1"},
        {10, "the angle count of network 1 of the $CIRCULAR group at record 1"},
        {11, "the angle count of network 1 of the $CIRCULAR group at record 1"},
        {12, "the angles of network 1 of the $CIRCULAR group at record 1"}}},
      {{"$quadrilateral", "2.", "", "1.        1.        0.        0.        1.        0.",
        "0.        0.        0.        1.        0.        0.", "2.", "0.        1.", "1.", "0.5", "=second", "0.",
        "0.", "0.", "", "0.", ""},
       {{1, "the network count of the $QUADRILATERAL group at record 1"},
        {2, "the group header card of the $QUADRILATERAL group at record 1"},
        {3, "the corners of network 1 of the $QUADRILATERAL group at record 1"},
        {4, "the corners of network 1 of the $QUADRILATERAL group at record 1"},
        {5, "the point parameter count of network 1 of the $QUADRILATERAL group at record 1"},
        {6, "the point parameters of network 1 of the $QUADRILATERAL group at record 1"},
        {7, "the row parameter count of network 1 of the $QUADRILATERAL group at record 1"},
        {8, "the row parameters of network 1 of the $QUADRILATERAL group at record 1"},
        {10, "the corners of network 2 of the $QUADRILATERAL group at record 1"},
        {11, "the corners of network 2 of the $QUADRILATERAL group at record 1"}}},
      {{"$elliptic", "1.", "", "=nopt", "1.", "3.", "0.        1.        1.        1.        2.        1.",
        "3.        1.        1.", "0.        0.        0.", "1.", "90."},
       {{1, "the network count of the $ELLIPTIC group at record 1"},
        {2, "the group header card of the $ELLIPTIC group at record 1"},
        {3, "the offset flag of network 1 of the $ELLIPTIC group at record 1"},
        {4, "the offset flag of network 1 of the $ELLIPTIC group at record 1"},
        {5, "the station count of network 1 of the $ELLIPTIC group at record 1"},
        {6, "the stations of network 1 of the $ELLIPTIC group at record 1"},
        {7, "the stations of network 1 of the $ELLIPTIC group at record 1"},
        {8, "the offsets of network 1 of the $ELLIPTIC group at record 1"},
        {9, "the angle count of network 1 of the $ELLIPTIC group at record 1"},
        {10, "the angles of network 1 of the $ELLIPTIC group at record 1"}}},
  };
  for (const Group& g : groups) {
    // Whole, the group converts.
    strandic_tests::A502Run whole = strandic_tests::convert("deck.inp", deck_of(g.records, g.records.size()));
    // The whole group must convert first; otherwise a failure after a cut could come from the
    // records themselves rather than from the missing ones.
    EXPECT_EQ(whole.run.status, 0) << g.records[0] << whole.run.err;
    for (const Cut& cut : g.cuts) {
      strandic_tests::A502Run a = strandic_tests::convert("deck.inp", deck_of(g.records, cut.after));
      EXPECT_EQ(a.run.status, 2) << g.records[0] << " cut after " << cut.after;
      EXPECT_EQ(a.run.err, "strandic: End of file\r\n  at deck.inp: the input ends after record " +
                               std::to_string(cut.after) + ", while reading " + cut.reading + "\r\n")
          << g.records[0] << " cut after " << cut.after;
    }
  }
}

// Checks that output is kept up to the last complete row. The deck ends at record 7, where network
// "two" has announced two rows and given one. Its header still says 2 rows, because it is written
// before the second row is read.
TEST(Faults, WhatWasWrittenBeforeAFaultStays) {
  // The first network and the first row of the second are written when the
  // second row of the second network turns out short.
  const std::string deck = "$points\n2.\n0.\n" + card({"1.", "1."}, "one") + "1.        2.        3.\n" +
                           card({"1.", "2."}, "two") + "4.        5.        6.\n";
  strandic_tests::A502Run a = strandic_tests::convert("deck.inp", deck);
  EXPECT_EQ(a.run.status, 2);
  EXPECT_EQ(a.wgs, title_only +
                       "'one       '\r\n"
                       "  2  1  1   0    0 0 0   0 0 0   1 1 1   1\r\n"
                       "       1.0000       2.0000       3.0000\r\n"
                       "'two       '\r\n"
                       "  2  2  1   0    0 0 0   0 0 0   1 1 1   1\r\n"
                       "       4.0000       5.0000       6.0000\r\n");
}

// A count over the limit is a refusal, not a fault: the message is the last console line, standard
// error stays empty and the status is 0. The decks end at the excessive count, so the refusal must
// come before any of the list is read, or the run would end with an end of file report instead.
TEST(Refusals, AListLongerThanItsStorageStopsTheRunInOrder) {
  struct Case {
    std::string deck;
    std::string message;
  };
  // The numbers sit at the edges. 2147483520 is the largest single precision value below
  // 2147483648, so it still counts as an integer and is refused for its size, not reported as
  // malformed. In the last deck 300 point parameters are accepted, filling 50 blank records of
  // six, and 301.9 is cut down to 301.
  const Case cases[] = {
      {"$points\n1.\n0.\n" + card({"301.", "1."}, "wing"),
       " Network 1 of the $POINTS group at record 1 ('wing      ') has 301 points in a row; at most 300 can be "
       "converted."},
      {"$circular\n2.\n" + card({"1.", "1.", "1.", "1.", "1.", "body"}) + "0.\n0.\n\n0.\n\n0.\n2147483520\n",
       " Network 2 of the $CIRCULAR group at record 1 ('body      ') has 2147483520 stations; at most 300 can be "
       "converted."},
      {"$elliptic\n1.\n\n0.\n1.\n1.        2.        3.\n301.\n",
       " Network 1 of the $ELLIPTIC group at record 1 ('          ') has 301 angles; at most 300 can be converted."},
      {"$quadrilateral\n1.\n\n\n\n300.\n" + std::string(50, '\n') + "301.9\n",
       " Network 1 of the $QUADRILATERAL group at record 1 ('          ') has 301 row parameters; at most 300 can be "
       "converted."},
  };
  for (const Case& c : cases) {
    strandic_tests::A502Run a = strandic_tests::convert("deck.inp", c.deck);
    EXPECT_EQ(a.run.status, 0) << c.message;
    EXPECT_EQ(a.run.err, "") << c.message;
    EXPECT_EQ(a.console.back(), c.message);
    // The title is already in the file when the run is refused, so a refusal leaves an output file
    // behind.
    EXPECT_EQ(a.wgs.substr(0, title_only.size()), title_only);
  }
}

// The limit of 300 points in a row does not apply when there are no rows to hold: 1000 points with
// 0 rows converts normally. No record follows the card, so none is read for the rows. The header
// shows "***" because 1000 does not fit its three columns.
TEST(Refusals, ARowCountOfZeroNeedsNoStorageForItsPoints) {
  strandic_tests::A502Run a = strandic_tests::convert("deck.inp", "$points\n1.\n0.\n" + card({"1000.", "0."}, "wide"));
  EXPECT_EQ(a.run.status, 0) << a.run.err;
  EXPECT_EQ(a.wgs, title_only + "'wide      '\r\n  1  0***   0    0 0 0   0 0 0   1 1 1   1\r\n");
}

}  // namespace
