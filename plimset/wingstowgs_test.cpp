/*
 * Feeds namelist text to wingstowgs through the shared conversion helper and compares the output
 * lines and console messages it captures. The output of each wing is a name line, a header line
 * and then cols + 1 stations of rows + 1 points, so the fixed indices below count from the two
 * leading lines. Variables carry over between the groups of one input but not between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plimset/plimsetprocedures.h"
#include "tests/support/plimset_conversions.h"

namespace plimset {
namespace {

using conversions::point;

// The fresh winggroup gives every call the initial values, so no case depends on the one before
// it.
conversions::Converted wings(const std::string& input) {
  winggroup variables;
  return conversions::convert(wingstowgs, input, variables);
}

const std::string wing_name = "'WING'";

// `counts` is the first twelve columns: the wing number, the stations and the points of a station,
// four columns each. The rest is the same for every wing.
std::string header(const char* counts) { return std::string(counts) + " 0   0 0 0   0 0 0   1 1 1   0"; }

// Six rows and eight cols are the initial counts, so x goes in sixths along the chord and y in
// eighths along the span.
TEST(WingsToWgs, TheInitialWingIsNineLinesOfSevenPoints) {
  auto converted = wings("&wing /\n");
  const char* x[7] = {"0.00000", "0.16667", "0.33333", "0.50000", "0.66667", "0.83333", "1.00000"};
  const char* y[9] = {"0.00000", "0.12500", "0.25000", "0.37500", "0.50000",
                      "0.62500", "0.75000", "0.87500", "1.00000"};
  std::vector<std::string> expected = {wing_name, header("  11   9   7")};
  // Stations outside, points inside: the order in which write_wing puts them out.
  for (const char* yj : y)
    for (const char* xi : x) expected.push_back(point(xi, yj, "0.00000"));
  EXPECT_EQ(converted.output, expected);
  EXPECT_TRUE(converted.console.empty());
}

// A wing of 9 stations by 7 points takes 2 + 63 = 65 lines, so the second starts at index 65 and
// its points at 67. Its last station starts 8 * 7 = 56 points further on, and 129 is its last
// line.
TEST(WingsToWgs, EveryGroupIsAWingAndTheVariablesCarryOver) {
  auto converted = wings("&wing tipy = 2.0 /\n&wing rootle = 0.5 /\n");
  ASSERT_EQ(converted.output.size(), 2u * (2 + 63));
  EXPECT_EQ(converted.output[65], wing_name);
  EXPECT_EQ(converted.output[66], header("  11   9   7"));
  EXPECT_EQ(converted.output[67], point("0.50000", "0.00000", "0.00000"));     // the root's new leading edge
  EXPECT_EQ(converted.output[67 + 56], point("0.00000", "2.00000", "0.00000"));  // the tip, still at y 2
  EXPECT_EQ(converted.output[129], point("1.00000", "2.00000", "0.00000"));
}

// Type 2 generates only p and shear, so the new rootle and tiple of 0 leave f and g at 0.5 and 1.
// The counts carry over as well: the second wing has four points, at indices 8 to 11.
TEST(WingsToWgs, TablesFromTheInputCarryOverToo) {
  // The second wing takes f and g as the first generated them.
  auto converted = wings("&wing rows=1 cols=1 rootle=0.5 tiple=0.5 /\n&wing type=2 rootle=0 tiple=0 /\n");
  ASSERT_EQ(converted.output.size(), 2u * (2 + 4));
  EXPECT_EQ(converted.output[8], point("0.50000", "0.00000", "0.00000"));
  EXPECT_EQ(converted.output[11], point("1.00000", "1.00000", "0.00000"));
}

// With the table input, station 2 has w = 1/3, so its leading edge is 3 * 1/3 + 0 * 2/3 = 1 and
// its trailing edge 4 * 1/3 + 1 * 2/3 = 2. With cols=0 the first station is also the last, which
// makes the span zero and puts it at the root's chord.
TEST(WingsToWgs, PointsBetweenRootAndTipByTheShareOfTheSpan) {
  struct Case {
    const char* input;
    std::vector<std::string> points;
  };
  const Case cases[] = {
      // One point a line, on the leading edge: x = 0.25 + 0.5 w.
      {"&wing rows=0 cols=2 rootle=0.25 tiple=0.75 /",
       {point("0.25000", "0.00000", "0.00000"), point("0.50000", "0.50000", "0.00000"),
        point("0.75000", "1.00000", "0.00000")}},
      // Swept: at mid-span the leading edge is at 0.5, the trailing edge at 1.25.
      {"&wing rows=1 cols=2 tiple=1 tipte=1.5 tipz=1 /",
       {point("0.00000", "0.00000", "0.00000"), point("1.00000", "0.00000", "0.00000"),
        point("0.50000", "0.50000", "0.50000"), point("1.25000", "0.50000", "0.50000"),
        point("1.00000", "1.00000", "1.00000"), point("1.50000", "1.00000", "1.00000")}},
      // Tables from the input: y 0, 1, 3 give w = 0, 1/3, 1.
      {"&wing type=1 rows=1 cols=2 f=0,1 g=3,4 p=0,1,3 shear=0,0.5,2 /",
       {point("0.00000", "0.00000", "0.00000"), point("1.00000", "0.00000", "0.00000"),
        point("1.00000", "1.00000", "0.50000"), point("2.00000", "1.00000", "0.50000"),
        point("3.00000", "3.00000", "2.00000"), point("4.00000", "3.00000", "2.00000")}},
      // No span at all: every station lies at the root's chord, never NaN.
      {"&wing rows=1 cols=2 rooty=1 tiple=2 tipte=3 /",
       {point("0.00000", "1.00000", "0.00000"), point("1.00000", "1.00000", "0.00000"),
        point("0.00000", "1.00000", "0.00000"), point("1.00000", "1.00000", "0.00000"),
        point("0.00000", "1.00000", "0.00000"), point("1.00000", "1.00000", "0.00000")}},
      {"&wing rows=1 cols=0 tiple=2 tipte=3 /", {point("0.00000", "0.00000", "0.00000"), point("1.00000", "0.00000", "0.00000")}},
  };
  for (const Case& c : cases) {
    auto converted = wings(c.input);
    // Stops the test before begin() + 2 can run past the end of a short output.
    ASSERT_GE(converted.output.size(), 2u) << c.input;
    EXPECT_EQ(std::vector<std::string>(converted.output.begin() + 2, converted.output.end()), c.points) << c.input;
  }
}

// The message on rows comes first even where the input names cols first. The header shows each
// count plus one, stations before points, so 50 rows appear as 51; 50 and 0 themselves pass
// without a message.
TEST(WingsToWgs, CountsBeyondTheTablesAreCorrectedWithAMessage) {
  struct Case {
    const char* input;
    std::vector<std::string> console;
    const char* counts;
  };
  const Case cases[] = {
      {"&wing rows=60 cols=-1 /",
       {" rows must be 50 or less. Setting it to 50", " cols must be 0 or greater. Setting it to 0"}, "  11   1  51"},
      {"&wing cols=2147483647 rows=-2147483648 /",
       {" rows must be 0 or greater. Setting it to 0", " cols must be 50 or less. Setting it to 50"}, "  11  51   1"},
      {"&wing rows=50 cols=0 /", {}, "  11   1  51"},
  };
  for (const Case& c : cases) {
    auto converted = wings(c.input);
    EXPECT_EQ(converted.console, c.console) << c.input;
    ASSERT_GE(converted.output.size(), 2u) << c.input;
    EXPECT_EQ(converted.output[1], header(c.counts)) << c.input;
  }
}

// The unknown name in the first group stops its reading, so rows=1 is not taken and the header
// still shows 7 points. In the last line, what follows the slash is not read, so rows=3 makes no
// fourth wing.
TEST(WingsToWgs, OnlyGroupsThatEndBeforeTheFileAreWings) {
  EXPECT_TRUE(wings("").output.empty());
  EXPECT_TRUE(wings("&body /\n").output.empty());
  EXPECT_TRUE(wings("&wing rows=3").output.empty());
  // A group with a fault is still a wing, and the next one is read normally.
  auto converted = wings("&wing span=2 rows=1 /\n&wing cols=1 /\n&wing rows=2 / &wing rows=3 /\n");
  std::vector<std::string> headers;
  for (const std::string& line : converted.output)
    if (line.starts_with("  11")) headers.push_back(line.substr(0, 12));
  EXPECT_EQ(headers, (std::vector<std::string>{"  11   9   7", "  11   2   7", "  11   2   3"}));
}

}  // namespace
}  // namespace plimset
