#include "lawgs/labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lawgs {
namespace {

using Lines = std::vector<std::string>;

TEST(Labels, CollapseRunsOfBlanks) {
  EXPECT_EQ(collapsed("POD #           1"), "POD # 1");
  EXPECT_EQ(collapsed("  WING   UPPER  "), "WING UPPER");
  EXPECT_EQ(collapsed("     "), "");
  EXPECT_EQ(collapsed("A\tB"), "A?B");  // printable first: a tab is no blank of a name
}

TEST(Labels, WrapAtBlanksAndCutLongWords) {
  EXPECT_EQ(wrapped("1 WING UPPER (3 x 2), 1 image", 12), (Lines{"1 WING UPPER", "(3 x 2), 1", "image"}));
  EXPECT_EQ(wrapped("short", 12), (Lines{"short"}));
  EXPECT_EQ(wrapped("", 12), (Lines{""}));
  EXPECT_EQ(wrapped("abcdefghij xy", 4), (Lines{"abcd", "efgh", "ij", "xy"}));
  // A character of several bytes counts once, and is never cut.
  EXPECT_EQ(wrapped("\xc3\xa9\xc3\xa9\xc3\xa9 ab", 3), (Lines{"\xc3\xa9\xc3\xa9\xc3\xa9", "ab"}));
  EXPECT_EQ(wrapped("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3), (Lines{"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9"}));
}

}  // namespace
}  // namespace lawgs
