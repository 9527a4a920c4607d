// The area the configuration covers seen along an axis: the union of the
// projections of its triangles, not the sum, so that overlapping objects
// count once. Scanlines: across the triangles' extent, `lines` strips of one
// width; on the middle line of each, the union of the intervals the
// triangles cover is exact, and the strip counts that length times its width
// (the midpoint rule: exact where the outline is straight across a strip).
// The error is estimated as half a strip's width times the variation of the
// covered length from strip to strip: what a jump of the outline inside a
// strip may cost.
#pragma once

#include "lawgs/measure_mesh.h"

namespace lawgs {

struct Projected {
  double area = 0;
  double error = 0;  // estimated
};

inline constexpr int projection_lines = 512;  // strips

struct Projections {
  Projected planform, frontal, side;  // seen along z (lines along x), x (along y) and y (along x)
};

Projections projected_areas(const Mesh& mesh, const Topology& topology);

}  // namespace lawgs
