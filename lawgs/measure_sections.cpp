#include "lawgs/measure_sections.h"

#include <algorithm>
#include <cmath>


namespace lawgs {
namespace {

// A cut through one triangle, from the edge where the surface goes below the
// plane to the edge where it comes above it (so that the loops of a closed
// surface facing out turn counter-clockwise seen from ahead), in y and z.
struct Segment {
  std::uint64_t from, to;  // the edges crossed
  double y1, z1, y2, z2;
  std::int32_t set;
};

struct Plane {
  double beta, c, s;
  double at(const float* p) const { return p[0] - beta * (c * p[1] + s * p[2]); }
};

// The triangles that take part: with an edge that counts, in a set.
std::vector<std::uint32_t> cut_triangles(const Topology& topology, const Mesh& mesh) {
  std::vector<std::uint32_t> list;
  for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t)
    if (!topology.loose[t]) list.push_back(t);
  return list;
}

}  // namespace

void with_images(Sections& cut, const Sections& mirrored) {
  for (std::size_t i = 0; i < cut.area.size() && i < mirrored.halves.size(); ++i)
    cut.area[i] += cut.halves[i] + mirrored.halves[i];
}

std::pair<double, double> section_range(const Mesh& mesh, const Topology& topology, double beta, double theta) {
  const Plane plane{beta, std::cos(theta), std::sin(theta)};
  double low = 0, high = 0;
  bool first = true;
  for (std::uint32_t t : cut_triangles(topology, mesh))
    for (std::uint32_t v : {mesh.triangles[t].a, mesh.triangles[t].b, mesh.triangles[t].c}) {
      const double s = plane.at(mesh.point(topology.same[v]));
      low = first ? s : std::min(low, s);
      high = first ? s : std::max(high, s);
      first = false;
    }
  return {low, high};
}

Sections cut_sections(const Mesh& mesh, const Topology& topology, int count, double from, double to, double beta,
                      double theta) {
  const Plane plane{beta, std::cos(theta), std::sin(theta)};
  Sections out;
  std::vector<std::uint32_t> triangles = cut_triangles(topology, mesh);
  if (triangles.empty()) return out;
  const auto n = static_cast<std::size_t>(std::max(count, 1));
  for (std::size_t i = 0; i < n; ++i)
    out.x.push_back(i + 1 == n && n > 1 ? to : from + (to - from) * static_cast<double>(i) / static_cast<double>(n > 1 ? n - 1 : 1));
  out.area.assign(n, 0);
  out.halves.assign(n, 0);
  out.open_ends.assign(n, 0);

  // Where the planes meet each point (those that stand for others only),
  // and the triangles by where the planes first reach them, rounded down.
  std::vector<double> level(topology.same.size(), 0);
  for (std::size_t i = 0; i < level.size(); ++i)
    if (topology.same[i] == i) level[i] = plane.at(mesh.point(static_cast<std::uint32_t>(i)));
  // Each triangle's corners, as the points that stand for them and turned as
  // its copy is, with its set, gathered by the station that first may cut it
  // (a counting sort: two passes in the mesh's order).
  struct Cut {
    std::uint32_t v[3];
    std::int32_t set;
  };
  const double spacing = n > 1 ? (to - from) / static_cast<double>(n - 1) : 0;
  const auto station = [&](std::uint32_t t) {
    const Triangle& tri = mesh.triangles[t];
    const double low = std::min({level[topology.same[tri.a]], level[topology.same[tri.b]], level[topology.same[tri.c]]});
    if (!(spacing > 0)) return std::size_t{0};
    return static_cast<std::size_t>(std::clamp(std::floor((low - from) / spacing), 0.0, static_cast<double>(n - 1)));
  };
  std::vector<std::size_t> first(n + 1, 0);
  for (std::uint32_t t : triangles) ++first[station(t) + 1];
  for (std::size_t i = 1; i <= n; ++i) first[i] += first[i - 1];
  std::vector<Cut> cuts(triangles.size());
  {
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    for (std::uint32_t t : triangles) {
      const Triangle& tri = mesh.triangles[t];
      const std::uint32_t copy = mesh.copy_of(t);
      Cut& c = cuts[fill[station(t)]++];
      c = {{topology.same[tri.a], topology.same[tri.b], topology.same[tri.c]}, topology.set_of[copy]};
      if (topology.turned[copy]) std::swap(c.v[1], c.v[2]);
    }
  }
  triangles = {};

  double yc = 0, zc = 0;  // areas about the box's centre, for small rounding
  if (!mesh.box.empty) {
    yc = (static_cast<double>(mesh.box.min[1]) + mesh.box.max[1]) / 2;
    zc = (static_cast<double>(mesh.box.min[2]) + mesh.box.max[2]) / 2;
  }
  std::vector<std::uint32_t> active;
  std::vector<Segment> segments;
  std::vector<double> by_set(topology.sets.size(), 0), half_by_set(topology.sets.size(), 0);
  std::vector<std::uint8_t> used;
  std::vector<std::uint64_t> ends;
  std::vector<std::int32_t> touched, touched_halves;
  std::size_t next = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = out.x[i];
    // A corner on the plane counts as beyond it, so that every cut triangle
    // crosses it along exactly two edges. A triangle comes in at the station
    // before it or the first that cuts it, never later.
    while (next < first[i + 1]) active.push_back(static_cast<std::uint32_t>(next++));
    segments.clear();
    std::erase_if(active, [&](std::uint32_t ci) {
      const Cut& c = cuts[ci];
      const double s[3] = {level[c.v[0]], level[c.v[1]], level[c.v[2]]};
      if (std::max({s[0], s[1], s[2]}) < x) return true;  // behind this plane, and every plane after it
      Segment seg{0, 0, 0, 0, 0, 0, c.set};
      int found = 0;
      for (int k = 0; k < 3; ++k) {
        const int a = k, b = (k + 1) % 3;
        const bool above_a = s[a] >= x, above_b = s[b] >= x;
        if (above_a == above_b) continue;
        // The crossing, worked out along the edge the same way in both its
        // triangles, so that both find the same point.
        const int lo = c.v[a] < c.v[b] ? a : b, hi = lo == a ? b : a;
        const float *p = mesh.point(c.v[lo]), *q = mesh.point(c.v[hi]);
        const double f = (x - s[lo]) / (s[hi] - s[lo]);
        const double y = p[1] + f * (static_cast<double>(q[1]) - p[1]) - yc;
        const double z = p[2] + f * (static_cast<double>(q[2]) - p[2]) - zc;
        if (above_a) {
          seg.from = edge_key(c.v[a], c.v[b]);
          seg.y1 = y;
          seg.z1 = z;
        } else {
          seg.to = edge_key(c.v[a], c.v[b]);
          seg.y2 = y;
          seg.z2 = z;
        }
        ++found;
      }
      if (found == 2) segments.push_back(seg);
      return false;
    });
    // The loops: follow the edges crossed from segment to segment; first
    // from the segments nothing leads to, the ends of cuts that do not close,
    // then round what is left, the closed loops. Of a half of a symmetric
    // body, a cut whose two ends lie in the plane y = 0 closes along it.
    std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.from < b.from; });
    used.assign(segments.size(), 0);
    const auto after = [&](std::uint64_t edge) -> std::int64_t {
      auto it = std::lower_bound(segments.begin(), segments.end(), edge,
                                 [](const Segment& s, std::uint64_t e) { return s.from < e; });
      for (; it != segments.end() && it->from == edge; ++it)
        if (!used[static_cast<std::size_t>(it - segments.begin())]) return it - segments.begin();
      return -1;
    };
    ends.clear();
    for (const Segment& s : segments) ends.push_back(s.to);
    std::sort(ends.begin(), ends.end());
    const auto on_plane = [&](double y) { return std::abs(y + yc) <= topology.tolerance; };
    touched.clear();
    touched_halves.clear();
    const auto add = [](std::vector<double>& sums, std::vector<std::int32_t>& sets, std::int32_t set, double area) {
      if (sums[static_cast<std::size_t>(set)] == 0) sets.push_back(set);
      sums[static_cast<std::size_t>(set)] += area;
    };
    for (int round = 0; round < 2; ++round)
      for (std::size_t s0 = 0; s0 < segments.size(); ++s0) {
        if (used[s0] || (round == 0 && std::binary_search(ends.begin(), ends.end(), segments[s0].from))) continue;
        double twice = 0, z_end = 0, y_end = 0;
        std::int64_t at = static_cast<std::int64_t>(s0);
        bool closed = false;
        while (at >= 0) {
          const Segment& s = segments[static_cast<std::size_t>(at)];
          used[static_cast<std::size_t>(at)] = 1;
          twice += s.y1 * s.z2 - s.y2 * s.z1;
          y_end = s.y2;
          z_end = s.z2;
          if (s.to == segments[s0].from) {
            closed = true;
            break;
          }
          at = after(s.to);
        }
        const Segment& start = segments[s0];
        const bool mirrored = topology.sets[static_cast<std::size_t>(start.set)].plane_edges > 0;
        if (closed) {
          if (mirrored) add(half_by_set, touched_halves, start.set, twice / 2);
          else add(by_set, touched, start.set, twice / 2);
        } else if (mirrored && on_plane(start.y1) && on_plane(y_end)) {
          // Twice the area about y = 0, where the closing line adds nothing.
          add(half_by_set, touched_halves, start.set, (twice + yc * (z_end - start.z1)) / 2);
        } else {
          ++out.open_ends[i];
        }
      }
    for (std::int32_t set : touched) {
      out.area[i] += std::abs(by_set[static_cast<std::size_t>(set)]);
      by_set[static_cast<std::size_t>(set)] = 0;
    }
    for (std::int32_t set : touched_halves) {
      out.halves[i] += std::abs(half_by_set[static_cast<std::size_t>(set)]);
      half_by_set[static_cast<std::size_t>(set)] = 0;
    }
  }
  return out;
}

}  // namespace lawgs
