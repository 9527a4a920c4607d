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
#include <utility>
#include <vector>

#include "lawgs/measure_mesh.h"

namespace lawgs {

struct Sections {
  std::vector<double> x;     // where each plane meets the x axis
  std::vector<double> area;  // enclosed by closed loops, over all sets
  std::vector<double> halves;  // enclosed by the cuts of halves of symmetric bodies
  std::vector<std::int64_t> open_ends;  // cuts that do not close, and that no mirror image closes
};

// The sections of a whole configuration: the cut's closed loops, its halves,
// and the halves of the cut by the mirrored plane (the same, for planes
// x = const); `area` holds the sum.
void with_images(Sections& cut, const Sections& mirrored);

// The triangles that take part in the cuts (those with an edge that
// counts), prepared once for every plane: their corners as the points that
// stand for them, turned as their copies are.
class SectionCutter {
 public:
  SectionCutter(const Mesh& mesh, const Topology& topology);

  // For each roll angle (radians) of the planes of `beta`, where they first
  // and last meet the triangles' points.
  std::vector<std::pair<double, double>> ranges(double beta, const std::vector<double>& thetas) const;

  // The stations: `count` planes evenly over [`from`, `to`]; none when no
  // triangle has an edge to cut.
  Sections cut(int count, double from, double to, double beta = 0, double theta = 0) const;

 private:
  struct Run {
    std::uint32_t end;  // of the corners of one copy
    std::int32_t set;
  };
  const Mesh& mesh_;
  const Topology& topology_;
  std::vector<Triangle> corners_;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> points_;  // each point that stands for corners, once
};

}  // namespace lawgs
