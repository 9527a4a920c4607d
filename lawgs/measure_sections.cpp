#include "lawgs/measure_sections.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lawgs/radix_sort.h"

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

}  // namespace

void with_images(Sections& cut, const Sections& mirrored) {
  for (std::size_t i = 0; i < cut.area.size() && i < mirrored.halves.size(); ++i)
    cut.area[i] += cut.halves[i] + mirrored.halves[i];
}

SectionCutter::SectionCutter(const Mesh& mesh, const Topology& topology) : mesh_(mesh), topology_(topology) {
  std::vector<std::uint8_t> used(topology.same.size(), 0);
  corners_.reserve(mesh.triangles.size());
  for (std::uint32_t c = 0; c < mesh.copies.size(); ++c) {
    const MeshCopy& m = mesh.copies[c];
    for (std::uint32_t t = m.first_triangle; t < m.first_triangle + m.triangles; ++t) {
      if (topology.loose[t]) continue;
      const Triangle& tri = mesh.triangles[t];
      Triangle corners{topology.same[tri.a], topology.same[tri.b], topology.same[tri.c]};
      if (topology.turned[c]) std::swap(corners.b, corners.c);
      corners_.push_back(corners);
      used[corners.a] = used[corners.b] = used[corners.c] = 1;
    }
    if (corners_.size() > (runs_.empty() ? 0 : runs_.back().end))
      runs_.push_back({static_cast<std::uint32_t>(corners_.size()), topology.set_of[c]});
  }
  for (std::uint32_t i = 0; i < used.size(); ++i)
    if (used[i]) points_.push_back(i);
}

std::vector<std::pair<double, double>> SectionCutter::ranges(double beta, const std::vector<double>& thetas) const {
  std::vector<std::pair<double, double>> out(thetas.size(), {0.0, 0.0});
  if (points_.empty()) return out;
  // Only the points that some roll angle could put first or last. Within r
  // of the x axis, x - beta (y cos theta + z sin theta) lies within beta r
  // of x, whatever theta: a point whose nearest reach lies beyond another's
  // farthest is never first, nor one whose farthest falls short of
  // another's nearest last (the reach widened far beyond what the sums
  // round away).
  std::vector<double> reach(points_.size());
  double nearest_far = INFINITY, farthest_near = -INFINITY;
  for (std::size_t k = 0; k < points_.size(); ++k) {
    const float* p = mesh_.point(points_[k]);
    const double r = std::sqrt(static_cast<double>(p[1]) * p[1] + static_cast<double>(p[2]) * p[2]);
    reach[k] = beta * r * (1 + 0x1p-30) + 0x1p-60 * (std::abs(p[0]) + r);
    nearest_far = std::min(nearest_far, p[0] + reach[k]);
    farthest_near = std::max(farthest_near, p[0] - reach[k]);
  }
  std::vector<std::uint32_t> candidates;
  for (std::size_t k = 0; k < points_.size(); ++k) {
    const double x = mesh_.point(points_[k])[0];
    if (x - reach[k] <= nearest_far || x + reach[k] >= farthest_near) candidates.push_back(points_[k]);
  }
  for (std::size_t j = 0; j < thetas.size(); ++j) {
    const Plane plane{beta, std::cos(thetas[j]), std::sin(thetas[j])};
    double low = 0, high = 0;
    bool first = true;
    for (std::uint32_t i : candidates) {
      const double s = plane.at(mesh_.point(i));
      low = first ? s : std::min(low, s);
      high = first ? s : std::max(high, s);
      first = false;
    }
    out[j] = {low, high};
  }
  return out;
}

Sections SectionCutter::cut(int count, double from, double to, double beta, double theta) const {
  const Mesh& mesh = mesh_;
  const Topology& topology = topology_;
  const Plane plane{beta, std::cos(theta), std::sin(theta)};
  Sections out;
  if (corners_.empty()) return out;
  const auto n = static_cast<std::size_t>(std::max(count, 1));
  for (std::size_t i = 0; i < n; ++i)
    out.x.push_back(i + 1 == n && n > 1 ? to : from + (to - from) * static_cast<double>(i) / static_cast<double>(n > 1 ? n - 1 : 1));
  out.area.assign(n, 0);
  out.halves.assign(n, 0);
  out.open_ends.assign(n, 0);

  // Where the planes meet each point that stands for corners; the station
  // it lies in, rounded down, and the first station beyond it. Both only
  // grow with the level: a triangle is gathered by the station of its
  // nearest corner, and the stations that cut it (one corner before the
  // plane, one at or beyond it) run from the first beyond its nearest
  // corner to the one before the first beyond its farthest.
  const double spacing = n > 1 ? (to - from) / static_cast<double>(n - 1) : 0;
  struct Mark {
    std::uint32_t station, beyond;
  };
  std::vector<double> level(topology.same.size(), 0);
  std::vector<Mark> mark(topology.same.size(), {0, 0});
  for (std::uint32_t p : points_) {
    const double at = level[p] = plane.at(mesh.point(p));
    // Rounded down as it is cut short, where it is not negative.
    const std::size_t station =
        spacing > 0 ? static_cast<std::size_t>(std::min(std::max((at - from) / spacing, 0.0), static_cast<double>(n - 1))) : 0;
    std::size_t i = station;
    while (i < n && !(out.x[i] > at)) ++i;
    mark[p] = {static_cast<std::uint32_t>(station), static_cast<std::uint32_t>(i)};
  }
  // The triangles some plane cuts, with their sets and the stations that
  // cut them, gathered by the station of the nearest corner (a counting
  // sort, in the mesh's order within one).
  struct Cut {
    std::uint32_t v[3];
    std::int32_t set;
    std::uint32_t first, last;  // stations
  };
  std::vector<Cut> taken;
  std::vector<std::uint32_t> station_of;
  std::vector<std::size_t> first(n + 1, 0);
  for (std::size_t r = 0, t = 0; r < runs_.size(); ++r)
    for (; t < runs_[r].end; ++t) {
      const Triangle& c = corners_[t];
      const Mark ma = mark[c.a], mb = mark[c.b], mc = mark[c.c];
      const std::uint32_t cut_from = std::min({ma.beyond, mb.beyond, mc.beyond}), cut_to = std::max({ma.beyond, mb.beyond, mc.beyond});
      if (cut_from >= cut_to) continue;
      const std::uint32_t station = std::min({ma.station, mb.station, mc.station});
      taken.push_back({{c.a, c.b, c.c}, runs_[r].set, cut_from, cut_to - 1});
      station_of.push_back(station);
      ++first[station + 1];
    }
  mark = {};
  for (std::size_t i = 1; i <= n; ++i) first[i] += first[i - 1];
  std::vector<Cut> cuts(taken.size());
  {
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    for (std::size_t k = 0; k < taken.size(); ++k) cuts[fill[station_of[k]]++] = taken[k];
  }
  taken = {};
  station_of = {};

  double yc = 0, zc = 0;  // areas about the box's centre, for small rounding
  if (!mesh.box.empty) {
    yc = (static_cast<double>(mesh.box.min[1]) + mesh.box.max[1]) / 2;
    zc = (static_cast<double>(mesh.box.min[2]) + mesh.box.max[2]) / 2;
  }
  std::vector<std::uint32_t> active;
  std::vector<Segment> segments;
  std::vector<double> by_set(topology.sets.size(), 0), half_by_set(topology.sets.size(), 0);
  std::vector<std::uint8_t> used, led;
  std::vector<Keyed> order, table;
  std::vector<Segment> ordered;
  std::vector<std::uint32_t> next_of;
  constexpr std::uint32_t none = UINT32_MAX;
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
      if (c.last < i) return true;  // behind this plane, and every plane after it
      if (c.first > i) return false;
      const double s[3] = {level[c.v[0]], level[c.v[1]], level[c.v[2]]};
      Segment seg{0, 0, 0, 0, 0, 0, c.set};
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
      }
      segments.push_back(seg);
      return false;
    });
    // The loops: follow the edges crossed from segment to segment; first
    // from the segments nothing leads to, the ends of cuts that do not close,
    // then round what is left, the closed loops, each from the segment that
    // begins at the least edge, in the order of those edges. Of a half of a
    // symmetric body, a cut whose two ends lie in the plane y = 0 closes
    // along it.
    const auto on_plane = [&](double y) { return std::abs(y + yc) <= topology.tolerance; };
    touched.clear();
    touched_halves.clear();
    const auto add = [](std::vector<double>& sums, std::vector<std::int32_t>& sets, std::int32_t set, double area) {
      if (sums[static_cast<std::size_t>(set)] == 0) sets.push_back(set);
      sums[static_cast<std::size_t>(set)] += area;
    };
    // What a walk from `start` found: twice the area about the centre, and
    // where it ended.
    const auto finish = [&](const Segment& start, double twice, double y_end, double z_end, bool closed) {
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
    };
    const std::size_t many = segments.size();
    std::size_t width = 16;
    while (width < 2 * many) width *= 2;
    // The segments by the edge they begin at, in a table open by the edge,
    // twice as wide as there are segments.
    table.assign(width, {0, none});
    const auto slot = [&](std::uint64_t edge) {
      std::size_t at = static_cast<std::size_t>((edge * 0x9e3779b97f4a7c15u) >> 40) & (width - 1);
      while (table[at].value != none && table[at].key != edge) at = (at + 1) & (width - 1);
      return at;
    };
    // Where each edge leads, when no two segments begin at one edge nor
    // lead to one segment: then the segments make paths and rings, each
    // walked the one way there is.
    bool plain = true;
    for (std::uint32_t k = 0; k < many; ++k) {
      Keyed& entry = table[slot(segments[k].from)];
      plain = plain && entry.value == none;
      entry = {segments[k].from, k};
    }
    next_of.assign(many, none);
    led.assign(many, 0);
    for (std::uint32_t k = 0; plain && k < many; ++k) {
      next_of[k] = table[slot(segments[k].to)].value;
      if (next_of[k] != none) plain = led[next_of[k]]++ == 0;
    }
    if (plain) {
      const auto walk = [&](std::uint32_t s0, bool ring) {
        double twice = 0, y_end = 0, z_end = 0;
        std::uint32_t at = s0;
        do {
          const Segment& sg = segments[at];
          twice += sg.y1 * sg.z2 - sg.y2 * sg.z1;
          y_end = sg.y2;
          z_end = sg.z2;
          at = next_of[at];
        } while (at != none && at != s0);
        finish(segments[s0], twice, y_end, z_end, ring);
      };
      // The paths from their first segments, by the edges they begin at;
      // then the rings from the segment of each that begins at the least.
      order.clear();
      used.assign(many, 0);
      for (std::uint32_t k = 0; k < many; ++k)
        if (!led[k]) {
          order.push_back({segments[k].from, k});
          for (std::uint32_t at = k; at != none; at = next_of[at]) used[at] = 1;
        }
      std::sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
      for (const Keyed& o : order) walk(o.value, false);
      order.clear();
      for (std::uint32_t k = 0; k < many; ++k) {
        if (used[k]) continue;
        Keyed least{segments[k].from, k};
        for (std::uint32_t at = k; at != none && !used[at]; at = next_of[at]) {
          used[at] = 1;
          if (segments[at].from < least.key) least = {segments[at].from, at};
        }
        order.push_back(least);
      }
      std::sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
      for (const Keyed& o : order) walk(o.value, true);
    } else {
      // Otherwise in the order of the edges they begin at, each walk taking
      // the first segment not yet taken where an edge leads; where the run
      // of those that begin at an edge starts, in the table; and which runs
      // some segment leads to.
      order.clear();
      for (std::uint32_t k = 0; k < many; ++k) order.push_back({segments[k].from, k});
      std::sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
      ordered.clear();
      for (const Keyed& k : order) ordered.push_back(segments[k.value]);
      segments.swap(ordered);
      table.assign(width, {0, none});
      for (std::size_t k = 0; k < many; ++k)
        if (k == 0 || segments[k].from != segments[k - 1].from) table[slot(segments[k].from)] = {segments[k].from, static_cast<std::uint32_t>(k)};
      const auto run_of = [&](std::uint64_t edge) { return table[slot(edge)].value; };
      led.assign(many, 0);
      for (const Segment& sg : segments)
        if (const std::uint32_t run = run_of(sg.to); run != none) led[run] = 1;
      used.assign(many, 0);
      const auto after = [&](std::uint64_t edge) -> std::int64_t {
        const std::uint32_t run = run_of(edge);
        if (run == none) return -1;
        for (std::size_t k = run; k < many && segments[k].from == edge; ++k)
          if (!used[k]) return static_cast<std::int64_t>(k);
        return -1;
      };
      for (int round = 0; round < 2; ++round)
        for (std::size_t s0 = 0; s0 < many; ++s0) {
          if (used[s0] || (round == 0 && led[run_of(segments[s0].from)])) continue;
          double twice = 0, z_end = 0, y_end = 0;
          std::int64_t at = static_cast<std::int64_t>(s0);
          bool closed = false;
          while (at >= 0) {
            const Segment& sg = segments[static_cast<std::size_t>(at)];
            used[static_cast<std::size_t>(at)] = 1;
            twice += sg.y1 * sg.z2 - sg.y2 * sg.z1;
            y_end = sg.y2;
            z_end = sg.z2;
            if (sg.to == segments[s0].from) {
              closed = true;
              break;
            }
            at = after(sg.to);
          }
          finish(segments[s0], twice, y_end, z_end, closed);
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
