// The one triangulation of a placed copy's grid, shared by the triangle
// exports and by measure, so that what measure reports is what a user
// measures in the exported mesh. Each quadrilateral between neighbouring
// lines and points is split along its shorter diagonal (the diagonal from
// its first corner on a tie); a mirrored copy turns its triangles the other
// way round, so that its normals face as the object's do; a triangle of no
// area is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace lawgs {

// Corners as point indices in the copy, in the order that gives the normal.
struct Triangle {
  std::uint32_t a, b, c;
};

// What the splitting met: quadrilaterals, and those with a part of no area.
struct Panels {
  std::int64_t panels = 0;
  std::int64_t partial = 0;  // one of the two triangles has no area
  std::int64_t empty = 0;    // neither has
};

// The square of the distance between two points, in double.
inline double squared_distance(const float* p, const float* q) {
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = static_cast<double>(p[k]) - q[k];
    sum += d * d;
  }
  return sum;
}

// Twice the triangle's area as a vector along its normal, in double from the
// 32-bit corners.
inline std::array<double, 3> doubled_area(const float* a, const float* b, const float* c) {
  double e1[3], e2[3];
  for (int k = 0; k < 3; ++k) {
    e1[k] = static_cast<double>(b[k]) - a[k];
    e2[k] = static_cast<double>(c[k]) - a[k];
  }
  return {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
}

// Fails unless a grid of `lines` lines of `points` points fits in `xyz` and
// its points can be numbered in 32 bits; false when it has no panel.
bool splittable(std::int32_t lines, std::int32_t points, std::span<const float> xyz);

// Calls `each(const Triangle&, const std::array<double, 3>& doubled_area)`
// for the triangles of a grid of `lines` lines of `points` points (`xyz`:
// x, y, z of each, line after line), in order.
template <class Each>
Panels split_grid(std::int32_t lines, std::int32_t points, std::span<const float> xyz, bool mirrored, Each&& each) {
  Panels count;
  if (!splittable(lines, points, xyz)) return count;
  const auto per_line = static_cast<std::uint32_t>(points);
  const float* p = xyz.data();
  // Keeps a triangle with an area; says whether it did.
  const auto take = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::array<double, 3> n2 = doubled_area(p + 3 * std::size_t{a}, p + 3 * std::size_t{b}, p + 3 * std::size_t{c});
    if (!(n2[0] * n2[0] + n2[1] * n2[1] + n2[2] * n2[2] > 0)) return 0;  // no area, or not a number
    if (mirrored) {
      std::swap(b, c);
      for (double& v : n2) v = -v;
    }
    each(Triangle{a, b, c}, n2);
    return 1;
  };
  for (std::uint32_t l = 0; l + 1 < static_cast<std::uint32_t>(lines); ++l)
    for (std::uint32_t q = 0; q + 1 < per_line; ++q) {
      // The corners in turn: this line's two points, then the next line's.
      const std::uint32_t c0 = l * per_line + q, c1 = c0 + 1, c2 = c1 + per_line, c3 = c0 + per_line;
      const double d02 = squared_distance(p + 3 * std::size_t{c0}, p + 3 * std::size_t{c2});
      const double d13 = squared_distance(p + 3 * std::size_t{c1}, p + 3 * std::size_t{c3});
      const int kept = d13 < d02 ? take(c0, c1, c3) + take(c1, c2, c3) : take(c0, c1, c2) + take(c0, c2, c3);
      ++count.panels;
      if (kept == 1) ++count.partial;
      if (kept == 0) ++count.empty;
    }
  return count;
}

}  // namespace lawgs
