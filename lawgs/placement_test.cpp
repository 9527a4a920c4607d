/*
 * Checks placement with small points whose results can be worked out by hand. The Place tests call
 * place directly and fix the sense and order of the turns, the move and the scaling; the
 * ForEachCopy tests collect what the callback receives for the object and its images; the last
 * test grows a Box. Coordinates are compared exactly, without a tolerance, so a trace of rounding
 * after a quarter turn would fail.
 */
#include "lawgs/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lawgs {
namespace {

using Points = std::vector<float>;

// With the default index of 0 this places the object itself, with no mirror.
Points placed(const Transform& t, Points xyz, int index = 0) {
  Points out;
  place(t, index, xyz, out);
  return out;
}

Transform turned(float rx, float ry, float rz) {
  Transform t;
  t.rotation = {rx, ry, rz};
  return t;
}

TEST(Place, TurnsRightHandedAboutEachAxis) {
  // Two points in each call show both axes of the plane turning: about x, y goes to z and z goes
  // to -y.
  EXPECT_EQ(placed(turned(90, 0, 0), {0, 1, 0, 0, 0, 1}), (Points{0, 0, 1, 0, -1, 0}));
  EXPECT_EQ(placed(turned(0, 90, 0), {0, 0, 1, 1, 0, 0}), (Points{1, 0, 0, 0, 0, -1}));
  EXPECT_EQ(placed(turned(0, 0, 90), {1, 0, 0, 0, 1, 0}), (Points{0, 1, 0, -1, 0, 0}));
  // Quarter turns are exact whatever their sign or count.
  EXPECT_EQ(placed(turned(0, 0, -90), {1, 0, 0}), (Points{0, -1, 0}));
  // 450 degrees is a full turn and a quarter, so it must give just what 90 gives.
  EXPECT_EQ(placed(turned(0, 0, 450), {1, 0, 0}), (Points{0, 1, 0}));
  EXPECT_EQ(placed(turned(0, 0, 180), {1, 2, 3}), (Points{-1, -2, 3}));
  // 2 cos 30 and 2 sin 30, each rounded once to a 32-bit real.
  EXPECT_EQ(placed(turned(0, 0, 30), {2, 0, 0}), (Points{1.7320508f, 1.0f, 0}));
}

TEST(Place, TurnsAboutXThenYThenZThenTranslatesThenScales) {
  // (1,2,3) about x: (1,-3,2); about y: (2,-3,-1); about z: (3,2,-1).
  EXPECT_EQ(placed(turned(90, 90, 90), {1, 2, 3}), (Points{3, 2, -1}));
  // p' = S (R p + T): x 1 moved by 1 and scaled by 2 is 4 (scaling first
  // would give 3).
  Transform moved;
  moved.translation = {1, 0, 0};
  moved.scale = {2, 2, 2};
  EXPECT_EQ(placed(moved, {1, 0, 0}), (Points{4, 0, 0}));
  Transform t = turned(0, 0, 90);
  t.scale = {2, 3, 1};
  t.translation = {10, 0, 0.5f};
  // Turned (0,1,0), moved (10,1,0.5), scaled (20,3,0.5); scaling before the
  // turn would give (10,2,0.5), scaling before the move (10,3,0.5).
  EXPECT_EQ(placed(t, {1, 0, 0}), (Points{20, 3, 0.5f}));
}

TEST(ForEachCopy, AddsTheLocalImageBeforeAndTheGlobalImagesAfterPlacing) {
  Object object;
  object.xyz = {0, 1, 0};
  object.transform = turned(90, 0, 0);
  // The move along y tells the two mirrors apart, though both use the x-z plane: the local one
  // acts before it and leaves y at 5, the global one acts after it and makes y -5.
  object.transform.translation = {0, 5, 0};
  object.transform.local = Mirror::XZ;
  object.transform.global = Mirror::XZ;
  struct Seen {
    int index;
    bool mirrored;
    std::string label;
    Points xyz;
  };
  std::vector<Seen> seen;
  std::vector<float> buffer;
  for_each_copy(object, buffer, [&](const Copy& c) {
    // The points are copied out because for_each_copy places the next copy into the same buffer,
    // which would change what an earlier span shows.
    seen.push_back({c.index, c.mirrored, std::string(c.label), Points(c.xyz.begin(), c.xyz.end())});
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(copy_count(object.transform), 4);
  // (0,1,0) turned about x is (0,0,1); its local image (0,-1,0) is (0,0,-1).
  EXPECT_EQ(seen[0].xyz, (Points{0, 5, 1}));
  EXPECT_EQ(seen[1].xyz, (Points{0, 5, -1}));
  // The placed point (0,5,1) mirrored as a whole: y changes sign, the move included.
  EXPECT_EQ(seen[2].xyz, (Points{0, -5, 1}));
  EXPECT_EQ(seen[3].xyz, (Points{0, -5, -1}));
  EXPECT_FALSE(seen[0].mirrored);
  EXPECT_TRUE(seen[1].mirrored);
  EXPECT_TRUE(seen[2].mirrored);
  EXPECT_FALSE(seen[3].mirrored);  // mirrored twice
  EXPECT_EQ(seen[0].label, "");
  EXPECT_EQ(seen[1].label, "local image");
  EXPECT_EQ(seen[2].label, "global image");
  EXPECT_EQ(seen[3].label, "global image of the local image");
}

TEST(ForEachCopy, MirrorsInThePlaneOfEachCode) {
  struct Case {
    Mirror global;
    Points image;
  };
  // Three different coordinates, none of them zero, show which single one changes sign for each
  // code.
  const Case cases[] = {{Mirror::XZ, {1, -2, 3}}, {Mirror::XY, {1, 2, -3}}, {Mirror::YZ, {-1, 2, 3}}};
  for (const Case& c : cases) {
    Object object;
    object.xyz = {1, 2, 3};
    object.transform.global = c.global;
    std::vector<Points> copies;
    std::vector<float> buffer;
    for_each_copy(object, buffer, [&](const Copy& copy) { copies.emplace_back(copy.xyz.begin(), copy.xyz.end()); });
    // Without a local flag, indices 1 and 3 are skipped, leaving the object and its global image.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], (Points{1, 2, 3}));
    EXPECT_EQ(copies[1], c.image);
  }
}

TEST(Box, HoldsEveryPointAdded) {
  Box box;
  EXPECT_TRUE(box.empty);
  // Two points in one call, with the extremes shared between them: the least x is the second
  // point's -4, the least y the first point's -2.
  box.add(Points{1, -2, 3, -4, 5, 0.5f});
  EXPECT_FALSE(box.empty);
  EXPECT_EQ(box.min[0], -4);
  EXPECT_EQ(box.max[0], 1);
  EXPECT_EQ(box.min[1], -2);
  EXPECT_EQ(box.max[1], 5);
  EXPECT_EQ(box.min[2], 0.5f);
  EXPECT_EQ(box.max[2], 3);
  Box other;
  other.add(Points{10, 10, 10});
  box.add(other);
  box.add(Box{});
  EXPECT_EQ(box.max[0], 10);
  // The second box holds only (10,10,10), so the joined box grows at its upper end and keeps its
  // least x.
  EXPECT_EQ(box.min[0], -4);
}

}  // namespace
}  // namespace lawgs
