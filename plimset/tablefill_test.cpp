#include "plimset/tablefill.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace plimset {
namespace {

TEST(FillArray, EndsExactAndEquallySpacedBetween) {
  std::array<float, 3> three{9, 9, 9};
  fillarray(1.0f, 2.0f, std::span(three).first(0));
  EXPECT_EQ(three, (std::array<float, 3>{9, 9, 9}));
  fillarray(1.0f, 2.0f, std::span(three).first(1));
  EXPECT_EQ(three, (std::array<float, 3>{1, 9, 9}));
  fillarray(1.0f, 2.0f, std::span(three).first(2));
  EXPECT_EQ(three, (std::array<float, 3>{1, 2, 9}));
  fillarray(0.7f, 0.7f, three);
  EXPECT_EQ(three, (std::array<float, 3>{0.7f, 0.7f, 0.7f}));

  std::array<float, 21> twentieths{};
  fillarray(0.0f, 1.0f, twentieths);
  for (int k = 0; k <= 20; ++k) EXPECT_EQ(twentieths[static_cast<std::size_t>(k)], static_cast<float>(k / 20.0));
  EXPECT_EQ(twentieths[20], 1.0f);

  std::array<float, 11> whole{};
  fillarray(2.0f, 12.0f, whole);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(whole[static_cast<std::size_t>(k)], static_cast<float>(2 + k));
  // Downwards the 32-bit fraction shows: t = 0.9f is 0.89999997615814208984375,
  // so 12 - 10 t is 3 + 2^-22 exactly, the float above 3.
  fillarray(12.0f, 2.0f, whole);
  EXPECT_EQ(whole[9], 3.0f + 0x1p-22f);
}

TEST(Taint, DegreeTwoThroughNeighbouringEntries) {
  const std::vector<float> x{0, 1, 2, 3};
  const std::vector<float> y{0, 1, 4, 9};
  EXPECT_EQ(taint(x, y, 1.5f, 2), 2.25f);  // entries 2 to 4
  EXPECT_EQ(taint(x, y, 2.0f, 2), 4.0f);
  EXPECT_EQ(taint(x, y, 4.0f, 2), 16.0f);   // extrapolated from the last three
  EXPECT_EQ(taint(x, y, -1.0f, 2), 1.0f);   // and from the first three
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(taint(x, y, x[i], 2), y[i]);
}

TEST(Taint, ShortTablesLowerTheDegree) {
  const std::vector<float> x{0, 2, 5};
  const std::vector<float> y{7, 3, 1};
  // One entry: its ordinate, wherever v is.
  EXPECT_EQ(taint(std::span(x).first(1), std::span(y).first(1), 100.0f, 2), 7.0f);
  // Two entries: the straight line through them, not an entry before the first.
  const std::vector<float> y2{0, 4};
  EXPECT_EQ(taint(std::span(x).first(2), y2, 1.0f, 2), 2.0f);
  EXPECT_EQ(taint(std::span(x).first(2), y2, 3.0f, 2), 6.0f);
  EXPECT_EQ(taint(std::span(x).first(2), y2, 0.0f, 2), 0.0f);
}

}  // namespace
}  // namespace plimset
