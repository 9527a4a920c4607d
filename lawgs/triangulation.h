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
#include <vector>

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

// Appends the triangles of a grid of `lines` lines of `points` points
// (`xyz`: x, y, z of each, line after line) to `out`.
Panels triangulate(std::int32_t lines, std::int32_t points, std::span<const float> xyz, bool mirrored,
                   std::vector<Triangle>& out);

// The square of the distance between two points, in double.
double squared_distance(const float* p, const float* q);

// Twice the triangle's area as a vector along its normal, in double from the
// 32-bit corners.
std::array<double, 3> doubled_area(const float* a, const float* b, const float* c);

}  // namespace lawgs
