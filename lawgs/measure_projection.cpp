#include "lawgs/measure_projection.h"

#include <algorithm>
#include <cmath>

#include "lawgs/radix_sort.h"

namespace lawgs {

Projected projected_area(const Mesh& mesh, const Topology& topology, int u, int v, int lines) {
  Projected out;
  if (mesh.triangles.empty() || lines < 1) return out;
  const auto ui = static_cast<std::size_t>(u), vi = static_cast<std::size_t>(v), wi = 3 - ui - vi;
  // The triangles as seen, by where each begins across the lines.
  struct Flat {
    float u[3], v[3];
  };
  std::vector<std::uint64_t> order;
  order.reserve(mesh.triangles.size());
  for (const MeshCopy& m : mesh.copies) {
    // A closed set, its normals out, is covered by the triangles that face the
    // viewer: those facing away lie under them.
    const auto c = static_cast<std::size_t>(&m - mesh.copies.data());
    const std::int32_t set = topology.set_of[c];
    const bool closed = set >= 0 && topology.sets[static_cast<std::size_t>(set)].closed;
    const double facing = topology.turned[c] ? -1 : 1;
    for (std::uint32_t t = m.first_triangle; t < m.first_triangle + m.triangles; ++t) {
      const Triangle& tri = mesh.triangles[t];
      if (closed && !(facing * doubled_area(mesh.point(tri.a), mesh.point(tri.b), mesh.point(tri.c))[wi] > 0)) continue;
      const float low = std::min({mesh.point(tri.a)[vi], mesh.point(tri.b)[vi], mesh.point(tri.c)[vi]});
      order.push_back(std::uint64_t{order_key_below(low)} << 32 | t);
    }
  }
  if (order.empty()) return out;
  radix_sort(order, 32);
  std::vector<Flat> flat(order.size());
  double v0 = 0, v1 = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Triangle& tri = mesh.triangles[static_cast<std::uint32_t>(order[i])];
    const std::uint32_t c[3] = {tri.a, tri.b, tri.c};
    for (int k = 0; k < 3; ++k) {
      flat[i].u[k] = mesh.point(c[k])[ui];
      flat[i].v[k] = mesh.point(c[k])[vi];
      v0 = i == 0 && k == 0 ? flat[i].v[k] : std::min(v0, static_cast<double>(flat[i].v[k]));
      v1 = i == 0 && k == 0 ? flat[i].v[k] : std::max(v1, static_cast<double>(flat[i].v[k]));
    }
  }
  order = {};
  const double step = (v1 - v0) / lines;
  if (!(step > 0)) return out;
  std::vector<std::uint32_t> active;
  std::vector<std::pair<double, double>> spans;
  double previous = 0, sum = 0, variation = 0;
  std::size_t next = 0;
  for (int j = 0; j < lines; ++j) {
    const double at = v0 + step * (j + 0.5);
    while (next < flat.size() && std::min({flat[next].v[0], flat[next].v[1], flat[next].v[2]}) <= at)
      active.push_back(static_cast<std::uint32_t>(next++));
    spans.clear();
    std::erase_if(active, [&](std::uint32_t t) {
      const Flat& f = flat[t];
      if (std::max({f.v[0], f.v[1], f.v[2]}) < at) return true;  // below this line, and every line after it
      double lo = 0, hi = 0;
      bool any = false;
      for (int k = 0; k < 3; ++k) {
        const double pa = f.v[k], pb = f.v[(k + 1) % 3];
        if (std::min(pa, pb) > at || std::max(pa, pb) < at) continue;
        // An edge along the line covers its whole length.
        const double ua = f.u[k], ub = f.u[(k + 1) % 3];
        const double w = pb == pa ? 0 : (at - pa) / (pb - pa);
        const double a = ua + w * (ub - ua), b = pb == pa ? ub : a;
        lo = any ? std::min({lo, a, b}) : std::min(a, b);
        hi = any ? std::max({hi, a, b}) : std::max(a, b);
        any = true;
      }
      if (any) spans.push_back({lo, hi});
      return false;
    });
    std::sort(spans.begin(), spans.end());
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
  out.area = sum * step;
  out.error = variation * step / 2;
  return out;
}

}  // namespace lawgs
