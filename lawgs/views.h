// The four views of a drawing: each a screen right and a screen up, as
// directions in the configuration's axes (x aft, y to the side, z up).
#pragma once

#include <array>

#include "lawgs/placement.h"

namespace lawgs {

struct View {
  const char* label;
  std::array<double, 3> right;
  std::array<double, 3> up;

  double u(const float* p) const { return right[0] * p[0] + right[1] * p[1] + right[2] * p[2]; }
  double v(const float* p) const { return up[0] * p[0] + up[1] * p[1] + up[2] * p[2]; }
};

// The top view looks down (along -z), the side view along +y, the rear view
// from behind, forward along -x (x runs aft); the oblique view turns 30 degrees about z and looks 30
// degrees down.
extern const std::array<View, 4> drawing_views;

// Where a box lies on a view: its extremes along the screen axes.
struct Span {
  double u_min = 0, u_max = 0, v_min = 0, v_max = 0;
};
Span span_of(const View& view, const Box& box);

}  // namespace lawgs
