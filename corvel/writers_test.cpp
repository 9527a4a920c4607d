/*
 * Fills a store by hand with one small component at a time, runs all five writers over it and
 * checks the file's records and the console lines. A test turns its component on through one of j1
 * to j5 and sets the counts; the other writers then add nothing, so the file holds that component
 * alone. An object is a name record, a count record and then lines x points coordinate records,
 * and the indexes into w.file are worked out from that. Most points are left at the store's own
 * values, and the tests look at the few they set.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "corvel/corvelprocedures.h"
#include "corvel/geometry.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::lines;

// What the writers put into the file and on the console.
struct Written {
  std::vector<std::string> file, console;
};

// The console is captured before the first writer runs, so that no message goes past it. The texts
// are split into lines only after the last writer.
Written writeall(const corvelcommon& c) {
  CapturedConsole console;
  kit::StringOut output;
  wingtowgs(output, c);
  fuselagetowgs(output, c);
  podstowgs(output, c);
  finstowgs(output, c);
  canardstowgs(output, c);
  return {lines(output.text()), lines(console.out.text())};
}

// Splits at blanks, so column positions are not checked here. A field that is missing or not a
// number comes back as 0.
std::array<float, 3> point(const std::string& line) {
  std::istringstream in(line);
  std::array<float, 3> p{};
  in >> p[0] >> p[1] >> p[2];
  return p;
}

// Each count takes 11 columns after a blank, and one more blank precedes the tail. The default
// tail serves all components but the wing, which spaces its last fields differently.
std::string header(int number, int lines, int points, const char* tail = " 0   0 0 0   0 0 0   1 1 1 0") {
  char text[128];
  std::snprintf(text, sizeof text, " %11d %11d %11d %s", number, lines, points, tail);
  return text;
}

TEST(Writers, WriteNothingForAnAbsentComponent) {
  auto c = phases::store();
  const Written w = writeall(*c);
  EXPECT_TRUE(w.file.empty());
  EXPECT_TRUE(w.console.empty());
}

TEST(Wingtowgs, TwoObjectsOfOneLinePerSection) {
  auto c = phases::store();
  c->j1 = -1;
  c->nwaf = 2;
  c->nwafor = 3;
  for (int k = 1; k <= 3; ++k) {
    // Column 3 comes out as x, column 1 as the upper z and column 2 as the lower z.
    c->waford(2, 3, k) = static_cast<float>(k);
    c->waford(2, 1, k) = 0.5f;
    c->waford(2, 2, k) = -0.5f;
  }
  c->waforg(2, 2) = 4.0f;
  const Written w = writeall(*c);
  ASSERT_EQ(w.file.size(), 16u);  // 2 x (2 + 2 x 3)
  EXPECT_EQ(w.file[0], " 'WING UPPER'");
  EXPECT_EQ(w.file[1], header(1, 2, 3, "  0   0 0 0   0 0 0   1 1 1   1"));
  EXPECT_EQ(w.file[8], " 'WING LOWER'");
  EXPECT_EQ(w.file[9], header(2, 2, 3, "  0   0 0 0   0 0 0   1 1 1   1"));
  // Record 7 is 2 + 1 x 3 + 2: section 2, point 3. The lower object starts at 8, so its twin is
  // record 15.
  EXPECT_EQ(point(w.file[7]), (std::array<float, 3>{3.0f, 4.0f, 0.5f}));
  EXPECT_EQ(point(w.file[15]), (std::array<float, 3>{3.0f, 4.0f, -0.5f}));
  EXPECT_EQ(w.console, std::vector<std::string>{" Wing data sent to Wgs."});
}

TEST(Fuselagetowgs, CircularSectionsAreMeridiansFromTopToBottom) {
  auto c = phases::store();
  c->j2 = -1;
  c->nfus = 2;
  c->nradx(1) = 3, c->nforx(1) = 2;
  c->nradx(2) = 4, c->nforx(2) = 1;
  // fusard holds areas, and the radius is sqrt(area / pi): 0 gives the point of the nose, 4 pi
  // gives 2. With the axis at 0.5, the top is then at 2.5 and the bottom at -1.5.
  c->xfus(1, 1) = 0.0f, c->fusard(1, 1) = 0.0f, c->zfus(1, 1) = 0.25f;  // a pointed nose
  c->xfus(2, 1) = 1.0f, c->fusard(2, 1) = 4.0f * pi, c->zfus(2, 1) = 0.5f;  // radius 2
  c->xfus(1, 2) = 3.0f, c->fusard(1, 2) = pi;
  const Written w = writeall(*c);
  ASSERT_EQ(w.file.size(), 2u + 6u + 2u + 4u);
  EXPECT_EQ(w.file[0], " 'FUSELAGE SEGMENT #           1 '");
  EXPECT_EQ(w.file[1], header(21, 3, 2));
  // The nose: every meridian through (0, 0, axis height).
  for (int k : {2, 4, 6}) EXPECT_EQ(point(w.file[static_cast<std::size_t>(k)]), (std::array<float, 3>{0, 0, 0.25f}));
  // The stations of one meridian follow each other, so with 2 stations the second one stands at
  // records 3, 5 and 7, for the meridians at 0, 90 and 180 degrees.
  EXPECT_EQ(point(w.file[3]), (std::array<float, 3>{1.0f, 0.0f, 2.5f}));  // top
  // The side at 90 degrees: y = r, z the axis height to 32-bit rounding.
  const auto side = point(w.file[5]);
  EXPECT_EQ(side[1], 2.0f);
  EXPECT_NEAR(side[2], 0.5f, 1e-6f);
  const auto bottom = point(w.file[7]);
  EXPECT_NEAR(bottom[1], 0.0f, 1e-6f);  // the sine of the 32-bit pi is not 0
  EXPECT_EQ(bottom[2], -1.5f);
  EXPECT_EQ(w.file[8], " 'FUSELAGE SEGMENT #           2 '");
  // The segments number on from 21, and each has its own count of meridians and stations.
  EXPECT_EQ(w.file[9], header(22, 4, 1));
  EXPECT_EQ(w.console, std::vector<std::string>{" Fuselage data sent to Wgs."});
}

TEST(Fuselagetowgs, GivenSectionsJoinPointKOfEveryStation) {
  auto c = phases::store();
  // A positive j2 takes the points from sfus, y in its first plane and z in its second, where the
  // -1 of the test above takes circles from fusard.
  c->j2 = 1;
  c->nfus = 1;
  c->nradx(1) = 5, c->nforx(1) = 8;
  for (int p = 1; p <= 8; ++p) {
    c->xfus(p, 1) = static_cast<float>(p);
    for (int k = 1; k <= 5; ++k) c->sfus(k, p, 1, 1) = static_cast<float>(k), c->sfus(k, p, 2, 1) = -static_cast<float>(p);
  }
  const Written w = writeall(*c);
  // 5 lines of 8 points. Line k = 1 fills records 2 to 9, so station p is at 1 + p.
  ASSERT_EQ(w.file.size(), 2u + 40u);
  EXPECT_EQ(w.file[1], header(21, 5, 8));
  for (int p = 1; p <= 8; ++p)
    EXPECT_EQ(point(w.file[static_cast<std::size_t>(1 + p)]),
              (std::array<float, 3>{static_cast<float>(p), 1.0f, -static_cast<float>(p)}));
}

TEST(Podstowgs, AHalfBodyOnThePlaneOfSymmetryAFullRingOffIt) {
  auto c = phases::store();
  c->j3 = 1;
  c->np = 2;
  c->npodor = 4;
  // Pod 1's y is left at 0, which puts it on the plane of symmetry; pod 2 stands at y = 2.5.
  c->podorg(1, 1) = 1.0f, c->podorg(1, 3) = -1.0f;
  c->podorg(2, 1) = 2.0f, c->podorg(2, 2) = 2.5f;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 4; ++k) c->xpod(i, k) = static_cast<float>(k), c->podord(i, k) = 0.5f;
  const Written w = writeall(*c);
  // The meridians are 30 degrees apart: 7 cover the half circle, 13 the full one with the first
  // repeated.
  ASSERT_EQ(w.file.size(), (2u + 7u * 4u) + (2u + 13u * 4u));
  EXPECT_EQ(w.file[0], " 'POD #           1 '");
  EXPECT_EQ(w.file[1], header(31, 7, 4));
  // The pod's origin is added to its own coordinates: x = 1 + 1, z = -1 + 0.5.
  EXPECT_EQ(point(w.file[2]), (std::array<float, 3>{2.0f, 0.0f, -0.5f}));   // top
  // Record 14 is 2 + 3 x 4, the fourth meridian, at 3 x 30 degrees.
  EXPECT_EQ(point(w.file[14])[1], 0.5f);                                     // the side, at 90 degrees
  EXPECT_EQ(point(w.file[29])[2], -1.5f);                                    // bottom
  EXPECT_EQ(w.file[30], " 'POD #           2 '");
  EXPECT_EQ(w.file[31], header(32, 13, 4));
  // The ring closes: its first and last lines coincide to 32-bit rounding.
  for (std::size_t k = 0; k < 4; ++k) {
    const auto first = point(w.file[32 + k]), last = point(w.file[32 + 48 + k]);
    EXPECT_EQ(first[0], last[0]);
    EXPECT_NEAR(first[1], last[1], 1e-6f);
    EXPECT_NEAR(first[2], last[2], 1e-6f);
  }
  EXPECT_EQ(w.console, std::vector<std::string>{" Pod data sent to Wgs."});
}

TEST(Finstowgs, AFinOnThePlaneOfSymmetryHasNoInboardSide) {
  auto c = phases::store();
  c->j4 = 1;
  // The count's sign does not matter here: -2 still writes two fins.
  c->nf = -2;
  c->nfinor = 3;
  c->finorg(2, 2, 2) = 0.5f;  // fin 2's tip stands off the plane
  c->finorg(1, 2, 3) = 2.0f;
  // The outboard point must show 9 and 7, so the -7 in finx2 would stand out if it were taken
  // instead.
  c->finx2(1, 2, 3) = -7.0f, c->finord(1, 2, 3) = 7.0f, c->finx3(1, 2, 3) = 9.0f;
  const Written w = writeall(*c);
  // One object for fin 1 and two for fin 2, each of 2 + 2 x 3 records.
  ASSERT_EQ(w.file.size(), 3u * 8u);
  EXPECT_EQ(w.file[0], " 'FIN #           1    OUTBOARD'");
  EXPECT_EQ(w.file[1], header(41, 2, 3));
  EXPECT_EQ(point(w.file[7]), (std::array<float, 3>{9.0f, 7.0f, 2.0f}));  // tip, station 3
  EXPECT_EQ(w.file[8], " 'FIN #           2    OUTBOARD'");
  // Each fin keeps two numbers even when one goes unused: fin 1 has 41 and leaves out 42, so fin 2
  // starts at 43.
  EXPECT_EQ(w.file[9], header(43, 2, 3));
  EXPECT_EQ(w.file[16], " 'FIN #           2    INBOARD'");
  EXPECT_EQ(w.file[17], header(44, 2, 3));
  EXPECT_EQ(w.console, std::vector<std::string>{" Fin data sent to Wgs."});
}

TEST(Canardstowgs, UpperAndLowerOfEachCanardInTurn) {
  auto c = phases::store();
  c->j5 = 1;
  c->ncan = 2;
  // The sign of ncanor does not reach the file, where the count is 4.
  c->ncanor = -4;
  c->canorg(2, 2, 2) = 1.5f;
  c->canorx(2, 2, 4) = 3.0f, c->canord(2, 2, 4) = 0.25f, c->canor1(2, 2, 4) = -0.125f;
  const Written w = writeall(*c);
  ASSERT_EQ(w.file.size(), 4u * 10u);
  EXPECT_EQ(w.file[0], " 'CANARD #           1   UPPER'");
  EXPECT_EQ(w.file[1], header(61, 2, 4));
  EXPECT_EQ(w.file[10], " 'CANARD #           1   LOWER'");
  EXPECT_EQ(w.file[20], " 'CANARD #           2   UPPER'");
  EXPECT_EQ(w.file[21], header(63, 2, 4));
  // Canard 2's upper object starts at record 20, so its tip at station 4 is 20 + 2 + 4 + 3 = 29;
  // the lower one is ten records on.
  EXPECT_EQ(point(w.file[29]), (std::array<float, 3>{3.0f, 1.5f, 0.25f}));
  EXPECT_EQ(w.file[31], header(64, 2, 4));
  EXPECT_EQ(point(w.file[39]), (std::array<float, 3>{3.0f, 1.5f, -0.125f}));
  EXPECT_EQ(w.console, std::vector<std::string>{" Canard data sent to Wgs."});
}

// Unlike nf, a negative ncan is not taken by its size. The console line depends on j5 and not on
// whether an object was written.
TEST(Canardstowgs, ANegativeNcanWritesNoCanardButItsConsoleLine) {
  auto c = phases::store();
  c->j5 = 1;
  c->ncan = -1;
  c->ncanor = 3;
  const Written w = writeall(*c);
  EXPECT_TRUE(w.file.empty());
  EXPECT_EQ(w.console, std::vector<std::string>{" Canard data sent to Wgs."});
}

}  // namespace
}  // namespace corvel
