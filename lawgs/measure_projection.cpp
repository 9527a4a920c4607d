#include "lawgs/measure_projection.h"

#include <algorithm>
#include <cmath>

#include "lawgs/radix_sort.h"

namespace lawgs {

Projected projected_area(const Mesh& mesh, const Topology& topology, int u, int v, int lines) {
  Projected out;
  if (mesh.triangles.empty() || lines < 1) return out;
  const auto ui = static_cast<std::size_t>(u), vi = static_cast<std::size_t>(v), wi = 3 - ui - vi;
  // The triangles as seen, gathered by the strip where each begins (a
  // counting sort: two passes in the mesh's order).
  struct Flat {
    float u[3], v[3];
  };
  const auto kept = [&](std::size_t copy, std::uint32_t t) {
    // A closed set, its normals out, is covered by the triangles that face
    // the viewer: those facing away lie under them.
    const std::int32_t set = topology.set_of[copy];
    if (set < 0 || (!topology.sets[static_cast<std::size_t>(set)].closed && !topology.sets[static_cast<std::size_t>(set)].half))
      return true;
    const Triangle& tri = mesh.triangles[t];
    const double facing = topology.turned[copy] ? -1 : 1;
    return facing * doubled_area(mesh.point(tri.a), mesh.point(tri.b), mesh.point(tri.c))[wi] > 0;
  };
  double v0 = 0, v1 = 0;
  bool any = false;
  for (const MeshCopy& m : mesh.copies)
    for (std::uint32_t i = m.first_point; m.triangles > 0 && i < m.first_point + static_cast<std::uint32_t>(m.lines * m.points); ++i) {
      const double across = mesh.point(i)[vi];
      v0 = any ? std::min(v0, across) : across;
      v1 = any ? std::max(v1, across) : across;
      any = true;
    }
  const double step = (v1 - v0) / lines;
  if (!(step > 0)) return out;
  const auto strip = [&](const Triangle& tri) {
    const double low = std::min({mesh.point(tri.a)[vi], mesh.point(tri.b)[vi], mesh.point(tri.c)[vi]});
    return static_cast<std::size_t>(std::clamp(std::floor((low - v0) / step), 0.0, static_cast<double>(lines - 1)));
  };
  std::vector<std::size_t> first(static_cast<std::size_t>(lines) + 1, 0);
  for (std::size_t c = 0; c < mesh.copies.size(); ++c)
    for (std::uint32_t t = mesh.copies[c].first_triangle; t < mesh.copies[c].first_triangle + mesh.copies[c].triangles; ++t)
      if (kept(c, t)) ++first[strip(mesh.triangles[t]) + 1];
  for (std::size_t j = 1; j < first.size(); ++j) first[j] += first[j - 1];
  std::vector<Flat> flat(first.back());
  std::vector<std::size_t> fill(first.begin(), first.end() - 1);
  for (std::size_t c = 0; c < mesh.copies.size(); ++c)
    for (std::uint32_t t = mesh.copies[c].first_triangle; t < mesh.copies[c].first_triangle + mesh.copies[c].triangles; ++t) {
      if (!kept(c, t)) continue;
      const Triangle& tri = mesh.triangles[t];
      Flat& f = flat[fill[strip(tri)]++];
      const std::uint32_t corner[3] = {tri.a, tri.b, tri.c};
      for (int k = 0; k < 3; ++k) {
        f.u[k] = mesh.point(corner[k])[ui];
        f.v[k] = mesh.point(corner[k])[vi];
      }
    }
  std::vector<std::uint32_t> active;
  struct Span {
    std::uint64_t key;  // of lo, to sort by
    double lo, hi;
  };
  std::vector<Span> spans;
  double previous = 0, sum = 0, variation = 0;
  std::size_t next = 0;
  for (int j = 0; j < lines; ++j) {
    const double at = v0 + step * (j + 0.5);
    // Those that begin in this strip; the ones that begin above its middle
    // line cover nothing on it and wait for the next.
    while (next < first[static_cast<std::size_t>(j) + 1]) active.push_back(static_cast<std::uint32_t>(next++));
    spans.clear();
    std::erase_if(active, [&](std::uint32_t t) {
      const Flat& f = flat[t];
      if (std::max({f.v[0], f.v[1], f.v[2]}) < at) return true;  // below this line, and every line after it
      double lo = 0, hi = 0;
      bool crossed = false;
      for (int k = 0; k < 3; ++k) {
        const double pa = f.v[k], pb = f.v[(k + 1) % 3];
        if (std::min(pa, pb) > at || std::max(pa, pb) < at) continue;
        // An edge along the line covers its whole length.
        const double ua = f.u[k], ub = f.u[(k + 1) % 3];
        const double w = pb == pa ? 0 : (at - pa) / (pb - pa);
        const double a = ua + w * (ub - ua), b = pb == pa ? ub : a;
        lo = crossed ? std::min({lo, a, b}) : std::min(a, b);
        hi = crossed ? std::max({hi, a, b}) : std::max(a, b);
        crossed = true;
      }
      if (crossed) spans.push_back({order_key(lo), lo, hi});
      return false;
    });
    detail::radix_passes(spans, 0, 64, [](const Span& a, int shift) { return a.key >> shift; });
    double length = 0, end = 0;
    bool open = false;
    for (auto [key, lo, hi] : spans) {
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
  out.area = sum * step;
  out.error = variation * step / 2;
  return out;
}

}  // namespace lawgs
