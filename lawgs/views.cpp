/*
 * Defines the drawing's fixed screen axes and measures how far a box reaches along them, by
 * projecting its corners through View::u and View::v.
 */
#include "lawgs/views.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lawgs {
namespace {

constexpr double turn = 30.0 * std::numbers::pi / 180.0;
constexpr double tilt = 30.0 * std::numbers::pi / 180.0;

}  // namespace

// Each right and up are unit vectors at right angles, so views share one scale. The oblique up
// comes to about (-0.25, 0.433, 0.866).
const std::array<View, 4> drawing_views = {{
    {"top (x right, y up)", {1, 0, 0}, {0, 1, 0}},
    {"side (x right, z up)", {1, 0, 0}, {0, 0, 1}},
    {"rear (y right, z up)", {0, 1, 0}, {0, 0, 1}},
    {"oblique", {std::cos(turn), std::sin(turn), 0},
     {-std::sin(turn) * std::sin(tilt), std::cos(turn) * std::sin(tilt), std::cos(tilt)}},
}};

// A projection is linear, so its extremes over the box fall on corners.
Span span_of(const View& view, const Box& box) {
  Span s;
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 choose max for x, y and z: corner 5 is max x, min y, max z.
    const float p[3] = {(corner & 1) ? box.max[0] : box.min[0], (corner & 2) ? box.max[1] : box.min[1],
                        (corner & 4) ? box.max[2] : box.min[2]};
    const double u = view.u(p), v = view.v(p);
    // The first corner replaces the zero defaults, which would otherwise stretch the span to the
    // origin.
    s.u_min = first ? u : std::min(s.u_min, u);
    s.u_max = first ? u : std::max(s.u_max, u);
    s.v_min = first ? v : std::min(s.v_min, v);
    s.v_max = first ? v : std::max(s.v_max, v);
    first = false;
  }
  return s;
}

}  // namespace lawgs
