#include "plimset/tablefill.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace plimset {

void fillarray(float a, float b, std::span<float> table) {
  const int n = static_cast<int>(table.size());
  if (n <= 0) return;
  table[static_cast<std::size_t>(n - 1)] = b;
  table[0] = a;
  for (int k = 1; k <= n - 2; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n - 1);
    table[static_cast<std::size_t>(k)] =
        static_cast<float>(a + (static_cast<double>(b) - a) * static_cast<double>(t));
  }
}

float taint(std::span<const float> abscissae, std::span<const float> ordinates, float v, int degree) {
  const int n = static_cast<int>(std::min(abscissae.size(), ordinates.size()));
  if (n < 1) throw std::logic_error("taint needs a table of at least one entry");
  if (n == 1) return ordinates[0];
  // The working copy holds ten entries, so the degree is at most 9.
  const int d = std::clamp(degree, 0, std::min(9, n - 1));
  auto at = [](std::span<const float> table, int i) { return table[static_cast<std::size_t>(i - 1)]; };

  // The entry just below v (or the first), the first at or above it, and on.
  int j = n;
  for (int i = 1; i <= n; ++i) {
    if (!(v > at(abscissae, i))) {
      j = i;
      break;
    }
  }
  j = std::max(j - (d + 1) / 2, 1);
  while (j + d > n) --j;

  std::array<float, 10> u{};
  std::array<float, 10> w{};
  for (int k = 0; k <= d; ++k) {
    u[static_cast<std::size_t>(k)] = v - at(abscissae, j + k);
    w[static_cast<std::size_t>(k)] = at(ordinates, j + k);
  }
  // Aitken-Neville: w(k) becomes the value at v of the polynomial through
  // entries i .. k of the window.
  for (std::size_t i = 0; i < static_cast<std::size_t>(d); ++i) {
    for (std::size_t k = i + 1; k <= static_cast<std::size_t>(d); ++k) {
      w[k] = static_cast<float>((static_cast<double>(u[i]) * w[k] - static_cast<double>(u[k]) * w[i]) /
                                (static_cast<double>(u[i]) - u[k]));
    }
  }
  return w[static_cast<std::size_t>(d)];
}

}  // namespace plimset
