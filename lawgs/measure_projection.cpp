#include "lawgs/measure_projection.h"

#include <algorithm>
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

constexpr std::uint16_t none = UINT16_MAX;
static_assert(projection_lines < none);

// The lines of one view across [v0, v0 + lines * step], the triangles that
// some middle line crosses gathered by `strip`, each the strip it begins in
// (`none` for the others).
Projected sweep(const Mesh& mesh, const View& view, double v0, double step, const std::vector<std::uint16_t>& strip) {
  constexpr int lines = projection_lines;
  const auto at = [&](int j) { return v0 + step * (j + 0.5); };
  // Gathered by strip, in the mesh's order within one (a counting sort).
  struct Flat {
    float u[3], v[3];
  };
  std::vector<std::size_t> first(static_cast<std::size_t>(lines) + 1, 0);
  for (std::uint16_t s : strip)
    if (s != none) ++first[std::size_t{s} + 1];
  for (std::size_t j = 1; j < first.size(); ++j) first[j] += first[j - 1];
  std::vector<Flat> flat(first.back());
  {
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t) {
      if (strip[t] == none) continue;
      const Triangle& tri = mesh.triangles[t];
      Flat& f = flat[fill[strip[t]]++];
      const std::uint32_t corner[3] = {tri.a, tri.b, tri.c};
      for (int k = 0; k < 3; ++k) {
        f.u[k] = mesh.point(corner[k])[view.u];
        f.v[k] = mesh.point(corner[k])[view.v];
      }
    }
  }
  std::vector<std::uint32_t> active;
  struct Span {
    double lo, hi;
  };
  std::vector<Span> spans, sorted;
  std::vector<std::size_t> bucket;
  double previous = 0, sum = 0, variation = 0;
  std::size_t next = 0;
  for (int j = 0; j < lines; ++j) {
    const double line = at(j);
    // Those that begin in this strip; the ones that begin above its middle
    // line cover nothing on it and wait for the next.
    while (next < first[static_cast<std::size_t>(j) + 1]) active.push_back(static_cast<std::uint32_t>(next++));
    spans.clear();
    double left = 0, right = 0;  // where the spans begin
    std::erase_if(active, [&](std::uint32_t t) {
      const Flat& f = flat[t];
      if (std::max({f.v[0], f.v[1], f.v[2]}) < line) return true;  // below this line, and every line after it
      double lo = 0, hi = 0;
      bool crossed = false;
      for (int k = 0; k < 3; ++k) {
        const double pa = f.v[k], pb = f.v[(k + 1) % 3];
        if (std::min(pa, pb) > line || std::max(pa, pb) < line) continue;
        // An edge along the line covers its whole length.
        const double ua = f.u[k], ub = f.u[(k + 1) % 3];
        const double w = pb == pa ? 0 : (line - pa) / (pb - pa);
        const double a = ua + w * (ub - ua), b = pb == pa ? ub : a;
        lo = crossed ? std::min({lo, a, b}) : std::min(a, b);
        hi = crossed ? std::max({hi, a, b}) : std::max(a, b);
        crossed = true;
      }
      if (crossed) {
        left = spans.empty() ? lo : std::min(left, lo);
        right = spans.empty() ? lo : std::max(right, lo);
        spans.push_back({lo, hi});
      }
      return false;
    });
    // By where they begin, equal beginnings in the order met: into as many
    // buckets as spans by that, then each bucket in order; a sort of its
    // own where they crowd into few.
    const std::size_t n = spans.size();
    if (n > 1) {
      const double scale = right > left ? static_cast<double>(n) / (right - left) : 0;
      const auto bucket_of = [&](double lo) {
        return static_cast<std::size_t>(std::min((lo - left) * scale, static_cast<double>(n - 1)));
      };
      bucket.assign(n + 1, 0);
      std::size_t fullest = 0;
      for (const Span& sp : spans) fullest = std::max(fullest, ++bucket[bucket_of(sp.lo) + 1]);
      if (fullest > 32) {
        std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
      } else {
        for (std::size_t b = 1; b <= n; ++b) bucket[b] += bucket[b - 1];
        sorted.resize(n);
        for (const Span& sp : spans) sorted[bucket[bucket_of(sp.lo)]++] = sp;
        for (std::size_t i = 1; i < n; ++i)
          for (std::size_t k = i; k > 0 && sorted[k].lo < sorted[k - 1].lo; --k) std::swap(sorted[k], sorted[k - 1]);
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
  return {sum * step, variation * step / 2};
}

}  // namespace

Projections projected_areas(const Mesh& mesh, const Topology& topology) {
  Projections out;
  if (mesh.triangles.empty()) return out;
  constexpr int lines = projection_lines;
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
  double step[3], across[3];  // across: the step, or 1 where there is nothing to see across
  for (std::size_t k = 0; k < 3; ++k) {
    step[k] = (high[k] - low[k]) / lines;
    if (!(step[k] > 0)) step[k] = 0;
    across[k] = step[k] > 0 ? step[k] : 1;
  }
  if (step[1] == 0 && step[2] == 0) return out;

  // One pass over the triangles for the three views: for each, the strip a
  // triangle begins in, if a middle line crosses it and it shows. A closed
  // set, its normals out, is covered by the triangles that face the viewer:
  // those facing away lie under them.
  std::vector<std::uint16_t> strips[3];
  for (auto& s : strips) s.assign(mesh.triangles.size(), none);
  for (std::size_t c = 0; c < mesh.copies.size(); ++c) {
    const MeshCopy& m = mesh.copies[c];
    const std::int32_t set = topology.set_of[c];
    const bool closed = set >= 0 && (topology.sets[static_cast<std::size_t>(set)].closed || topology.sets[static_cast<std::size_t>(set)].half);
    const double facing = topology.turned[c] ? -1 : 1;
    for (std::uint32_t t = m.first_triangle; t < m.first_triangle + m.triangles; ++t) {
      const Triangle& tri = mesh.triangles[t];
      const float *a = mesh.point(tri.a), *b = mesh.point(tri.b), *d = mesh.point(tri.c);
      std::array<double, 3> normal{1, 1, 1};
      if (closed) {
        normal = doubled_area(a, b, d);
        for (double& n : normal) n *= facing;
      }
      // Without a branch on the data: which triangles show, and where lines
      // cross them, follow no pattern the processor could guess. Two views
      // have their lines across z.
      std::uint16_t strip[3];
      bool crossed[3];
      for (std::size_t v = 1; v < 3; ++v) {
        const double bottom = std::min({a[v], b[v], d[v]}), top = std::max({a[v], b[v], d[v]});
        const auto at = [&](int j) { return low[v] + step[v] * (j + 0.5); };
        // Rounded down as it is cut short: it is not negative.
        strip[v] = static_cast<std::uint16_t>(std::min(std::max((bottom - low[v]) / across[v], 0.0), double{lines - 1}));
        const int j = strip[v] + static_cast<int>(at(strip[v]) < bottom);  // the first middle line at or above it
        crossed[v] = (j < lines) & (at(j) <= top) & (step[v] > 0);
      }
      for (std::size_t i = 0; i < 3; ++i) {
        const View& view = views[i];
        strips[i][t] = crossed[view.v] & (normal[view.w] > 0) ? strip[view.v] : none;
      }
    }
  }
  Projected* results[3] = {&out.planform, &out.frontal, &out.side};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t v = views[i].v;
    if (step[v] > 0) *results[i] = sweep(mesh, views[i], low[v], step[v], strips[i]);
    strips[i] = {};
  }
  return out;
}

}  // namespace lawgs
