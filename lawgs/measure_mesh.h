// The configuration as measure sees it: every copy placed and split into the
// triangles the exports write, gathered in one mesh; then the points that lie
// within the tolerance of each other made one, the edges matched, and the
// copies that share edges grouped into sets, each closed or open, with the
// way its copies face.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lawgs/placement.h"
#include "lawgs/reader.h"
#include "lawgs/triangulation.h"

namespace lawgs {

struct MeshCopy {
  std::size_t object = 0;   // its ordinal in the file, from 0
  std::int32_t number = 0;  // the object's
  std::string name;         // printable
  std::string_view label;   // what image it is; "" for the object
  bool mirrored = false;
  std::int32_t lines = 0, points = 0;
  bool placed = true;  // false when placing overflows: measured no further
  std::uint32_t first_point = 0, first_triangle = 0, triangles = 0;
  Panels panels;
  double area = 0;  // wetted
};

struct Mesh {
  std::string title;
  std::vector<float> xyz;  // placed points of every copy, one copy after another
  std::vector<Triangle> triangles;  // corners as indices into xyz / 3
  std::vector<MeshCopy> copies;
  Box box;
  double size = 0;  // the length of the box's diagonal

  const float* point(std::uint32_t i) const { return xyz.data() + 3 * std::size_t{i}; }
  // The copy a triangle belongs to.
  std::uint32_t copy_of(std::uint32_t triangle) const;
};

// Reads every object left in `reader` and places and splits it.
Mesh gather_mesh(Reader& reader);

// An edge that only one triangle has: the copy, and the points it runs
// between, as indices in the copy.
struct OpenEdge {
  std::uint32_t copy = 0;
  std::uint32_t from = 0, to = 0;
};

struct SurfaceSet {
  std::vector<std::uint32_t> copies;
  std::int64_t triangles = 0;
  std::int64_t open_edges = 0;
  std::int64_t crowded_edges = 0;   // shared by three triangles or more
  std::int64_t turned_edges = 0;    // where neighbours disagree, as written
  std::int64_t twisted_edges = 0;   // where they disagree whichever way copies are turned
  std::vector<OpenEdge> open;       // every open edge, in the order of the copies
  double widest_gap = 0;            // between an open edge and one of another copy nearby
  bool closed = false;
  // On one side of the plane y = 0 and open along it: half of a symmetric
  // body, as wave-drag decks give one, its mirror image implied. Its open
  // edges in the plane; a half when they are all its open edges (the image
  // closes it).
  std::int64_t plane_edges = 0;
  bool half = false;
  double volume = 0;  // closed sets, and halves with their images
};

struct Topology {
  double tolerance = 0;  // a length
  std::vector<std::uint32_t> same;  // for each point, the one point that stands for all within the tolerance
  std::vector<std::uint8_t> loose;  // for each triangle: two corners made one, so no edge of it counts
  std::vector<std::int32_t> set_of;  // for each copy, its set, or -1 without triangles
  std::vector<std::uint8_t> turned;  // for each copy: its triangles face in (closed, half) or against the set's first
  std::vector<std::int32_t> collapsed_lines;  // for each copy: lines whose points are all one
  std::vector<SurfaceSet> sets;
};

// An edge by the points that stand for its ends, whichever way it runs.
inline std::uint64_t edge_key(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// `fraction` of the mesh's size is the tolerance.
Topology connect(const Mesh& mesh, double fraction);

}  // namespace lawgs
