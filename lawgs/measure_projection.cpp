#include "lawgs/measure_projection.h"

#include <algorithm>
#include <cmath>

#include "lawgs/radix_sort.h"

namespace lawgs {

Projected projected_area(const Mesh& mesh, int u, int v, int lines) {
  Projected out;
  if (mesh.triangles.empty() || lines < 1) return out;
  const auto ui = static_cast<std::size_t>(u), vi = static_cast<std::size_t>(v);
  const auto corner = [&](std::uint32_t i, std::size_t axis) { return static_cast<double>(mesh.point(i)[axis]); };
  const auto low = [&](const Triangle& t) { return std::min({corner(t.a, vi), corner(t.b, vi), corner(t.c, vi)}); };
  std::vector<Keyed> order;
  order.reserve(mesh.triangles.size());
  double v0 = 0, v1 = 0;
  for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t) {
    const Triangle& tri = mesh.triangles[t];
    const double a = low(tri), b = std::max({corner(tri.a, vi), corner(tri.b, vi), corner(tri.c, vi)});
    v0 = t == 0 ? a : std::min(v0, a);
    v1 = t == 0 ? b : std::max(v1, b);
    order.push_back({order_key(a), t});
  }
  const double step = (v1 - v0) / lines;
  if (!(step > 0)) return out;
  radix_sort(order);
  std::vector<std::uint32_t> active;
  std::vector<std::pair<double, double>> spans;
  double previous = 0, sum = 0, variation = 0;
  std::size_t next = 0;
  for (int j = 0; j < lines; ++j) {
    const double at = v0 + step * (j + 0.5);
    while (next < order.size() && low(mesh.triangles[order[next].value]) <= at) active.push_back(order[next++].value);
    spans.clear();
    std::erase_if(active, [&](std::uint32_t t) {
      const Triangle& tri = mesh.triangles[t];
      const std::uint32_t c[3] = {tri.a, tri.b, tri.c};
      double lo = 0, hi = 0;
      bool any = false, above = false;
      for (int k = 0; k < 3; ++k) {
        const double pa = corner(c[k], vi), pb = corner(c[(k + 1) % 3], vi);
        if (pa >= at || pb >= at) above = true;
        if (std::min(pa, pb) > at || std::max(pa, pb) < at) continue;
        // An edge along the line covers its whole length.
        const double ua = corner(c[k], ui), ub = corner(c[(k + 1) % 3], ui);
        const double w = pb == pa ? 0 : (at - pa) / (pb - pa);
        const double a = ua + w * (ub - ua), b = pb == pa ? ub : a;
        lo = any ? std::min({lo, a, b}) : std::min(a, b);
        hi = any ? std::max({hi, a, b}) : std::max(a, b);
        any = true;
      }
      if (any) spans.push_back({lo, hi});
      return !above;  // wholly below this line: below every line after it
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
