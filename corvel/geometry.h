// The 32-bit constants and the one formula that the reader and the writers
// share.
#pragma once

#include <cmath>

namespace corvel {

inline constexpr float pi = 3.1415927f;
inline constexpr float pi_sixth = 0.5235988f;  // the pods' angle step, 30 degrees
inline constexpr float hundredth = 0.01f;      // percent of chord to a fraction

// The radius of a circle of the given area: quotient and root in double from
// the 32-bit area and pi, rounded once. A negative area gives a NaN.
inline float radiusofarea(float area) { return static_cast<float>(std::sqrt(double{area} / double{pi})); }

}  // namespace corvel
