#include <gtest/gtest.h>

#include "corvel/corvelprocedures.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::lines;

// One wing section of stations 0, 25 and 100 percent, with the same
// half-thickness and camber at each.
void onesection(corvelcommon& c, float x, float z, float chord, float half, float camber) {
  c.j1 = 1;
  c.nwaf = 2;
  c.nwafor = 3;
  c.xaf(1) = 0.0f, c.xaf(2) = 25.0f, c.xaf(3) = 100.0f;
  c.waforg(1, 1) = x, c.waforg(1, 2) = 1.5f, c.waforg(1, 3) = z, c.waforg(1, 4) = chord;
  for (int k = 1; k <= 3; ++k) {
    c.waford(1, 1, k) = c.waford(1, 2, k) = half;
    c.tzord(1, k) = camber;
  }
}

TEST(TransformConfigurationData, TheWorkedWingSection) {
  CapturedConsole console;
  auto c = phases::store();
  onesection(*c, 2.0f, 0.5f, 4.0f, 3.0f, 0.1f);
  TransformConfigurationData(*c);
  // f = float(4 x 0.0099999998) = 0.039999999; x = 2 + 25 f = 3 exactly;
  // upper z = float(3 f + 0.5 + 0.1) is the float of 0.72; lower z =
  // float(0.5 - 3 f + 0.1) = 0.48000002, one step above the float of 0.48.
  EXPECT_EQ(c->waford(1, 3, 2), 3.0f);
  EXPECT_EQ(c->waford(1, 1, 2), 0.72f);
  EXPECT_EQ(c->waford(1, 2, 2), 0.48000002f);
  EXPECT_EQ(c->waford(1, 3, 3), 6.0f);  // the trailing edge: 2 + 100 f, rounded once
  EXPECT_EQ(c->waforg(1, 2), 1.5f);     // y is left alone
  EXPECT_EQ(lines(console.out.text()), (std::vector<std::string>{" Begin subroutine TransformConfigurationData",
                                                                  " Configuration Data has been transformed"}));
}

TEST(TransformConfigurationData, NoThicknessOrNoChordPutsThePointsOnTheCamberLine) {
  CapturedConsole console;
  auto c = phases::store();
  onesection(*c, 2.0f, 0.5f, 4.0f, 0.0f, 0.25f);
  c->waforg(2, 1) = 7.0f, c->waforg(2, 3) = -1.0f, c->waforg(2, 4) = 0.0f;  // a chord of 0
  for (int k = 1; k <= 3; ++k) c->waford(2, 1, k) = c->waford(2, 2, k) = 5.0f, c->tzord(2, k) = 0.5f;
  TransformConfigurationData(*c);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(c->waford(1, 1, k), 0.75f);
    EXPECT_EQ(c->waford(1, 2, k), 0.75f);
    EXPECT_EQ(c->waford(2, 3, k), 7.0f);
    EXPECT_EQ(c->waford(2, 1, k), -0.5f);
    EXPECT_EQ(c->waford(2, 2, k), -0.5f);
  }
}

TEST(TransformConfigurationData, TheWorkedFin) {
  CapturedConsole console;
  auto c = phases::store();
  c->j4 = 1;
  c->nf = -1;
  c->nfinor = 3;
  // Root at y 0, tip at y 0.5, chord 2 at both ends, half-thickness 5 at station 2.
  c->finorg(1, 1, 1) = 1.0f, c->finorg(1, 1, 4) = 2.0f;
  c->finorg(1, 2, 1) = 1.5f, c->finorg(1, 2, 2) = 0.5f, c->finorg(1, 2, 4) = 2.0f;
  c->xfin(1, 2) = 50.0f, c->xfin(1, 3) = 100.0f;
  c->finord(1, 1, 2) = c->finord(1, 2, 2) = 5.0f;
  TransformConfigurationData(*c);
  // t = float(5 x float(2 x 0.0099999998)) = 0.099999994.
  EXPECT_EQ(c->finord(1, 1, 2), 0.099999994f);
  EXPECT_EQ(c->finx2(1, 1, 2), -0.099999994f);
  EXPECT_EQ(c->finord(1, 2, 2), 0.6f);
  EXPECT_EQ(c->finx2(1, 2, 2), 0.4f);
  EXPECT_EQ(c->finx3(1, 1, 3), 3.0f);
  EXPECT_EQ(c->finx3(1, 2, 2), 2.5f);
  EXPECT_EQ(c->finord(1, 2, 1), 0.5f);  // no thickness: on the tip chord line
  EXPECT_EQ(c->finx2(1, 2, 1), 0.5f);
}

TEST(TransformConfigurationData, CanardsAreSymmetricUnlessTheirLowerSurfaceIsTheirOwn) {
  CapturedConsole console;
  auto c = phases::store();
  c->j5 = 1;
  c->ncan = 1;
  c->ncanor = -3;
  for (int e = 1; e <= 2; ++e) {
    c->canorg(1, e, 1) = 1.0f, c->canorg(1, e, 3) = 0.25f * static_cast<float>(e), c->canorg(1, e, 4) = 4.0f;
    c->canord(1, e, 2) = 2.5f;
    c->canor1(1, e, 2) = e == 1 ? 2.5f : 1.25f;
  }
  c->xcan(1, 2) = 25.0f;
  TransformConfigurationData(*c);
  // f = 0.039999999: 2.5 f = 0.099999998 and 1.25 f = 0.049999999, to the nearest float.
  EXPECT_EQ(c->canord(1, 1, 2), static_cast<float>(0.25 + 2.5 * static_cast<double>(0.039999999f)));
  EXPECT_EQ(c->canor1(1, 1, 2), static_cast<float>(0.25 - 2.5 * static_cast<double>(0.039999999f)));
  EXPECT_EQ(c->canor1(1, 2, 2), static_cast<float>(0.5 - 1.25 * static_cast<double>(0.039999999f)));
  EXPECT_EQ(c->canorx(1, 2, 2), 2.0f);
  EXPECT_EQ(c->canorx(1, 1, 1), 1.0f);
}

TEST(ComputeConfigurationBounds, KeepsTheFirstHighestAndLowest) {
  CapturedConsole console;
  auto c = phases::store();
  c->j1 = 1;
  c->nwaf = 2;
  c->nwafor = 10;
  const float upper[10] = {0, 1, 2, 7, 3, 7, 2, 1, 0, -1};
  const float lower[10] = {0, -1, -3, -2, -4, -4, -1, 0, 0, 1};
  for (int k = 1; k <= 10; ++k) {
    c->waford(1, 1, k) = upper[k - 1];
    c->waford(1, 2, k) = lower[k - 1];
    c->waford(2, 1, k) = c->waford(2, 2, k) = -2.0f;
  }
  ComputeConfigurationBounds(*c);
  EXPECT_EQ(c->ordmax(1, 1), 7.0f);
  EXPECT_EQ(c->ordmax(1, 2), -4.0f);
  EXPECT_EQ(c->ordmax(2, 1), -2.0f);
  EXPECT_EQ(c->ordmax(2, 2), -2.0f);
  EXPECT_EQ(c->ordmax(3, 1), 0.0f);  // beyond nwaf nothing is computed
}

}  // namespace
}  // namespace corvel
