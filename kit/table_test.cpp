/*
 * Checks a small table's zero start, storage order and bounds checks.
 */
#include "kit/table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kit {
namespace {

TEST(Table, FirstIndexFastestAndEveryAccessChecked) {
  Table<float, 3, 2> t;
  EXPECT_EQ(t(3, 2), 0.0f);  // zero at start
  t(2, 1) = 5.0f;
  t(3, 1) = 6.0f;
  auto run = t.run(2, 2, 1);
  EXPECT_EQ(run[0], 5.0f);
  EXPECT_EQ(run[1], 6.0f);
  EXPECT_THROW(t(0, 1), std::out_of_range);
  EXPECT_THROW(t(4, 1), std::out_of_range);
  EXPECT_THROW(t(1, 3), std::out_of_range);
  // The start (2, 2) is valid, at offset 4, but 4 + 3 passes the 6 elements.
  EXPECT_THROW(t.run(3, 2, 2), std::out_of_range);
}

}  // namespace
}  // namespace kit
