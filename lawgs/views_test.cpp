#include "lawgs/views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "lawgs/palette.h"

namespace lawgs {
namespace {

TEST(Views, LookAlongTheAxesAndObliquely) {
  Box box;
  box.add(std::vector<float>{0, -1, 0, 2, 1, 0.5f});
  const Span top = span_of(drawing_views[0], box), front = span_of(drawing_views[2], box);
  EXPECT_EQ(top.u_min, 0);
  EXPECT_EQ(top.u_max, 2);
  EXPECT_EQ(top.v_min, -1);
  EXPECT_EQ(top.v_max, 1);
  EXPECT_EQ(front.u_max, 1);
  EXPECT_EQ(front.v_max, 0.5);
  // The oblique view's axes are a right and an up at right angles.
  const View& oblique = drawing_views[3];
  double dot = 0, right = 0, up = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    dot += oblique.right[k] * oblique.up[k];
    right += oblique.right[k] * oblique.right[k];
    up += oblique.up[k] * oblique.up[k];
  }
  EXPECT_NEAR(dot, 0, 1e-15);
  EXPECT_NEAR(right, 1, 1e-15);
  EXPECT_NEAR(up, 1, 1e-15);
  EXPECT_GT(oblique.up[2], 0.8);  // z stays up
}

TEST(Palette, GivesEachObjectItsOwnColour) {
  EXPECT_EQ(object_colour(0), "#1f77b4");
  EXPECT_EQ(object_colour(9), "#17becf");
  std::set<std::string> seen;
  for (std::size_t i = 0; i < 60; ++i) {
    const std::string c = object_colour(i);
    EXPECT_EQ(c.size(), 7u);
    EXPECT_EQ(c.find_first_not_of("#0123456789abcdef"), std::string::npos) << c;
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 60u);
}

}  // namespace
}  // namespace lawgs
