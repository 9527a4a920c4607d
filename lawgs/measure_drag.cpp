/*
 * Reduces tabulated areas to one slope per interval and sums, harmonic by harmonic, what those
 * slopes contribute to D/q.
 */
#include "lawgs/measure_drag.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lawgs {

WaveDrag wave_drag(std::span<const double> x, std::span<const double> area) {
  WaveDrag drag;
  const std::size_t n = std::min(x.size(), area.size());
  if (n < 3) return drag;
  const double x0 = x.front(), length = x.back() - x.front();
  // Written negated so that a NaN length also returns the zero result.
  if (!(length > 0)) return drag;
  double largest = 0;
  for (std::size_t i = 0; i < n; ++i) largest = std::max(largest, std::abs(area[i]));
  drag.ends_open = std::abs(area.front()) > 1e-6 * largest || std::abs(area.back()) > 1e-6 * largest;
  // 101 stations give 100 intervals and 10 terms; the 1e-9 keeps a root rounded just below a whole
  // number from losing one.
  drag.terms = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n - 1)) + 1e-9));
  std::vector<double> phi(n), slope(n - 1);
  for (std::size_t i = 0; i < n; ++i) phi[i] = std::acos(std::clamp(1 - 2 * (x[i] - x0) / length, -1.0, 1.0));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double dx = x[i + 1] - x[i];
    // A repeated station spans no phi, so slope 0 merely avoids dividing by zero.
    slope[i] = dx > 0 ? (area[i + 1] - area[i]) / dx : 0;
  }
  // A_n = 2/pi ∫ S'(phi) sin(n phi) dphi, S' constant between stations.
  double sum = 0;
  for (int m = 1; m <= drag.terms; ++m) {
    double a = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) a += slope[i] * (std::cos(m * phi[i]) - std::cos(m * phi[i + 1]));
    // The 1/m comes from integrating sin(m phi).
    a *= 2 / (std::numbers::pi * m);
    sum += m * a * a;
  }
  drag.d_over_q = std::numbers::pi / 4 * sum;
  return drag;
}

}  // namespace lawgs
