#include "lawgs/measure_projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lawgs {
namespace {

constexpr int lines = projection_lines;
static_assert(lines < 1024);  // a line's number in 10 bits
constexpr std::uint16_t none = UINT16_MAX;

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

struct Span {
  double lo, hi;
  bool operator<(const Span& s) const { return lo != s.lo ? lo < s.lo : hi < s.hi; }
};

// Room to sort the spans of a line in.
struct SpanSort {
  std::vector<std::uint32_t> bucket, begin;
  std::vector<Span> sorted;
};

// The length of the union of the spans of a line, which begin within
// [left, right]. Sorted by where they begin, then end, the union's length
// does not depend on the order they came in: into as many buckets as spans
// by where they begin, then each bucket in order.
double union_length(const Span* spans, std::size_t n, double left, double right, SpanSort& work) {
  work.sorted.assign(spans, spans + n);
  if (n > 1) {
    const double scale = right > left ? static_cast<double>(n) / (right - left) : 0;
    work.bucket.resize(n);
    work.begin.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
      const auto b = static_cast<std::uint32_t>(std::min((spans[k].lo - left) * scale, static_cast<double>(n - 1)));
      work.bucket[k] = b;
      ++work.begin[b + 1];
    }
    for (std::size_t b = 1; b <= n; ++b) work.begin[b] += work.begin[b - 1];
    for (std::size_t k = 0; k < n; ++k) work.sorted[work.begin[work.bucket[k]]++] = spans[k];
    // Now each bucket ends where the next began.
    for (std::size_t b = 0; b < n; ++b) {
      Span* const first = work.sorted.data() + (b == 0 ? 0 : work.begin[b - 1]);
      Span* const last = work.sorted.data() + work.begin[b];
      if (last - first > 16) {
        std::sort(first, last);
        continue;
      }
      for (Span* i = first + 1; i < last; ++i)
        for (Span* k = i; k > first && *k < *(k - 1); --k) std::swap(*k, *(k - 1));
    }
  }
  double length = 0, end = 0;
  bool open = false;
  for (auto [lo, hi] : work.sorted) {
    if (!open || lo > end) {
      length += hi - lo;
      end = hi;
      open = true;
    } else if (hi > end) {
      length += hi - end;
      end = hi;
    }
  }
  return length;
}

// The views whose lines run across one axis `v`: along `u[k]` for view k of
// them. The planform's lines run across y; the frontal and side views'
// across z, one along y, the other along x.
template <std::size_t Views>
struct Family {
  std::size_t v;
  std::size_t u[Views];
};

// The areas the views of a family cover: along each middle line, the union
// of the spans of the triangles it crosses. `first` holds for each triangle
// the first line that crosses it and, from bit 10, the views it shows in
// (`none` for the others); `last_of(triangle)` gives the last line.
template <std::size_t Views, class Last>
std::array<Projected, Views> sweep(const Mesh& mesh, const Family<Views>& family, const Lines& across,
                                   const std::vector<std::uint16_t>& first, Last&& last_of) {
  constexpr std::uint16_t line_bits = 0x3ff;
  // How many spans each line has in each view.
  std::vector<std::int64_t> count[Views];
  for (auto& c : count) c.assign(static_cast<std::size_t>(lines) + 1, 0);
  for (std::uint32_t t = 0; t < first.size(); ++t) {
    if (first[t] == none) continue;
    const int from = first[t] & line_bits, to = last_of(t) + 1;
    for (std::size_t i = 0; i < Views; ++i)
      if ((first[t] >> (10 + i)) & 1) {
        ++count[i][static_cast<std::size_t>(from)];
        --count[i][static_cast<std::size_t>(to)];
      }
  }
  for (auto& c : count) {
    for (std::size_t j = 1; j < c.size(); ++j) c[j] += c[j - 1];
  }
  // The lines in runs whose spans fit in room for four spans a triangle
  // (every run at least a line): one run unless the triangles are large.
  const auto room = static_cast<std::int64_t>(std::max<std::size_t>(4 * mesh.triangles.size(), 1024));
  std::vector<Span> spans[Views];
  std::vector<std::size_t> start[Views], fill[Views];
  SpanSort work;
  double previous[Views] = {}, sum[Views] = {}, variation[Views] = {};
  for (int j0 = 0; j0 < lines;) {
    int j1 = j0;
    for (std::int64_t held = 0; j1 < lines; ++j1) {
      std::int64_t more = 0;
      for (std::size_t i = 0; i < Views; ++i) more += count[i][static_cast<std::size_t>(j1)];
      if (j1 > j0 && held + more > room) break;
      held += more;
    }
    // Each line's spans together, in the mesh's order.
    for (std::size_t i = 0; i < Views; ++i) {
      start[i].assign(static_cast<std::size_t>(j1 - j0) + 1, 0);
      for (int j = j0; j < j1; ++j)
        start[i][static_cast<std::size_t>(j - j0) + 1] = start[i][static_cast<std::size_t>(j - j0)] + static_cast<std::size_t>(count[i][static_cast<std::size_t>(j)]);
      fill[i].assign(start[i].begin(), start[i].end() - 1);
      spans[i].resize(start[i].back());
    }
    for (std::uint32_t t = 0; t < first.size(); ++t) {
      if (first[t] == none) continue;
      const int from = std::max<int>(first[t] & line_bits, j0), to = std::min(last_of(t), j1 - 1);
      if (from > to) continue;
      const Triangle& tri = mesh.triangles[t];
      const float* corner[3] = {mesh.point(tri.a), mesh.point(tri.b), mesh.point(tri.c)};
      const std::uint32_t shows = first[t] >> 10;
      for (int j = from; j <= to; ++j) {
        // The span from the crossings of the edges the line meets (an edge
        // along the line covers its whole length): every edge worked out
        // and those it misses left out after, without a branch on the data,
        // which follows no pattern the processor could guess.
        const double line = across.at(j);
        double w[3];
        bool along[3], meets[3];
        for (std::size_t k = 0; k < 3; ++k) {
          const double pa = corner[k][family.v], pb = corner[(k + 1) % 3][family.v];
          along[k] = pb == pa;
          meets[k] = (static_cast<int>(std::min(pa, pb) <= line) & static_cast<int>(std::max(pa, pb) >= line)) != 0;
          w[k] = along[k] ? 0 : (line - pa) / (along[k] ? 1 : pb - pa);
        }
        for (std::size_t i = 0; i < Views; ++i) {
          if (((shows >> i) & 1) == 0) continue;
          double lo = INFINITY, hi = -INFINITY;
          for (std::size_t k = 0; k < 3; ++k) {
            const double ua = corner[k][family.u[i]], ub = corner[(k + 1) % 3][family.u[i]];
            const double a = ua + w[k] * (ub - ua), b = along[k] ? ub : a;
            lo = std::min(lo, meets[k] ? std::min(a, b) : INFINITY);
            hi = std::max(hi, meets[k] ? std::max(a, b) : -INFINITY);
          }
          spans[i][fill[i][static_cast<std::size_t>(j - j0)]++] = {lo, hi};
        }
      }
    }
    for (int j = j0; j < j1; ++j)
      for (std::size_t i = 0; i < Views; ++i) {
        const Span* begin = spans[i].data() + start[i][static_cast<std::size_t>(j - j0)];
        const std::size_t n = start[i][static_cast<std::size_t>(j - j0) + 1] - start[i][static_cast<std::size_t>(j - j0)];
        double left = INFINITY, right = -INFINITY;
        for (std::size_t k = 0; k < n; ++k) {
          left = std::min(left, begin[k].lo);
          right = std::max(right, begin[k].lo);
        }
        const double length = union_length(begin, n, left, right, work);
        sum[i] += length;
        if (j > 0) variation[i] += std::abs(length - previous[i]);
        previous[i] = length;
      }
    j0 = j1;
  }
  std::array<Projected, Views> out;
  for (std::size_t i = 0; i < Views; ++i) out[i] = {sum[i] * across.step, variation[i] * across.step / 2};
  return out;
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

  // One pass over the triangles: for the lines across y and across z, the
  // first line that crosses a triangle, if one does and it shows in a view
  // of them. A closed set, its normals out, is covered by the triangles that
  // face the viewer: those facing away lie under them. Without a branch on
  // the data.
  std::vector<std::uint16_t> first_y(mesh.triangles.size()), first_z(mesh.triangles.size());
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
      // The planform looks along z; the frontal view along x, the side view along y.
      const std::uint32_t shows_y = crossed[1] & static_cast<std::uint32_t>(normal[2] > 0);
      const std::uint32_t shows_z = crossed[2] * (static_cast<std::uint32_t>(normal[0] > 0) | static_cast<std::uint32_t>(normal[1] > 0) << 1);
      first_y[t] = shows_y != 0 ? static_cast<std::uint16_t>(line[1] | 1u << 10) : none;
      first_z[t] = shows_z != 0 ? static_cast<std::uint16_t>(line[2] | shows_z << 10) : none;
    }
  }
  // The last line that crosses a triangle: the one before the first above
  // its highest corner.
  const auto last_of = [&](std::size_t v) {
    return [&, v](std::uint32_t t) {
      const Triangle& tri = mesh.triangles[t];
      const auto above = [&](std::uint32_t p) { return reach[2 * std::size_t{p} + v - 1] >> 10; };
      return static_cast<int>(std::max({above(tri.a), above(tri.b), above(tri.c)})) - 1;
    };
  };
  if (seen[1]) out.planform = sweep(mesh, Family<1>{1, {0}}, across[1], first_y, last_of(1))[0];
  first_y = {};
  if (seen[2]) {
    const auto [frontal, side] = sweep(mesh, Family<2>{2, {1, 0}}, across[2], first_z, last_of(2));
    out.frontal = frontal;
    out.side = side;
  }
  return out;
}

}  // namespace lawgs
