#include "kit/double_pair.h"

#include "kit/double_point.h"
#include "kit/processor.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace kit {
namespace {

float lane(FloatPair values, int which) {
  float stored[7] = {};
  store_points(stored, values, values, values);
  return stored[which == 0 ? 0 : 3];
}

// Any float at all, the special ones often.
float any_float(std::mt19937& random) {
  constexpr float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::denorm_min(), -1e-40f, 3.4e38f, -3.4e38f, 0.5f};
  if (random() % 4 == 0) return specials[random() % std::size(specials)];
  return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
}

// The same bits, or NaNs both: a NaN is written as NaN whatever its sign
// and payload, which may come from either operand of a sum.
bool same_value(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

TEST(DoublePair, EachLaneGivesTheBitsOfTheScalarFormula) {
  // The section and patch formulas, each value formed in double from
  // floats and rounded once: a * c, z + b * s and w * a + (1 - w) * b.
  std::mt19937 random(14);
  for (int trial = 0; trial < 200000; ++trial) {
    float a[2], b[2], z[2], w[2];
    for (int k = 0; k < 2; ++k) a[k] = any_float(random), b[k] = any_float(random), z[k] = any_float(random),
                                w[k] = any_float(random);
    const float c = any_float(random);
    const DoublePair pa = DoublePair::of(a[0], a[1]), pb = DoublePair::of(b[0], b[1]);
    const DoublePair pz = DoublePair::of(z[0], z[1]), pw = DoublePair::of(w[0], w[1]);
    const FloatPair product = rounded(pa * c);
    const FloatPair sum = rounded(pz + pb * c);
    const FloatPair blend = rounded(pw * pa + (1.0 - pw) * pb);
    for (int k = 0; k < 2; ++k) {
      const double wd = w[k];
      const auto scalar_blend = static_cast<float>(wd * a[k] + (1.0 - wd) * b[k]);
      const auto scalar_product = static_cast<float>(static_cast<double>(a[k]) * c);
      const auto scalar_sum = static_cast<float>(static_cast<double>(z[k]) + static_cast<double>(b[k]) * c);
      ASSERT_TRUE(same_value(lane(product, k), scalar_product)) << trial;
      ASSERT_TRUE(same_value(lane(sum, k), scalar_sum)) << trial;
      ASSERT_TRUE(same_value(lane(blend, k), scalar_blend)) << trial;
    }
  }
}

#if defined(__x86_64__)
// A point's formulas in four lanes: w * a + (1 - w) * b with the ends
// rounded to floats and widened again, and a * c; the stored floats of each.
struct PointFormulas {
  float blend[4], product[4];
};

KIT_WIDE PointFormulas point_formulas(const float a[3], const float b[3], float w, float c) {
  const DoublePoint pa = DoublePoint::of(rounded(DoublePoint::of(a[0], a[1], a[2])));
  const DoublePoint pb = DoublePoint::of(b[0], b[1], b[2]);
  const double wd = w;
  PointFormulas stored;
  store_point(stored.blend, rounded(wd * pa + (1.0 - wd) * pb));
  store_point(stored.product, rounded(pa * static_cast<double>(c)));
  return stored;
}

TEST(DoublePoint, EachLaneGivesTheBitsOfTheScalarFormula) {
  if (!wide_vectors()) GTEST_SKIP() << "no wider vector unit here";
  std::mt19937 random(15);
  for (int trial = 0; trial < 200000; ++trial) {
    float a[3], b[3];
    for (int k = 0; k < 3; ++k) a[k] = any_float(random), b[k] = any_float(random);
    const float w = any_float(random), c = any_float(random);
    const PointFormulas lanes = point_formulas(a, b, w, c);
    const double wd = w;
    for (int k = 0; k < 3; ++k) {
      const auto scalar_blend = static_cast<float>(wd * a[k] + (1.0 - wd) * b[k]);
      const auto scalar_product = static_cast<float>(static_cast<double>(a[k]) * c);
      ASSERT_TRUE(same_value(lanes.blend[k], scalar_blend)) << trial << " lane " << k;
      ASSERT_TRUE(same_value(lanes.product[k], scalar_product)) << trial << " lane " << k;
    }
    // The fourth lane repeats z.
    ASSERT_TRUE(same_value(lanes.blend[3], lanes.blend[2])) << trial;
  }
}
#endif

TEST(DoublePair, PointsGoOutCoordinateByCoordinate) {
  const FloatPair x = FloatPair::of(1.0f, 4.0f), y = FloatPair::of(2.0f, 5.0f), z = FloatPair::of(3.0f, 6.0f);
  float two[7] = {};
  store_points(two, x, y, z);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(two[k], static_cast<float>(k + 1));
  float one[4] = {};
  store_point(one, x, y, z);
  EXPECT_EQ(one[0], 1.0f);
  EXPECT_EQ(one[1], 2.0f);
  EXPECT_EQ(one[2], 3.0f);
  store_point(one, FloatPair::of(7.0f, 8.0f), FloatPair::of(9.0f, 9.0f));
  EXPECT_EQ(one[0], 7.0f);
  EXPECT_EQ(one[1], 8.0f);
  EXPECT_EQ(one[2], 9.0f);
}

}  // namespace
}  // namespace kit
