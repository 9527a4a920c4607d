/*
 * Checks the listing line by line against stores filled by hand, without a deck, a reader or a
 * transform. Each test sets a few counts and values in a zeroed store, passes it through listed,
 * and compares the resulting lines by position. The count block takes the first eight lines, so
 * the first component starts at l[8]. The size is asserted before the indexing, because a failed
 * ASSERT leaves the test before a missing line could be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/corvelprocedures.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::lines;

// Captures the console for the length of the call, so each test that lists a store also checks the
// two progress lines.
std::vector<std::string> listed(const corvelcommon& c) {
  CapturedConsole console;
  kit::StringOut listing;
  DumpConfigurationData(listing, c);
  EXPECT_EQ(lines(console.out.text()), (std::vector<std::string>{" Begin subroutine DumpConfigurationData",
                                                                  " Configuration Data has been dumped"}));
  return lines(listing.text());
}

// Two zeros as free form prints them, each right-aligned in twelve columns.
const std::string zeros2 = "           0           0";

TEST(DumpConfigurationData, WithoutComponentsOnlyTheCounts) {
  auto c = phases::store();
  c->nradx(3) = 7;  // listed whatever nfus is
  EXPECT_EQ(listed(*c), (std::vector<std::string>{"    0    0    0    0    0    0    0", zeros2, "           0",
                                                   "           0           0           7           0",
                                                   zeros2 + zeros2, zeros2, zeros2, zeros2}));
}

TEST(DumpConfigurationData, WingSectionsThenTheirExtremes) {
  auto c = phases::store();
  c->j1 = -1;
  c->nwaf = 20;
  c->nwafor = 3;
  // 12345.0000 takes ten characters, one more than the field, so l[11] shows nine asterisks right
  // after the station number.
  c->waford(1, 3, 2) = 12345.0f;  // too wide for fixed(9,4)
  c->waford(1, 1, 2) = -0.00001f;  // rounds to a zero that keeps its sign
  // 0.03125 is exact in binary and lies halfway between 0.0312 and 0.0313; the listing is expected
  // to choose 0.0312.
  c->tzord(1, 3) = 0.03125f;       // a tie, to the even digit
  c->ordmax(20, 2) = -1.5f;
  const auto l = listed(*c);
  // Each section takes a title, a heading and three stations, five lines in all. ORDMAX is
  // therefore at 8 + 100 = 108, and the extremes of section 20 are at 128, the last line.
  ASSERT_EQ(l.size(), 8u + 20u * 5u + 1u + 20u);
  EXPECT_EQ(l[8], "Airfoil # 1  of 20");
  EXPECT_EQ(l[9], "        x        y     z-upper  z-lower");
  EXPECT_EQ(l[11], "  2*********   0.0000  -0.0000   0.0000   0.0000");
  EXPECT_EQ(l[12], "  3   0.0000   0.0000   0.0000   0.0000   0.0312");
  EXPECT_EQ(l[8 + 19 * 5], "Airfoil #20  of 20");
  EXPECT_EQ(l[108], " ORDMAX");
  EXPECT_EQ(l[128], "       0.000000      -1.500000");
}

TEST(DumpConfigurationData, ArbitrarySectionsRowByRowStationByStation) {
  auto c = phases::store();
  c->j2 = 1;
  c->nfus = 1;
  c->nradx(1) = 5;
  c->nforx(1) = 3;
  c->xfus(3, 1) = 2.5f;
  c->sfus(5, 3, 1, 1) = 0.125f;
  c->sfus(5, 3, 2, 1) = -1.0f;
  const auto l = listed(*c);
  // Three stations of five points give 15 rows after the two heading lines. The point index runs
  // fastest, so station 2 starts at l[15] and the last point of station 3 is l[24].
  ASSERT_EQ(l.size(), 8u + 2u + 15u);
  EXPECT_EQ(l[8], "Fuselage Segment # 1  of 1");
  EXPECT_EQ(l[9], "             x         y         z");
  EXPECT_EQ(l[10], "   1   1   0.00000   0.00000   0.00000");
  EXPECT_EQ(l[15], "   2   1   0.00000   0.00000   0.00000");
  EXPECT_EQ(l[24], "   3   5   2.50000   0.12500  -1.00000");
}

TEST(DumpConfigurationData, CircularSectionsAndPods) {
  auto c = phases::store();
  c->j2 = -1;
  c->nfus = 1;
  // With circular sections this count must not add rows: the segment has one station and so one
  // row.
  c->nradx(1) = 9;
  c->nforx(1) = 1;
  c->xfus(1, 1) = 1.0f, c->zfus(1, 1) = 0.5f, c->fusard(1, 1) = 2.0f, c->fusrad(1, 1) = 0.75f;
  c->j3 = 1;
  c->np = 1;
  c->npodor = 4;
  c->podorg(1, 1) = 0.5f, c->podorg(1, 2) = 2.0f, c->podorg(1, 3) = -1.0f;
  c->xpod(1, 4) = 3.0f, c->podord(1, 4) = 0.25f;
  const auto l = listed(*c);
  ASSERT_EQ(l.size(), 8u + 3u + 6u);
  EXPECT_EQ(l[9], "         x         z         S         r");
  EXPECT_EQ(l[10], "   1   1.00000   0.50000   2.00000   0.75000");
  EXPECT_EQ(l[11], " Pod # 1   of  1");
  EXPECT_EQ(l[12], "         x         y         z         r");
  EXPECT_EQ(l[16], "   4   3.50000   2.00000  -1.00000   0.25000");
}

TEST(DumpConfigurationData, FinsAndCanardsByTheMagnitudeOfTheirCounts) {
  auto c = phases::store();
  c->j4 = 1;
  c->nf = -2;
  c->nfinor = 3;
  c->finx3(2, 2, 3) = 10.0f, c->finx2(2, 2, 3) = -0.5f, c->finord(2, 2, 3) = 0.5f, c->finorg(2, 2, 3) = 1.25f;
  c->j5 = 1;
  c->ncan = -1;  // listed as one canard of zeros, though none was read
  c->ncanor = -4;
  const auto l = listed(*c);
  // A fin takes three heading lines and three stations, a canard three and four. Fin 2 thus starts
  // at 8 + 6 = 14, and its third station is at 14 + 3 + 2 = 19.
  ASSERT_EQ(l.size(), 8u + 2u * 6u + 7u);
  EXPECT_EQ(l[6], "          -2           3");
  EXPECT_EQ(l[7], "          -1          -4");
  EXPECT_EQ(l[8], "Fin # 1   of  2");
  EXPECT_EQ(l[9], "               root                                   tip");
  EXPECT_EQ(l[10], "        x      y-inbd  y-outbd     z          x      y-inbd  y-outbd     z");
  EXPECT_EQ(l[14], "Fin # 2   of  2");
  EXPECT_EQ(l[19], "  3   0.0000   0.0000   0.0000   0.0000    10.0000  -0.5000   0.5000   1.2500");
  EXPECT_EQ(l[20], "Canard # 1   of  1");
  EXPECT_EQ(l[22], "        x        y     z-upper  z-lower       x        y     z-upper  z-lower");
  EXPECT_EQ(l[26], "  4   0.0000   0.0000   0.0000   0.0000     0.0000   0.0000   0.0000   0.0000");
}

}  // namespace
}  // namespace corvel
