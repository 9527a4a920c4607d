#include "lawgs/views.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lawgs/palette.h"

namespace lawgs {
namespace {

// Where each view's viewer stands: screen right x screen up points at them.
// With x running aft, the view with y right and z up is seen from behind.
TEST(Views, AreNamedAfterWhereTheyAreSeenFrom) {
  struct Case {
    const char* label;
    std::array<double, 3> viewer;
  };
  const Case cases[] = {{"top (x right, y up)", {0, 0, 1}},
                        {"side (x right, z up)", {0, -1, 0}},
                        {"rear (y right, z up)", {1, 0, 0}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const View& v = drawing_views[i];
    EXPECT_STREQ(v.label, cases[i].label);
    const std::array<double, 3> toward = {v.right[1] * v.up[2] - v.right[2] * v.up[1],
                                          v.right[2] * v.up[0] - v.right[0] * v.up[2],
                                          v.right[0] * v.up[1] - v.right[1] * v.up[0]};
    EXPECT_EQ(toward, cases[i].viewer) << v.label;
  }
}

TEST(Views, LookAlongTheAxesAndObliquely) {
  Box box;
  box.add(std::vector<float>{0, -1, 0, 2, 1, 0.5f});
  const Span top = span_of(drawing_views[0], box), rear = span_of(drawing_views[2], box);
  EXPECT_EQ(top.u_min, 0);
  EXPECT_EQ(top.u_max, 2);
  EXPECT_EQ(top.v_min, -1);
  EXPECT_EQ(top.v_max, 1);
  EXPECT_EQ(rear.u_max, 1);
  EXPECT_EQ(rear.v_max, 0.5);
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

// CIELAB of an sRGB colour "#rrggbb" (D65 white), by the CIE's formulas.
std::array<double, 3> lab(std::string_view hex) {
  double linear[3];
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(std::string(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2)), nullptr, 16) / 255.0;
    linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  const double xyz[3] = {(0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047,
                         0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2],
                         (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883};
  double f[3];
  for (int i = 0; i < 3; ++i) f[i] = xyz[i] > 216.0 / 24389 ? std::cbrt(xyz[i]) : (24389.0 / 27 * xyz[i] + 16) / 116;
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// Twenty colours first, each far from every other and dark enough to show
// on white; then the same colours dashed, so that no two of the first 160
// objects look alike.
TEST(Palette, GivesEachObjectItsOwnLook) {
  EXPECT_EQ(object_look(0).colour, "#1f77b4");
  EXPECT_EQ(object_look(0).dashes, "");
  for (std::size_t i = 0; i < 20; ++i) {
    const auto a = lab(object_look(i).colour);
    EXPECT_LT(a[0], 75) << object_look(i).colour;
    EXPECT_EQ(object_look(i).dashes, "") << i;
    for (std::size_t j = 0; j < i; ++j) {
      const auto b = lab(object_look(j).colour);
      const double difference = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
      EXPECT_GT(difference, 25) << object_look(i).colour << " " << object_look(j).colour;
    }
  }
  std::set<std::pair<std::string, std::string>> seen;
  for (std::size_t i = 0; i < 160; ++i) {
    const Look look = object_look(i);
    EXPECT_EQ(look.colour, object_look(i % 20).colour);
    seen.emplace(look.colour, look.dashes);
  }
  EXPECT_EQ(seen.size(), 160u);
}

}  // namespace
}  // namespace lawgs
