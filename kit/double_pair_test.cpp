#include "kit/double_pair.h"

#include "kit/double_quad.h"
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

// Two blends side by side, each rounded to float and used again in double,
// as scalar code forms the ends of a row and then the points between.
[[gnu::noinline]] void blends_of_rounded(const float* p, const float* q, double t, float* out) {
  const auto a0 = static_cast<float>(t * p[0] + (1.0 - t) * q[0]);
  const auto a1 = static_cast<float>(t * p[1] + (1.0 - t) * q[1]);
  out[0] = static_cast<float>(t * a0 + 1.0);
  out[1] = static_cast<float>(t * a1 + 1.0);
}

// The build keeps such roundings: GCC 12's basic-block vectorizer, where it
// is not turned off, keeps the unrounded doubles and gives the values of
// the comments. Worked out step by step in IEEE doubles (Python's):
// t p + (1 - t) q = -1.26693... (rounded to -0x1.445584p+0) and
// -3.08784... (-0x1.8b3e74p+1); t times these plus one, rounded.
TEST(DoublePair, TheBuildKeepsARoundingToFloatOfValuesFormedSideBySide) {
  // Read at run time, so that the compiler cannot work the values out itself.
  const volatile float given[5] = {-0x1.67a194p+2f, 0x1.dc0ceep+1f, 0x1.4f03cap+1f, -0x1.253560p+3f, 0x1.e2e75p-2f};
  const float p[2] = {given[0], given[1]};
  const float q[2] = {given[2], given[3]};
  float out[2];
  blends_of_rounded(p, q, given[4], out);
  EXPECT_EQ(out[0], 0x1.9c31eep-2f);   // unrounded: 0x1.9c31f0p-2
  EXPECT_EQ(out[1], -0x1.d3216ep-2f);  // unrounded: -0x1.d3216cp-2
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
// The formulas of the pairs' test in four lanes, each value rounded once, and
// a blend of ends that were rounded to floats and widened again; the
// floats of each lane.
struct QuadFormulas {
  float product[4], sum[4], blend[4], blend_of_rounded[4];
};

KIT_WIDE void store_lanes(float* to, FloatQuad values) { _mm_storeu_ps(to, values.lanes); }

KIT_WIDE QuadFormulas quad_formulas(const float a[4], const float b[4], const float z[4], const float w[4], float c) {
  const DoubleQuad qa = DoubleQuad::of(FloatQuad::load(a)), qb = DoubleQuad::of(FloatQuad::load(b));
  const DoubleQuad qz = DoubleQuad::of(FloatQuad::load(z)), qw = DoubleQuad::of(FloatQuad::load(w));
  QuadFormulas stored;
  store_lanes(stored.product, rounded(qa * static_cast<double>(c)));
  store_lanes(stored.sum, rounded(qz + qb * static_cast<double>(c)));
  store_lanes(stored.blend, rounded(qw * qa + (1.0 - qw) * qb));
  const DoubleQuad ra = DoubleQuad::of(rounded(qa * qz)), rb = DoubleQuad::of(rounded(qb * qz));
  store_lanes(stored.blend_of_rounded, rounded(static_cast<double>(c) * ra + (1.0 - static_cast<double>(c)) * rb));
  return stored;
}

TEST(DoubleQuad, EachLaneGivesTheBitsOfTheScalarFormula) {
  if (!wide_vectors()) GTEST_SKIP() << "no wider vector unit here";
  std::mt19937 random(15);
  for (int trial = 0; trial < 200000; ++trial) {
    float a[4], b[4], z[4], w[4];
    for (int k = 0; k < 4; ++k) a[k] = any_float(random), b[k] = any_float(random), z[k] = any_float(random),
                                w[k] = any_float(random);
    const float c = any_float(random);
    const QuadFormulas lanes = quad_formulas(a, b, z, w, c);
    const double cd = c;
    for (int k = 0; k < 4; ++k) {
      const double wd = w[k];
      const auto scalar_product = static_cast<float>(static_cast<double>(a[k]) * cd);
      const auto scalar_sum = static_cast<float>(static_cast<double>(z[k]) + static_cast<double>(b[k]) * cd);
      const auto scalar_blend = static_cast<float>(wd * a[k] + (1.0 - wd) * b[k]);
      // Kept floats by the store: GCC 12's SLP vectorizer can drop such a
      // rounding where it forms values side by side.
      const volatile float ra = static_cast<float>(static_cast<double>(a[k]) * z[k]);
      const volatile float rb = static_cast<float>(static_cast<double>(b[k]) * z[k]);
      const auto scalar_blend_of_rounded = static_cast<float>(cd * ra + (1.0 - cd) * rb);
      ASSERT_TRUE(same_value(lanes.product[k], scalar_product)) << trial << " lane " << k;
      ASSERT_TRUE(same_value(lanes.sum[k], scalar_sum)) << trial << " lane " << k;
      ASSERT_TRUE(same_value(lanes.blend[k], scalar_blend)) << trial << " lane " << k;
      ASSERT_TRUE(same_value(lanes.blend_of_rounded[k], scalar_blend_of_rounded)) << trial << " lane " << k;
    }
  }
}

// Pairs and triples of floats taken apart, and points put together again,
// each value in its place; a store of fewer points writes no point beyond.
KIT_WIDE void take_apart_and_store(const float* pairs, const float* triples, float* two_ways, float* three_ways,
                                   float* some) {
  FloatQuad a, b, c;
  load_pairs(pairs, a, b);
  store_points(two_ways, a, b, FloatQuad::of(0.0f, 0.0f, 0.0f, 0.0f), 4);
  load_triples(triples, a, b, c);
  store_points(three_ways, a, b, c, 4);
  store_points(some, a, b, c, 2);
}

// A point read with the float beyond it, its z in the fourth lane; a value
// in every lane.
KIT_WIDE void point_and_all(const float* xyz, float value, float* point, float* all) {
  store_lanes(point, FloatQuad::point(xyz));
  store_lanes(all, FloatQuad::all(value));
}

TEST(DoubleQuad, ValuesGoInAndOutStationByStation) {
  if (!wide_vectors()) GTEST_SKIP() << "no wider vector unit here";
  float pairs[8], triples[12];
  for (int k = 0; k < 8; ++k) pairs[k] = static_cast<float>(k + 1);
  for (int k = 0; k < 12; ++k) triples[k] = static_cast<float>(k + 1);
  float two_ways[13] = {}, three_ways[13] = {}, some[13] = {};
  for (float& v : some) v = -1.0f;
  take_apart_and_store(pairs, triples, two_ways, three_ways, some);
  for (int point = 0; point < 4; ++point) {
    EXPECT_EQ(two_ways[3 * point], pairs[2 * point]) << point;
    EXPECT_EQ(two_ways[3 * point + 1], pairs[2 * point + 1]) << point;
    EXPECT_EQ(two_ways[3 * point + 2], 0.0f) << point;
  }
  for (int k = 0; k < 12; ++k) EXPECT_EQ(three_ways[k], triples[k]) << k;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(some[k], triples[k]) << k;
  for (int k = 7; k < 13; ++k) EXPECT_EQ(some[k], -1.0f) << k;
  const float xyz[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  float point[4], all[4];
  point_and_all(xyz, 5.0f, point, all);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(point[k], xyz[k < 3 ? k : 2]) << k;
    EXPECT_EQ(all[k], 5.0f) << k;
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
