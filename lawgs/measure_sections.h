// The area distribution: the configuration cut by parallel planes, each cut
// triangle giving a segment, the segments joined along the edges they cross
// into loops, and the area the closed loops enclose. Planes x = const give
// S(x); planes inclined at the Mach angle, x - beta (y cos theta + z sin
// theta) = const, give the oblique sections of the supersonic area rule,
// whose areas are taken as seen along x. The cuts of a half of a symmetric
// body (a set open along y = 0 on one side of it) are kept apart, those that
// end in the plane closed along it: its mirror image is cut by the plane
// mirrored in y = 0 (theta to 180 - theta), which the caller adds
// (`with_images`).
#pragma once

#include <cstdint>
#include <vector>

#include "lawgs/measure_mesh.h"

namespace lawgs {

struct Sections {
  std::vector<double> x;     // where each plane meets the x axis
  std::vector<double> area;  // enclosed by closed loops, over all sets
  std::vector<double> halves;  // enclosed by the cuts of halves of symmetric bodies
  std::vector<std::int64_t> open_ends;  // cuts that do not close, and that no mirror image closes
};

// The stations: `count` planes evenly over [`from`, `to`]; none when no
// triangle has an edge to cut.
Sections cut_sections(const Mesh& mesh, const Topology& topology, int count, double from, double to, double beta = 0,
                      double theta = 0);

// The sections of a whole configuration: the cut's closed loops, its halves,
// and the halves of the cut by the mirrored plane (the same, for planes
// x = const); `area` holds the sum.
void with_images(Sections& cut, const Sections& mirrored);

// Where the planes of `beta` and `theta` (radians) first and last meet the
// sets' points.
std::pair<double, double> section_range(const Mesh& mesh, const Topology& topology, double beta, double theta);

}  // namespace lawgs
