#include <gtest/gtest.h>

#include "strandic/strandicprocedures.h"
#include "tests/support/strandic_deck.h"

namespace strandic {
namespace {

TEST(Points, OnlyTheCountsOfTheCardsAreNumbers) {
  // The group card's columns 11-40 and the network card's 21-70 are not
  // read, commas and all; the name is columns 71-80, whatever they hold, an
  // apostrophe written doubled.
  const std::string deck = std::string("1.\n") + "2.        ,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,3.\n" +
                           "1.        1.        " + std::string(50, ',') + "a,b c'd,e.overlong\n" +
                           "1.        2.        3.\n";
  Conversion r = run_in_memory(deck, pointstonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(r.output,
            "'a,b c''d,e.'\r\n  1  1  1   0    0 0 0   0 0 0   1 1 1   1\r\n"
            "       1.0000       2.0000       3.0000\r\n");
}

TEST(Points, ACommaInTheCountsIsABadValueAtTheCardsColumns) {
  Conversion r = run_in_memory("1.\n\n=nm nn\n1.        2.,\n", pointstonets);
  EXPECT_EQ(r.end, Conversion::End::Fault);
  EXPECT_EQ(r.fault.what, "Bad value during floating point read");
  EXPECT_EQ(r.fault.where, "  at deck.inp, record 4, columns 11-20: \"2.,       \"");
  r = run_in_memory("1.\n1,\n", pointstonets);
  EXPECT_EQ(r.end, Conversion::End::Fault);
  EXPECT_EQ(r.fault.where, "  at deck.inp, record 2, columns 1-10: \"1,        \"");
}

}  // namespace
}  // namespace strandic
