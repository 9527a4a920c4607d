#include "lawgs/survey.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

TEST(Survey, CountsTheObjectsTheirImagesAndTheNamesMetBefore) {
  test_files::TwoPasses file(
      "t\n'A'\n1 1 2 1 0 0 0 0 0 0 1 1 1 1\n0 0 0 1 1 1\n"
      "'B'\n2 2 0 0 0 0 0 0 0 0 1 1 1 0\n"
      "'A  '\n3 1 1 0 0 0 0 0 0 0 1 1 1 0\n5 5 5\n");
  const Survey& s = file.survey();
  ASSERT_EQ(s.objects().size(), 3u);
  EXPECT_EQ(s.objects()[0].copies, 4);
  EXPECT_EQ(s.points(), 3);
  EXPECT_EQ(s.placed_points(), 9);
  EXPECT_EQ(s.filled_copies(), 5);  // the object of no point is no copy to export
  EXPECT_EQ(s.box().min[1], -1);
  EXPECT_EQ(s.box().max[0], 5);
  ASSERT_EQ(s.objects()[2].notices.size(), 1u);  // trailing blanks do not make a name
  EXPECT_EQ(s.objects()[2].notices[0].message, "the name 'A' is also that of object 1 at line 2");
  EXPECT_EQ(s.objects()[2].notices[0].at.line, 7);
}

// Objects of few points, zeros of either sign among them, under every pair
// of symmetry flags, some that only mirror and some that move them: each
// object's box is, to the bit, the box of its copies as they are placed.
TEST(Survey, BoundsEveryCopyAsItIsPlaced) {
  std::mt19937 random(1993);
  const float values[] = {0.0f, -0.0f, 1.5f, -1.5f, 2.0f, -3.25f, 1e-3f, -7.0f};
  const auto value = [&] { return values[random() % std::size(values)]; };
  for (int round = 0; round < 4000; ++round) {
    Object o;
    o.lines = 1;
    o.points = static_cast<std::int32_t>(random() % 5);
    for (int i = 0; i < 3 * o.points; ++i) o.xyz.push_back(value());
    o.transform.local = static_cast<Mirror>(random() % 4);
    o.transform.global = static_cast<Mirror>(random() % 4);
    switch (random() % 6) {
      case 0: o.transform.rotation[random() % 3] = 90.0f; break;
      case 1: o.transform.translation[random() % 3] = value(); break;  // -0 among them
      case 2: o.transform.scale[random() % 3] = 2.0f; break;
      case 3: o.transform.rotation[random() % 3] = -0.0f; break;
      default: break;
    }
    std::vector<float> buffer;
    Box placed;
    for_each_copy(o, buffer, [&](const Copy& copy) { placed.add(copy.xyz); });
    Survey survey;
    const Box& box = survey.add(o).box;
    ASSERT_EQ(box.empty, placed.empty);
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(box.min[k]), std::bit_cast<std::uint32_t>(placed.min[k])) << round;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(box.max[k]), std::bit_cast<std::uint32_t>(placed.max[k])) << round;
    }
  }
}

}  // namespace
}  // namespace lawgs
