/*
 * Checks the panel counts against totals worked out by hand, from a table of small configurations.
 * Each case alters a fresh zeroed store, runs CountPanels on it, and compares the full text sent
 * to the listing and to the console. The two must agree except for the opening progress line,
 * which goes to the console alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "corvel/corvelprocedures.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::lines;

struct Case {
  // Sets only the flags, counts and positions that the case depends on; the rest stays zero.
  std::function<void(corvelcommon&)> deck;
  std::vector<std::string> counts;  // the six count lines
};

// Builds the total from the five counts, so a case states only its components.
std::vector<std::string> counted(std::int32_t wing, std::int32_t fuselage, std::int32_t pods, std::int32_t fins,
                                 std::int32_t canards) {
  // Of the two blanks before each name, one belongs to the label and the other comes from
  // free-form output.
  auto line = [](std::int32_t n, const char* label) {
    char text[64];
    std::snprintf(text, sizeof text, " %11d%s", n, label);
    return std::string(text);
  };
  return {line(wing, "  wing panels"),       line(fuselage, "  fuselage panels"), line(pods, "  pod panels"),
          line(fins, "  fin panels"),        line(canards, "  canard panels"),
          line(wing + fuselage + pods + fins + canards, "  total panels")};
}

// A grid of m by n points has (m - 1)(n - 1) panels. The first circular segment gives 8 x 20 =
// 160, and the two arbitrary ones 2 x 3 + 4 x 1 = 10. Two pods, one off the plane, count as three:
// 6 x 9 x 3 = 162. A fin with only its tip off the plane still doubles, 4 x 2 = 8.
TEST(CountPanels, EachComponentAndTheTotal) {
  // NaN compares unequal to 0, so a pod with this y counts as a mirrored pair: 6 x 3 x 2 = 36.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {[](corvelcommon&) {}, counted(0, 0, 0, 0, 0)},
      {[](corvelcommon& c) { c.j1 = 1, c.nwaf = 2, c.nwafor = 3; }, counted(4, 0, 0, 0, 0)},
      {[](corvelcommon& c) { c.j2 = -1, c.nfus = 1, c.nradx(1) = 9, c.nforx(1) = 21; }, counted(0, 160, 0, 0, 0)},
      // Segments beyond nfus do not count.
      {[](corvelcommon& c) { c.j2 = 1, c.nfus = 2, c.nradx(1) = 3, c.nforx(1) = 4, c.nradx(2) = 5, c.nforx(2) = 2,
                             c.nradx(3) = 9, c.nforx(3) = 9; },
       counted(0, 10, 0, 0, 0)},
      // Two pods of 10 stations, one on the plane of symmetry.
      {[](corvelcommon& c) { c.j3 = 1, c.np = 2, c.npodor = 10, c.podorg(2, 2) = 2.0f; }, counted(0, 0, 162, 0, 0)},
      {[nan](corvelcommon& c) { c.j3 = 1, c.np = 1, c.npodor = 4, c.podorg(1, 2) = nan; }, counted(0, 0, 36, 0, 0)},
      {[](corvelcommon& c) { c.j4 = 1, c.nf = 1, c.nfinor = 5; }, counted(0, 0, 0, 4, 0)},
      {[](corvelcommon& c) { c.j4 = 1, c.nf = -1, c.nfinor = 5, c.finorg(1, 2, 2) = 0.5f; }, counted(0, 0, 0, 8, 0)},
      {[](corvelcommon& c) { c.j4 = 1, c.nf = 2, c.nfinor = 3, c.finorg(2, 1, 2) = -1.0f; }, counted(0, 0, 0, 6, 0)},
      {[](corvelcommon& c) { c.j5 = 1, c.ncan = 1, c.ncanor = -6; }, counted(0, 0, 0, 0, 10)},
      {[](corvelcommon& c) { c.j5 = 1, c.ncan = 1, c.ncanor = 6; }, counted(0, 0, 0, 0, 10)},
      // No canard is read for a negative ncan, yet its magnitude counts.
      {[](corvelcommon& c) { c.j5 = 1, c.ncan = -2, c.ncanor = 3; }, counted(0, 0, 0, 0, 8)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The cases share the checks below, so the index tells which one failed.
    SCOPED_TRACE(i);
    CapturedConsole console;
    kit::StringOut listing;
    auto c = phases::store();
    cases[i].deck(*c);
    CountPanels(listing, *c);
    std::vector<std::string> expected = cases[i].counts;
    expected.push_back(" Panels have been counted");
    EXPECT_EQ(lines(listing.text()), expected);
    // Added only after the listing has been compared, since the listing does not get this line.
    expected.insert(expected.begin(), " Begin subroutine CountPanels");
    EXPECT_EQ(lines(console.out.text()), expected);
  }
}

}  // namespace
}  // namespace corvel
