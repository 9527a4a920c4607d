#include "lawgs/measure_projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lawgs {
namespace {

// The three views: the axes along and across which the lines run, and the
// one looked along.
struct View {
  std::size_t u, v, w;
};
constexpr View views[3] = {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}};  // planform, frontal, side

constexpr int lines = projection_lines;
constexpr std::uint16_t none = UINT16_MAX;
static_assert(lines < 1024);  // a line's number in 10 bits

// The middle lines of the strips across [low, low + lines * step].
struct Lines {
  double low = 0, step = 0;

  double at(int j) const { return low + step * (j + 0.5); }
  // The first line at or above `v`, and the first above it: from the strip
  // it lies in (rounded down as it is cut short, it is not negative; the
  // last strip takes in the top), one line on or not. Both only grow with v.
  std::array<int, 2> first_reaching(double v) const {
    const auto strip = static_cast<int>(std::min(std::max((v - low) / step, 0.0), double{lines - 1}));
    return {strip + static_cast<int>(at(strip) < v), strip + static_cast<int>(at(strip) <= v)};
  }
};

// The area one view covers: along each middle line, the union of the spans
// of the triangles it crosses. `first` holds for each triangle the first
// line that crosses it, or `none`.
Projected sweep(const Mesh& mesh, const View& view, const Lines& across, const std::vector<std::uint16_t>& first) {
  // The triangles as seen, with the last line that crosses them, gathered
  // by the first (a counting sort).
  struct Flat {
    float u[3], v[3];
    std::int32_t last;
  };
  std::vector<std::size_t> begin(static_cast<std::size_t>(lines) + 1, 0);
  for (std::uint16_t j : first)
    if (j != none) ++begin[std::size_t{j} + 1];
  for (std::size_t j = 1; j < begin.size(); ++j) begin[j] += begin[j - 1];
  std::vector<Flat> flat(begin.back());
  {
    std::vector<std::size_t> fill(begin.begin(), begin.end() - 1);
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t) {
      if (first[t] == none) continue;
      const Triangle& tri = mesh.triangles[t];
      Flat& f = flat[fill[first[t]]++];
      const std::uint32_t corner[3] = {tri.a, tri.b, tri.c};
      for (int k = 0; k < 3; ++k) {
        f.u[k] = mesh.point(corner[k])[view.u];
        f.v[k] = mesh.point(corner[k])[view.v];
      }
      f.last = across.first_reaching(std::max({f.v[0], f.v[1], f.v[2]}))[1] - 1;
    }
  }
  struct Span {
    double lo, hi;
    bool operator<(const Span& s) const { return lo != s.lo ? lo < s.lo : hi < s.hi; }
  };
  std::vector<std::uint32_t> active;
  std::vector<Span> spans, sorted;
  std::vector<std::size_t> bucket;
  double previous = 0, sum = 0, variation = 0;
  std::size_t next = 0;
  for (int j = 0; j < lines; ++j) {
    const double line = across.at(j);
    while (next < begin[static_cast<std::size_t>(j) + 1]) active.push_back(static_cast<std::uint32_t>(next++));
    // Each span from the crossings of the edges the line meets (an edge
    // along the line covers its whole length): every edge worked out and
    // those it misses left out after, without a branch on the data, which
    // follows no pattern the processor could guess.
    spans.resize(active.size());
    std::size_t n = 0, kept = 0;
    double left = INFINITY, right = -INFINITY;  // where the spans begin
    for (const std::uint32_t t : active) {
      const Flat& f = flat[t];
      double lo = INFINITY, hi = -INFINITY;
      for (int k = 0; k < 3; ++k) {
        const double pa = f.v[k], pb = f.v[(k + 1) % 3], ua = f.u[k], ub = f.u[(k + 1) % 3];
        const bool along = pb == pa, meets = (std::min(pa, pb) <= line) & (std::max(pa, pb) >= line);
        const double w = along ? 0 : (line - pa) / (along ? 1 : pb - pa);
        const double a = ua + w * (ub - ua), b = along ? ub : a;
        lo = std::min(lo, meets ? std::min(a, b) : INFINITY);
        hi = std::max(hi, meets ? std::max(a, b) : -INFINITY);
      }
      spans[n++] = {lo, hi};
      left = std::min(left, lo);
      right = std::max(right, lo);
      active[kept] = t;
      kept += f.last > j;
    }
    active.resize(kept);
    // By where they begin, then end: into as many buckets as spans by where
    // they begin, then each bucket in order; a sort of its own where they
    // crowd into few. In that order the union's length does not depend on
    // the order they came in.
    if (n > 1) {
      const double scale = right > left ? static_cast<double>(n) / (right - left) : 0;
      const auto bucket_of = [&](double lo) {
        return static_cast<std::size_t>(std::min((lo - left) * scale, static_cast<double>(n - 1)));
      };
      bucket.assign(n + 1, 0);
      std::size_t fullest = 0;
      for (const Span& sp : spans) fullest = std::max(fullest, ++bucket[bucket_of(sp.lo) + 1]);
      if (fullest > 32) {
        std::sort(spans.begin(), spans.end());
      } else {
        for (std::size_t b = 1; b <= n; ++b) bucket[b] += bucket[b - 1];
        sorted.resize(n);
        for (const Span& sp : spans) sorted[bucket[bucket_of(sp.lo)]++] = sp;
        for (std::size_t i = 1; i < n; ++i)
          for (std::size_t k = i; k > 0 && sorted[k] < sorted[k - 1]; --k) std::swap(sorted[k], sorted[k - 1]);
        spans.swap(sorted);
      }
    }
    double length = 0, end = 0;
    bool open = false;
    for (auto [lo, hi] : spans) {
      if (!open || lo > end) {
        length += hi - lo;
        end = hi;
        open = true;
      } else if (hi > end) {
        length += hi - end;
        end = hi;
      }
    }
    sum += length;
    if (j > 0) variation += std::abs(length - previous);
    previous = length;
  }
  return {sum * across.step, variation * across.step / 2};
}

}  // namespace

Projections projected_areas(const Mesh& mesh, const Topology& topology) {
  Projections out;
  if (mesh.triangles.empty()) return out;
  // Across each view, the extent of the points of copies with triangles.
  double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  bool any = false;
  for (const MeshCopy& m : mesh.copies)
    for (std::uint32_t i = m.first_point; m.triangles > 0 && i < m.first_point + static_cast<std::uint32_t>(m.lines * m.points); ++i)
      for (std::size_t k = 0; k < 3; ++k) {
        const double at = mesh.point(i)[k];
        low[k] = any ? std::min(low[k], at) : at;
        high[k] = any ? std::max(high[k], at) : at;
        any = any || k == 2;
      }
  // The lines across y and across z, where there is something to see.
  Lines across[3];
  bool seen[3] = {false, false, false};
  for (std::size_t k = 1; k < 3; ++k) {
    const double step = (high[k] - low[k]) / lines;
    seen[k] = step > 0;
    across[k] = {low[k], seen[k] ? step : 1};
  }
  if (!seen[1] && !seen[2]) return out;

  // For each point, across y and across z, the first middle line at or
  // above it and the first above it, 10 bits each: a line crosses a
  // triangle when the first at or above its lowest corner comes before the
  // first above its highest.
  std::vector<std::uint32_t> reach(2 * topology.same.size(), 0);
  for (const MeshCopy& m : mesh.copies)
    for (std::uint32_t i = m.first_point; m.triangles > 0 && i < m.first_point + static_cast<std::uint32_t>(m.lines * m.points); ++i)
      for (std::size_t v = 1; v < 3; ++v) {
        const auto [at_or_above, above] = across[v].first_reaching(mesh.point(i)[v]);
        reach[2 * std::size_t{i} + v - 1] = static_cast<std::uint32_t>(at_or_above) | static_cast<std::uint32_t>(above) << 10;
      }

  // One pass over the triangles for the three views: for each, the first
  // line that crosses a triangle, if one does and it shows. A closed set,
  // its normals out, is covered by the triangles that face the viewer:
  // those facing away lie under them. Without a branch on the data.
  std::vector<std::uint16_t> first[3];
  for (auto& f : first) f.resize(mesh.triangles.size());
  for (std::size_t c = 0; c < mesh.copies.size(); ++c) {
    const MeshCopy& m = mesh.copies[c];
    const std::int32_t set = topology.set_of[c];
    const bool closed = set >= 0 && (topology.sets[static_cast<std::size_t>(set)].closed || topology.sets[static_cast<std::size_t>(set)].half);
    const double facing = topology.turned[c] ? -1 : 1;
    for (std::uint32_t t = m.first_triangle; t < m.first_triangle + m.triangles; ++t) {
      const Triangle& tri = mesh.triangles[t];
      std::array<double, 3> normal{1, 1, 1};
      if (closed) {
        normal = doubled_area(mesh.point(tri.a), mesh.point(tri.b), mesh.point(tri.c));
        for (double& n : normal) n *= facing;
      }
      std::uint32_t line[3], crossed[3];
      for (std::size_t v = 1; v < 3; ++v) {
        const auto at = [&](std::uint32_t p) { return reach[2 * std::size_t{p} + v - 1]; };
        constexpr std::uint32_t ten = 0x3ff;
        line[v] = std::min({at(tri.a) & ten, at(tri.b) & ten, at(tri.c) & ten});
        crossed[v] = static_cast<std::uint32_t>(line[v] < std::max({at(tri.a) >> 10, at(tri.b) >> 10, at(tri.c) >> 10})) &
                     static_cast<std::uint32_t>(seen[v]);
      }
      for (std::size_t i = 0; i < 3; ++i) {
        const View& view = views[i];
        first[i][t] = crossed[view.v] & static_cast<std::uint32_t>(normal[view.w] > 0) ? static_cast<std::uint16_t>(line[view.v]) : none;
      }
    }
  }
  reach = {};
  Projected* results[3] = {&out.planform, &out.frontal, &out.side};
  for (std::size_t i = 0; i < 3; ++i) {
    if (seen[views[i].v]) *results[i] = sweep(mesh, views[i], across[views[i].v], first[i]);
    first[i] = {};
  }
  return out;
}

}  // namespace lawgs
