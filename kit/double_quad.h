// Four doubles side by side in the wider vector unit: a point's x, y and z
// with z repeated in the fourth lane, or the values of four stations. The
// sibling of the double pairs for loops built KIT_WIDE, forming with one
// operation what pairs form with two. Every operation is the IEEE operation
// of each lane, so that a lane gives the bits a scalar double gives; a lane
// that serves no value repeats one that does, and so raises no
// floating-point flag that the scalar formula would not raise.
//
//   const kit::DoubleQuad a = kit::DoubleQuad::of(kit::FloatQuad::of(p.x, p.y, p.z, p.z));
//   kit::store_point(at, kit::rounded(w * a + (1.0 - w) * b));
//
// Only for functions marked KIT_WIDE, called where kit::wide_vectors() holds.
#pragma once

#if defined(__x86_64__)

#include <cstddef>

#include <immintrin.h>

#include "kit/processor.h"

namespace kit {

struct FloatQuad {
  __m128 lanes;
  KIT_WIDE static FloatQuad of(float first, float second, float third, float fourth) {
    return {_mm_setr_ps(first, second, third, fourth)};
  }
  // The one value in every lane.
  KIT_WIDE static FloatQuad all(float value) { return {_mm_set1_ps(value)}; }
  // Four floats in a row from `at`.
  KIT_WIDE static FloatQuad load(const float* at) { return {_mm_loadu_ps(at)}; }
  // The point x y z from `at`, z repeated in the fourth lane; the float
  // beyond them is read too.
  KIT_WIDE static FloatQuad point(const float* at) {
    return {_mm_permute_ps(_mm_loadu_ps(at), _MM_SHUFFLE(2, 2, 1, 0))};
  }
};

struct DoubleQuad {
  __m256d lanes;
  // Lanes of no value yet: for tables filled before they are read.
  DoubleQuad() = default;
  // All four lanes the one value: a constant, or a float widened exactly.
  KIT_WIDE DoubleQuad(double all) : lanes(_mm256_set1_pd(all)) {}  // NOLINT: implicit, as a scalar operand is
  KIT_WIDE explicit DoubleQuad(__m256d all) : lanes(all) {}
  // Each float widened exactly.
  KIT_WIDE static DoubleQuad of(FloatQuad values) { return DoubleQuad(_mm256_cvtps_pd(values.lanes)); }

  KIT_WIDE friend DoubleQuad operator+(DoubleQuad a, DoubleQuad b) {
    return DoubleQuad(_mm256_add_pd(a.lanes, b.lanes));
  }
  KIT_WIDE friend DoubleQuad operator-(DoubleQuad a, DoubleQuad b) {
    return DoubleQuad(_mm256_sub_pd(a.lanes, b.lanes));
  }
  KIT_WIDE friend DoubleQuad operator*(DoubleQuad a, DoubleQuad b) {
    return DoubleQuad(_mm256_mul_pd(a.lanes, b.lanes));
  }
};

// Each lane rounded once to a float.
KIT_WIDE inline FloatQuad rounded(DoubleQuad values) { return {_mm256_cvtpd_ps(values.lanes)}; }

// Formed even where nothing reads the values: the floating-point flags
// their forming raises are part of the run's report. No instruction.
KIT_WIDE inline void keep(DoubleQuad values) { asm volatile("" : : "x"(values.lanes)); }

// The point x y z of the first three lanes, stored as three floats from
// `at`; a fourth beyond them is written over.
KIT_WIDE inline void store_point(float* at, FloatQuad point) { _mm_storeu_ps(at, point.lanes); }

// The first `count` (at most four) points (x1, y1, z1), (x2, y2, z2) ... of
// the lanes, stored as x y z each from `at`; a float beyond them is written
// over.
KIT_WIDE inline void store_points(float* at, FloatQuad x, FloatQuad y, FloatQuad z, std::size_t count) {
  const __m128 xy_low = _mm_unpacklo_ps(x.lanes, y.lanes);   // x1 y1 x2 y2
  const __m128 xy_high = _mm_unpackhi_ps(x.lanes, y.lanes);  // x3 y3 x4 y4
  // Each point, its z repeated.
  const __m128 points[] = {_mm_shuffle_ps(xy_low, z.lanes, _MM_SHUFFLE(0, 0, 1, 0)),
                           _mm_shuffle_ps(xy_low, z.lanes, _MM_SHUFFLE(1, 1, 3, 2)),
                           _mm_shuffle_ps(xy_high, z.lanes, _MM_SHUFFLE(2, 2, 1, 0)),
                           _mm_shuffle_ps(xy_high, z.lanes, _MM_SHUFFLE(3, 3, 3, 2))};
  for (std::size_t k = 0; k < count; ++k) _mm_storeu_ps(at + 3 * k, points[k]);
}

// Four pairs a1 b1 a2 b2 ... from `at`, taken apart.
KIT_WIDE inline void load_pairs(const float* at, FloatQuad& a, FloatQuad& b) {
  const __m128 low = _mm_loadu_ps(at), high = _mm_loadu_ps(at + 4);
  a.lanes = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
  b.lanes = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

// Four triples a1 b1 c1 a2 b2 c2 ... from `at`, taken apart.
KIT_WIDE inline void load_triples(const float* at, FloatQuad& a, FloatQuad& b, FloatQuad& c) {
  const __m128 v0 = _mm_loadu_ps(at);      // a1 b1 c1 a2
  const __m128 v1 = _mm_loadu_ps(at + 4);  // b2 c2 a3 b3
  const __m128 v2 = _mm_loadu_ps(at + 8);  // c3 a4 b4 c4
  // a: a1 a2 from v0, a3 from v1, a4 from v2.
  const __m128 a34 = _mm_shuffle_ps(v1, v2, _MM_SHUFFLE(1, 1, 2, 2));  // a3 a3 a4 a4
  a.lanes = _mm_shuffle_ps(v0, a34, _MM_SHUFFLE(2, 0, 3, 0));
  // b: b1 from v0, b2 b3 from v1, b4 from v2.
  const __m128 b12 = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(0, 0, 1, 1));  // b1 b1 b2 b2
  const __m128 b34 = _mm_shuffle_ps(v1, v2, _MM_SHUFFLE(2, 2, 3, 3));  // b3 b3 b4 b4
  b.lanes = _mm_shuffle_ps(b12, b34, _MM_SHUFFLE(2, 0, 2, 0));
  // c: c1 from v0, c2 from v1, c3 c4 from v2.
  const __m128 c12 = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(1, 1, 2, 2));  // c1 c1 c2 c2
  c.lanes = _mm_shuffle_ps(c12, v2, _MM_SHUFFLE(3, 0, 2, 0));
}

}  // namespace kit

#endif
