/*
 * Decides whether a grid has any panel to split, and fails when its point numbers or coordinates
 * would not fit.
 */
#include "lawgs/triangulation.h"

#include "kit/fault.h"

namespace lawgs {

bool splittable(std::int32_t lines, std::int32_t points, std::span<const float> xyz) {
  if (lines < 2 || points < 2) return false;
  const auto n = static_cast<std::uint64_t>(lines) * static_cast<std::uint64_t>(points);
  // The 32-bit test runs first, so 3 * n stays below 2^34 and cannot wrap in 64 bits.
  if (n > UINT32_MAX || xyz.size() < 3 * n) kit::fail("a grid too large to split into triangles");
  return true;
}

}  // namespace lawgs
