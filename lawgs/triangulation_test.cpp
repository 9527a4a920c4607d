#include "lawgs/triangulation.h"

#include <gtest/gtest.h>

#include <vector>

namespace lawgs {
namespace {

using Triangles = std::vector<std::array<std::uint32_t, 3>>;

Triangles split(const std::vector<float>& xyz, std::int32_t lines, std::int32_t points, bool mirrored, Panels* panels = nullptr) {
  Triangles t;
  const Panels p = split_grid(lines, points, xyz, mirrored,
                              [&](const Triangle& tri, const std::array<double, 3>&) { t.push_back({tri.a, tri.b, tri.c}); });
  if (panels != nullptr) *panels = p;
  return t;
}

// One quadrilateral of 2 lines of 2 points: corners 0 and 1 on the first
// line, 2 and 3 on the second, so that it runs 0, 1, 3, 2 around.
TEST(Triangulation, SplitsAlongTheShorterDiagonal) {
  struct Case {
    const char* what;
    std::vector<float> xyz;
    bool mirrored;
    Triangles expected;
  };
  const Case cases[] = {
      // A unit square: the diagonals tie, the one from the first corner is taken.
      {"square", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, false, {{0, 1, 3}, {0, 3, 2}}},
      // Sheared: from (0,0) to (3,1) is longer than from (2,0) to (1,1).
      {"sheared", {0, 0, 0, 2, 0, 0, 1, 1, 0, 3, 1, 0}, false, {{0, 1, 2}, {1, 3, 2}}},
      // Sheared the other way: from (0,0) to (1,1) is the shorter.
      {"sheared back", {0, 0, 0, 2, 0, 0, -1, 1, 0, 1, 1, 0}, false, {{0, 1, 3}, {0, 3, 2}}},
      // A mirrored copy turns each triangle the other way round.
      {"mirrored", {0, 0, 0, 2, 0, 0, 1, 1, 0, 3, 1, 0}, true, {{0, 2, 1}, {1, 2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.xyz, 2, 2, c.mirrored), c.expected) << c.what;
}

TEST(Triangulation, DropsTrianglesOfNoAreaAndCountsThePanels) {
  // Three lines of two points: the first line is one point twice (a nose),
  // the last lies on the second (no area at all).
  const std::vector<float> xyz = {0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0};
  Panels panels;
  // The nose quadrilateral: diagonals from (0,0,0) to (1,1,0) and from
  // (0,0,0) to (1,0,0); the shorter gives (0,1,2) of no area and (1,3,2).
  EXPECT_EQ(split(xyz, 3, 2, false, &panels), (Triangles{{1, 3, 2}}));
  EXPECT_EQ(panels.panels, 2);
  EXPECT_EQ(panels.partial, 1);
  EXPECT_EQ(panels.empty, 1);
  EXPECT_TRUE(split(xyz, 1, 6, false).empty());  // a single line has no panel
}

}  // namespace
}  // namespace lawgs
