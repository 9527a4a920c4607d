#include <gtest/gtest.h>

#include <random>
#include <string>

#include "strandic/strandicprocedures.h"
#include "tests/support/strandic_deck.h"

namespace strandic {
namespace {

TEST(Upcase, TurnsOnlyLettersOfTheFirstCharacters) {
  std::string text = "$poi-ab";
  upcase(text, 4);
  EXPECT_EQ(text, "$POI-ab");
  text = "a1\xe9z";
  upcase(text, 80);  // beyond the text: as far as it goes
  EXPECT_EQ(text, "A1\xe9Z");
}

TEST(Scan, AKeywordIsTheFirstFourCharactersInAnyCase) {
  // A keyword as the last record makes its converter meet the end of the
  // input, which names the converter.
  struct Case {
    const char* record;
    const char* reading;  // null: no keyword, the scan completes
  };
  const Case cases[] = {
      {"$POI", "the network count of the $POINTS group at record 2"},
      {"$poi", "the network count of the $POINTS group at record 2"},
      {"$PoiNTS - wing", "the network count of the $POINTS group at record 2"},
      {"$circular sections", "the network count of the $CIRCULAR group at record 2"},
      {"$QUADRILATERAL", "the network count of the $QUADRILATERAL group at record 2"},
      {"$eLL", "the network count of the $ELLIPTIC group at record 2"},
      {" $POI", nullptr},
      {"POINTS", nullptr},
      {"=$points", nullptr},
      {"$PO", nullptr},
      {"$P0I", nullptr},
      {"$POX", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    Conversion r = run_in_memory(std::string("$title\n") + c.record + "\n", scanrecords);
    if (c.reading == nullptr) {
      EXPECT_EQ(r.end, Conversion::End::Completed) << c.record;
      EXPECT_EQ(r.output, "") << c.record;
    } else {
      EXPECT_EQ(r.end, Conversion::End::Fault) << c.record;
      EXPECT_EQ(r.fault.what, "End of file");
      EXPECT_EQ(r.fault.where, std::string("  at deck.inp: the input ends after record 2, while reading ") + c.reading);
    }
  }
}

TEST(Scan, TheScanResumesAfterTheLastRecordOfAGroup) {
  // The group's last record looks like a keyword but is its angle list's.
  Conversion r = run_in_memory("$ELL\n1.\n\n0.\n0.\n\n0.\n$POI\n$QUA\n0.\n\n", scanrecords);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(r.output, "'          '\r\n  1  0  0   0    0 0 0   0 0 0   1 1 1   1\r\n");
}

TEST(Scan, AnyInputEndsInOneOfThreeWays) {
  // Decks of random pieces: every run completes, stops in order, or ends
  // with a named fault; never with anything else, and never outside a list.
  const char* pieces[] = {"$POINTS",
                          "$circular",
                          "$QUA",
                          "$ell",
                          "=kn",
                          "=nm nn",
                          "",
                          "1.",
                          "2.",
                          "3.",
                          "0.",
                          "-1.",
                          "6.",
                          "301.",
                          "300.",
                          "2.9",
                          "1e30",
                          "NaN",
                          "-Inf",
                          "2147483647",
                          "1.,2.",
                          "1.        2.        3.        4.        5.",
                          "0.5       0.25      1.        2.        3.        4.",
                          "x",
                          "\t1.",
                          "1.2.3",
                          "12.       2.",
                          "\r",
                          "a\rb",
                          "3.        2.                                                            name",
                          "1.        1.                                                            ,comma,   extra"};
  std::mt19937 random(20081202);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int round = 0; round < 3000; ++round) {
    std::string deck;
    for (int n = length(random); n > 0; --n) {
      deck += pieces[piece(random)];
      deck += random() % 8 == 0 ? "\r\n" : "\n";
    }
    if (random() % 4 == 0 && !deck.empty()) deck.pop_back();  // a last record without its line end
    Conversion r;
    EXPECT_NO_THROW(r = run_in_memory(deck, scanrecords)) << deck;
    if (r.end == Conversion::End::Fault) {
      EXPECT_TRUE(r.fault.what == "End of file" || r.fault.what == "Bad value during floating point read")
          << r.fault.what;
      EXPECT_FALSE(r.fault.where.empty());
    }
  }
}

}  // namespace
}  // namespace strandic
