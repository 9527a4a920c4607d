// The area distribution: the configuration cut by parallel planes, each cut
// triangle giving a segment, the segments joined along the edges they cross
// into loops, and the area the closed loops enclose. Planes x = const give
// S(x); planes inclined at the Mach angle, x - beta (y cos theta + z sin
// theta) = const, give the oblique sections of the supersonic area rule,
// whose areas are taken as seen along x. A cut that ends in the plane y = 0
// at both ends is closed by its mirror image, as a half configuration is.
#pragma once

#include <cstdint>
#include <vector>

#include "lawgs/measure_mesh.h"

namespace lawgs {

struct Sections {
  std::vector<double> x;     // where each plane meets the x axis
  std::vector<double> area;  // enclosed, over all sets
  std::vector<std::int64_t> open_ends;  // cuts that do not close, and that no mirror image closes
};

// The stations: `count` planes evenly over [`from`, `to`]; none when no
// triangle has an edge to cut.
Sections cut_sections(const Mesh& mesh, const Topology& topology, int count, double from, double to, double beta = 0,
                      double theta = 0);

// Where the planes of `beta` and `theta` (radians) first and last meet the
// sets' points.
std::pair<double, double> section_range(const Mesh& mesh, const Topology& topology, double beta, double theta);

}  // namespace lawgs
