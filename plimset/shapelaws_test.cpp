#include "plimset/shapelaws.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace plimset {
namespace {

std::string seven_digits(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
  return text;
}

TEST(ShapeLaws, ValuesAtAQuarterAHalfAndThreeQuarters) {
  struct Case {
    const char* law;
    float (*value)(float);
    const char* at[3];  // seven significant digits at 0.25, 0.5, 0.75
  };
  const Case cases[] = {
      {"parabolic", parabolic, {"0.4375", "0.75", "0.9375"}},
      {"searshaack", searshaack, {"0.5379396", "0.8059275", "0.9527489"}},
      {"vonkarmanogive", vonkarmanogive, {"0.4421551", "0.7071068", "0.8969386"}},
      {"ellipsoid", ellipsoid, {"0.6614378", "0.8660254", "0.9682459"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value(0.0f), 0.0f) << c.law;
    EXPECT_EQ(c.value(1.0f), 1.0f) << c.law;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seven_digits(c.value(0.25f * static_cast<float>(i + 1))), c.at[i]) << c.law;
  }
}

TEST(ShapeLaws, TheCodeChoosesTheLawAndAnyOtherIsStraight) {
  EXPECT_EQ(shapelaw(0, 0.25f), parabolic(0.25f));
  EXPECT_EQ(shapelaw(1, 0.25f), searshaack(0.25f));
  EXPECT_EQ(shapelaw(2, 0.25f), vonkarmanogive(0.25f));
  EXPECT_EQ(shapelaw(3, 0.25f), ellipsoid(0.25f));
  EXPECT_EQ(shapelaw(4, 0.25f), 0.25f);
  EXPECT_EQ(shapelaw(99, 0.3f), 0.3f);
}

// bodyradius(bcode, s, lnose, lbody, ltail, rnose, rbase, radius)
TEST(BodyRadius, NoseMiddleAndTailRegions) {
  // A parabolic nose of 0.5 and tail of 0.25 on a body of 1, radius 2.
  EXPECT_EQ(bodyradius(0, 0.0f, 0.5f, 1.0f, 0.25f, 0.5f, 1.0f, 2.0f), 0.5f);        // rnose at the tip
  EXPECT_EQ(bodyradius(0, 0.125f, 0.5f, 1.0f, 0.25f, 0.0f, 1.0f, 2.0f), 0.875f);    // t = 0.25
  EXPECT_EQ(bodyradius(0, 0.5f, 0.5f, 1.0f, 0.25f, 0.0f, 1.0f, 2.0f), 2.0f);        // s = lnose: not the nose
  EXPECT_EQ(bodyradius(0, 0.75f, 0.5f, 1.0f, 0.25f, 0.0f, 1.0f, 2.0f), 2.0f);       // s = lbody - ltail: not the tail
  EXPECT_EQ(bodyradius(0, 0.875f, 0.5f, 1.0f, 0.25f, 0.0f, 1.0f, 2.0f), 1.75f);     // t = 0.5: 1 + 1 * 0.75
  EXPECT_EQ(bodyradius(0, 1.0f, 0.5f, 1.0f, 0.25f, 0.0f, 1.0f, 2.0f), 1.0f);        // rbase at the base
}

TEST(BodyRadius, EdgeRegions) {
  // No nose region for a nose of length zero or less.
  EXPECT_EQ(bodyradius(0, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 2.0f), 2.0f);
  EXPECT_EQ(bodyradius(0, 0.0f, -1.0f, 1.0f, 0.0f, 5.0f, 0.0f, 2.0f), 2.0f);
  // No tail with ltail zero, as initially: rbase has no effect.
  EXPECT_EQ(bodyradius(0, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f, 7.0f, 2.0f), 2.0f);
  // Nose 0.5 and tail 0.75 overlap on (0.25, 0.5): the nose wins there.
  EXPECT_EQ(bodyradius(0, 0.375f, 0.5f, 1.0f, 0.75f, 0.0f, 0.0f, 2.0f), 1.875f);  // nose t = 0.75
  EXPECT_EQ(bodyradius(0, 0.625f, 0.5f, 1.0f, 0.75f, 0.0f, 0.0f, 2.0f), 1.5f);    // tail t = 0.5
  // Every radius is 0 with the initial values.
  EXPECT_EQ(bodyradius(0, 0.3f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
  // An ellipsoid nose of 3 from rnose 0.5 to radius 1.5.
  EXPECT_EQ(bodyradius(3, 0.0f, 3.0f, 10.0f, 0.0f, 0.5f, 0.0f, 1.5f), 0.5f);
  EXPECT_EQ(bodyradius(3, 3.0f, 3.0f, 10.0f, 0.0f, 0.5f, 0.0f, 1.5f), 1.5f);
}

// bodycamber(s, lnose, lbody, ltail, znose, zbase)
TEST(BodyCamber, SquareLawsAtBothEndsAndZeroBetween) {
  EXPECT_EQ(bodycamber(0.0f, 0.5f, 1.0f, 0.5f, 0.8f, 1.0f), 0.8f);
  EXPECT_EQ(bodycamber(0.25f, 0.5f, 1.0f, 0.5f, 0.8f, 1.0f), 0.2f);
  EXPECT_EQ(bodycamber(0.5f, 0.5f, 1.0f, 0.5f, 0.8f, 1.0f), 0.0f);
  EXPECT_EQ(bodycamber(0.75f, 0.5f, 1.0f, 0.5f, 0.8f, 1.0f), 0.25f);
  EXPECT_EQ(bodycamber(1.0f, 0.5f, 1.0f, 0.5f, 0.8f, 1.0f), 1.0f);
  EXPECT_EQ(bodycamber(0.0f, 0.0f, 1.0f, 0.0f, 0.8f, 1.0f), 0.0f);  // no nose, no tail
}

}  // namespace
}  // namespace plimset
