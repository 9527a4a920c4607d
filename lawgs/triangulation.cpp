#include "lawgs/triangulation.h"

#include "kit/fault.h"

#include <cmath>
#include <utility>

namespace lawgs {

double squared_distance(const float* p, const float* q) {
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = static_cast<double>(p[k]) - q[k];
    sum += d * d;
  }
  return sum;
}

std::array<double, 3> doubled_area(const float* a, const float* b, const float* c) {
  double e1[3], e2[3];
  for (int k = 0; k < 3; ++k) {
    e1[k] = static_cast<double>(b[k]) - a[k];
    e2[k] = static_cast<double>(c[k]) - a[k];
  }
  return {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
}

Panels triangulate(std::int32_t lines, std::int32_t points, std::span<const float> xyz, bool mirrored,
                   std::vector<Triangle>& out) {
  Panels count;
  if (lines < 2 || points < 2) return count;
  const auto n = static_cast<std::uint64_t>(lines) * static_cast<std::uint64_t>(points);
  if (n > UINT32_MAX || xyz.size() < 3 * n) kit::fail("a grid too large to split into triangles");
  const auto per_line = static_cast<std::uint32_t>(points);
  const float* p = xyz.data();
  // Keeps a triangle with an area; says whether it did.
  const auto take = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::array<double, 3> n2 = doubled_area(p + 3 * std::size_t{a}, p + 3 * std::size_t{b}, p + 3 * std::size_t{c});
    if (!(n2[0] * n2[0] + n2[1] * n2[1] + n2[2] * n2[2] > 0)) return 0;  // no area, or not a number
    if (mirrored) std::swap(b, c);
    out.push_back({a, b, c});
    return 1;
  };
  for (std::uint32_t l = 0; l + 1 < static_cast<std::uint32_t>(lines); ++l)
    for (std::uint32_t q = 0; q + 1 < per_line; ++q) {
      // The corners in turn: this line's two points, then the next line's.
      const std::uint32_t c0 = l * per_line + q, c1 = c0 + 1, c2 = c1 + per_line, c3 = c0 + per_line;
      const double d02 = squared_distance(p + 3 * std::size_t{c0}, p + 3 * std::size_t{c2});
      const double d13 = squared_distance(p + 3 * std::size_t{c1}, p + 3 * std::size_t{c3});
      const int kept = d13 < d02 ? take(c0, c1, c3) + take(c1, c2, c3) : take(c0, c1, c2) + take(c0, c2, c3);
      ++count.panels;
      if (kept == 1) ++count.partial;
      if (kept == 0) ++count.empty;
    }
  return count;
}

}  // namespace lawgs
