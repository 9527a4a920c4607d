/*
 * Runs bodytowgs on short namelist texts and compares the records it writes and the console lines
 * it prints with expected ones. The tests go through the helper body, and conversions::point forms
 * the expected point records. They cover the initial values, inputs that give no object, counts
 * out of range, and tables of one and two entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plimset/plimsetprocedures.h"
#include "tests/support/plimset_conversions.h"

namespace plimset {
namespace {

using conversions::point;

conversions::Converted body(const std::string& input) {
  // Built anew for each call, so an input's assignments act on the initial values and not on what
  // an earlier case left.
  bodygroup variables;
  return conversions::convert(bodytowgs, input, variables);
}

TEST(BodyToWgs, TheInitialBodyIsFiveLinesOfTwentyOnePointsOnTheAxis) {
  auto converted = body("&body /\n");
  // The 21 stations span a length of 1 in 20 equal steps, so they stand 1 / 20 = 0.05 apart.
  const char* x[21] = {"0.00000", "0.05000", "0.10000", "0.15000", "0.20000", "0.25000", "0.30000",
                       "0.35000", "0.40000", "0.45000", "0.50000", "0.55000", "0.60000", "0.65000",
                       "0.70000", "0.75000", "0.80000", "0.85000", "0.90000", "0.95000", "1.00000"};
  // With nb at 2 there are 2 * 2 + 1 = 5 lines.
  std::vector<std::string> expected = {" 'BODY'", "   1   5  21 0   0 0 0   0 0 0   1 1 1   0"};
  for (int line = 1; line <= 5; ++line) {
    // Radius 0 times the 32-bit sine of pi, a tiny negative number: -0.
    const char* y = line == 5 ? "-0.00000" : "0.00000";
    for (const char* xi : x) expected.push_back(point(xi, y, "0.00000"));
  }
  EXPECT_EQ(converted.output, expected);
  EXPECT_TRUE(converted.console.empty());
}

TEST(BodyToWgs, NoBodyGroupWritesNothing) {
  // The third input opens a body group but has no end mark. bodytowgs then returns before it
  // corrects the counts, so nb=0 brings no console message either.
  for (const char* input : {"", "&wing /\n", "&body nb=0"}) {
    auto converted = body(input);
    EXPECT_TRUE(converted.output.empty()) << input;
    EXPECT_TRUE(converted.console.empty()) << input;
  }
}

TEST(BodyToWgs, TheCountsAreCorrectedWithTheirMessagesInOrder) {
  struct Case {
    const char* input;
    std::vector<std::string> console;
    const char* header;
  };
  // The header begins with the object number, the line count 2 nb + 1 and the station count: nb=9
  // becomes 5 and gives 11 lines. In the case with span, reading stops at that unknown name, so
  // nb=3 already counts and gives 7 lines, while nxbody stays at 21.
  const Case cases[] = {
      {"&body nb=0 nxbody=1 /",
       {" nb must be 1 or greater. Setting it to 2", " nxbody must be 2 or greater. Setting it to 21"},
       "   1   5  21"},
      {"&body nxbody=500 nb=9 /",
       {" nb must be 5 or less. Setting it to 5", " nxbody must be 101 or less. Setting it to 101"},
       "   1  11 101"},
      {"&body nb=-2147483648 nxbody=2147483647 /",
       {" nb must be 1 or greater. Setting it to 2", " nxbody must be 101 or less. Setting it to 101"},
       "   1   5 101"},
      {"&body nb=1 nxbody=2 /", {}, "   1   3   2"},
      {"&body nb=5 nxbody=101 /", {}, "   1  11 101"},
      // A fault in the group: converted from the values as they stand.
      {"&body nb=3 span=1 nxbody=7 /", {}, "   1   7  21"},
      // A tabulated body's table size, only for a tabulated body.
      {"&body ntab=0 /", {}, "   1   5  21"},
      {"&body bcode=-1 ntab=0 /", {" ntab must be 1 or greater. Setting it to 1"}, "   1   5  21"},
      {"&body bcode=-1 ntab=60 nb=0 /",
       {" nb must be 1 or greater. Setting it to 2", " ntab must be 51 or less. Setting it to 51"},
       "   1   5  21"},
  };
  for (const Case& c : cases) {
    auto converted = body(c.input);
    EXPECT_EQ(converted.console, c.console) << c.input;
    // The header is output[1], so a shorter output has to end the test before it is read.
    ASSERT_GE(converted.output.size(), 2u) << c.input;
    EXPECT_EQ(converted.output[1].substr(0, 12), c.header) << c.input;
  }
}

TEST(BodyToWgs, AOneEntryTableIsASingleSectionAtItsStation) {
  // Radius 0.5 around z 0.25 at x 2.5; the 32-bit angles: sin and cos of
  // pi/4 are 0.70710677, cos(pi/2) is -4.37e-8 and sin(pi) -8.74e-8.
  auto converted = body("&body bcode=-1 ntab=1 nxbody=2 x=2.5 r=0.5 z=0.25 /");
  const std::vector<std::string> sections = {
      point("2.50000", "0.00000", "0.75000"),  point("2.50000", "0.35355", "0.60355"),
      point("2.50000", "0.50000", "0.25000"),  point("2.50000", "0.35355", "-0.10355"),
      point("2.50000", "-0.00000", "-0.25000"),
  };
  std::vector<std::string> expected = {" 'BODY'", "   1   5   2 0   0 0 0   0 0 0   1 1 1   0"};
  // Both stations run from x(1) to x(ntab), the same entry here, so every point of a line is
  // written twice.
  for (const std::string& p : sections) expected.insert(expected.end(), 2, p);
  EXPECT_EQ(converted.output, expected);
}

TEST(BodyToWgs, ATwoEntryTableIsInterpolatedAlongAStraightLine) {
  // With nb=1 the three angles are 0, pi/2 and pi. The middle station, x = 1, gets radius 2,
  // halfway between 0 and 4. On the second line its z is 2 times a tiny negative cosine, hence
  // -0.00000, but at x = 0 the sum 0 + -0 gives plain 0.
  auto converted = body("&body bcode=-1 ntab=2 nxbody=3 nb=1 x=0,2 r=0,4 z=0,0 /");
  const std::vector<std::string> expected = {
      " 'BODY'",
      "   1   3   3 0   0 0 0   0 0 0   1 1 1   0",
      point("0.00000", "0.00000", "0.00000"),   point("1.00000", "0.00000", "2.00000"),
      point("2.00000", "0.00000", "4.00000"),   point("0.00000", "0.00000", "0.00000"),
      point("1.00000", "2.00000", "-0.00000"),  point("2.00000", "4.00000", "-0.00000"),
      point("0.00000", "-0.00000", "0.00000"),  point("1.00000", "-0.00000", "-2.00000"),
      point("2.00000", "-0.00000", "-4.00000"),
  };
  EXPECT_EQ(converted.output, expected);
}

}  // namespace
}  // namespace plimset
