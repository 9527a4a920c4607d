#include "kit/lawgs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kit::lawgs {
namespace {

// A count in int(3): right-justified, the minus sign counted in the width,
// asterisks where it does not fit.
TEST(StrandicHeads, EachObjectGetsItsOwnCountsAfterTheGroupsName) {
  struct Case {
    std::int32_t lines, points;
    const char* counts;  // the header's last two fields
  };
  const Case cases[] = {
      {0, 0, "  0  0"},      {7, 42, "  7 42"},      {100, 999, "100999"},       {1000, -1, "*** -1"},
      {-99, -100, "-99***"}, {-9, 10, " -9 10"},     {2147483647, -2147483647 - 1, "******"},
  };
  for (const std::int32_t networks : {1, 12, 345, 1000, -5}) {
    const std::string number = networks == 1      ? "  1"
                               : networks == 12   ? " 12"
                               : networks == 345  ? "345"
                               : networks == 1000 ? "***"
                                                  : " -5";
    StrandicHeads heads("wing's    ", networks);  // ten characters, as a card holds them
    StringOut out;
    std::string expected;
    for (const Case& c : cases) {
      heads.write(out, c.lines, c.points);
      expected += "'wing''s    '\r\n" + number + c.counts + "   0    0 0 0   0 0 0   1 1 1   1\r\n";
    }
    EXPECT_EQ(out.text(), expected) << networks;
    // The header of a network that bears a name of its own, the same way.
    StringOut single;
    write_strandic_header(single, {networks, cases[4].lines, cases[4].points});
    EXPECT_EQ(single.text(), number + cases[4].counts + "   0    0 0 0   0 0 0   1 1 1   1\r\n") << networks;
  }
}

}  // namespace
}  // namespace kit::lawgs
