// Network names as LaWGS can hold them: an apostrophe inside the quoted name
// is doubled; every other character is written as the deck holds it.
#include <gtest/gtest.h>

#include <string>

#include "tests/strandic/a502_run.h"

namespace {

const std::string title = " Conversion of file deck.inp to WGS     ###############\r\n";
const std::string header = "  1  0  0   0    0 0 0   0 0 0   1 1 1   1\r\n";

TEST(Names, AnApostropheInANameIsDoubled) {
  struct Case {
    const char* name;       // as the card holds it
    const char* name_line;  // as a502.wgs holds it
  };
  const Case cases[] = {
      {"it's", "'it''s      '"},
      {"'quoted'", "'''quoted''  '"},
      {"''''''''''", "''''''''''''''''''''''"},
      {"plain name", "'plain name'"},
  };
  for (const Case& c : cases) {
    // The same name on a point network card and on a group header card.
    const std::string deck = "$POINTS\n1.\n\n0.        0." + std::string(58, ' ') + c.name + "\n$QUADRILATERAL\n1.\n" +
                             std::string(50, ' ') + c.name + "\n\n\n0.\n\n0.\n\n";
    strandic_tests::A502Run a = strandic_tests::convert("deck.inp", deck);
    EXPECT_EQ(a.run.status, 0) << c.name << a.run.err;
    const std::string object = c.name_line + std::string("\r\n") + header;
    EXPECT_EQ(a.wgs, title + object + object) << c.name;
  }
}

}  // namespace
