// Two doubles side by side, for the points of two stations, or the x and y
// of one point, formed at once. Every operation is the IEEE operation of
// each lane, so that a pair gives the bits two scalar doubles give: values
// formed from 32-bit reals in double and rounded once, as the converters
// form them, only two at a time.
//
//   const kit::DoublePair y = kit::DoublePair::of(a1, a2) * cs;
//   const kit::FloatPair rounded_y = kit::rounded(y);
//
// A lane that serves no value repeats one that does: it then raises no
// floating-point flag that the scalar formula would not raise.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

#if defined(__SSE2__)

// Two 32-bit reals in the first two lanes of a vector; the others, zero,
// take part in no operation.
struct FloatPair {
  __m128 lanes;
  static FloatPair of(float first, float second) { return {_mm_unpacklo_ps(_mm_set_ss(first), _mm_set_ss(second))}; }
};

struct DoublePair {
  __m128d lanes;
  // Lanes of no value yet: for tables filled before they are read.
  DoublePair() = default;
  // Both lanes the one value: a constant, or a float widened exactly.
  DoublePair(double both) : lanes(_mm_set1_pd(both)) {}  // NOLINT: implicit, as a scalar operand is
  explicit DoublePair(__m128d both) : lanes(both) {}
  // Each float widened exactly.
  static DoublePair of(FloatPair values) { return DoublePair(_mm_cvtps_pd(values.lanes)); }
  static DoublePair of(float first, float second) { return of(FloatPair::of(first, second)); }

  friend DoublePair operator+(DoublePair a, DoublePair b) { return DoublePair(_mm_add_pd(a.lanes, b.lanes)); }
  friend DoublePair operator-(DoublePair a, DoublePair b) { return DoublePair(_mm_sub_pd(a.lanes, b.lanes)); }
  friend DoublePair operator*(DoublePair a, DoublePair b) { return DoublePair(_mm_mul_pd(a.lanes, b.lanes)); }
};

// Each lane rounded once to a float.
inline FloatPair rounded(DoublePair values) { return {_mm_cvtpd_ps(values.lanes)}; }

// Formed even where nothing reads the values: the floating-point flags
// their forming raises are part of the run's report. No instruction.
inline void keep(DoublePair values) { asm volatile("" : : "x"(values.lanes)); }

// The points (x1, y1, z1) and (x2, y2, z2) of the lanes, stored as six
// floats from `at`; a seventh beyond them is written over.
inline void store_points(float* at, FloatPair x, FloatPair y, FloatPair z) {
  const __m128 xy = _mm_unpacklo_ps(x.lanes, y.lanes);  // x1 y1 x2 y2
  _mm_storeu_ps(at, _mm_shuffle_ps(xy, z.lanes, _MM_SHUFFLE(1, 0, 1, 0)));
  _mm_storeu_ps(at + 3, _mm_shuffle_ps(xy, z.lanes, _MM_SHUFFLE(1, 1, 3, 2)));
}

// The point (x1, y1, z1) of the first lanes, stored as three floats from
// `at`; a fourth beyond them is written over.
inline void store_point(float* at, FloatPair x, FloatPair y, FloatPair z) {
  const __m128 xy = _mm_unpacklo_ps(x.lanes, y.lanes);  // x1 y1 x2 y2
  _mm_storeu_ps(at, _mm_shuffle_ps(xy, z.lanes, _MM_SHUFFLE(0, 0, 1, 0)));
}

// The point (x, y, z) of a pair of x and y and one of z, stored as three
// floats from `at`; a fourth beyond them is written over.
inline void store_point(float* at, FloatPair xy, FloatPair z) { _mm_storeu_ps(at, _mm_movelh_ps(xy.lanes, z.lanes)); }

#else

struct FloatPair {
  float first, second;
  static FloatPair of(float a, float b) { return {a, b}; }
};

struct DoublePair {
  double first, second;
  DoublePair() = default;
  DoublePair(double both) : first(both), second(both) {}  // NOLINT: implicit, as a scalar operand is
  DoublePair(double a, double b) : first(a), second(b) {}
  static DoublePair of(FloatPair values) { return {values.first, values.second}; }
  static DoublePair of(float a, float b) { return {a, b}; }

  friend DoublePair operator+(DoublePair a, DoublePair b) { return {a.first + b.first, a.second + b.second}; }
  friend DoublePair operator-(DoublePair a, DoublePair b) { return {a.first - b.first, a.second - b.second}; }
  friend DoublePair operator*(DoublePair a, DoublePair b) { return {a.first * b.first, a.second * b.second}; }
};

inline FloatPair rounded(DoublePair values) {
  return {static_cast<float>(values.first), static_cast<float>(values.second)};
}

inline void keep(DoublePair values) { [[maybe_unused]] const volatile double kept[] = {values.first, values.second}; }

inline void store_points(float* at, FloatPair x, FloatPair y, FloatPair z) {
  const float values[] = {x.first, y.first, z.first, x.second, y.second, z.second};
  for (std::size_t k = 0; k < 6; ++k) at[k] = values[k];
}

inline void store_point(float* at, FloatPair x, FloatPair y, FloatPair z) {
  at[0] = x.first;
  at[1] = y.first;
  at[2] = z.first;
}

inline void store_point(float* at, FloatPair xy, FloatPair z) {
  at[0] = xy.first;
  at[1] = xy.second;
  at[2] = z.first;
}

#endif

}  // namespace kit
