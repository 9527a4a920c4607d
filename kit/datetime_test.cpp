/*
 * Checks the stamp letter for letter for fixed dates, and only its shape for the clock, whose time
 * is not known beforehand.
 */
#include "kit/datetime.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(DatetimeStamp, FifteenColumns) {
  EXPECT_EQ(datetime_stamp(2024, 3, 7, 9, 5), "09:05  7Mar2024");
  EXPECT_EQ(datetime_stamp(2008, 12, 31, 23, 59), "23:59 31Dec2008");
  EXPECT_EQ(datetime_stamp(2026, 1, 1, 0, 0), "00:00  1Jan2026");
}

TEST(DatetimeStamp, TheClockGivesTheSameShape) {
  std::string stamp = getdatetimestr();
  ASSERT_EQ(stamp.size(), 15u);
  EXPECT_EQ(stamp[2], ':');
  // The month starts at column 8, after five of time and three of day.
  EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(stamp.substr(8, 3)), std::string::npos);
}

}  // namespace
}  // namespace kit
