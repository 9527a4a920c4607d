// A point's x, y and z side by side in the four double lanes of the wider
// vector unit, z repeated in the fourth: the sibling of the double pairs for
// loops built KIT_WIDE, forming the three coordinates with one operation
// where pairs take two. Every operation is the IEEE operation of each lane,
// so that a lane gives the bits a scalar double gives; the fourth lane
// repeats the third and so raises no floating-point flag that the scalar
// formula would not raise.
//
//   const kit::DoublePoint a = kit::DoublePoint::of(p.x, p.y, p.z);
//   kit::store_point(at, kit::rounded(w * a + (1.0 - w) * b));
//
// Only for functions marked KIT_WIDE, called where kit::wide_vectors() holds.
#pragma once

#if defined(__x86_64__)

#include <immintrin.h>

#include "kit/processor.h"

namespace kit {

// The point as floats: x y z z.
struct FloatPoint {
  __m128 lanes;
};

struct DoublePoint {
  __m256d lanes;
  // All four lanes the one value: a constant, or a float widened exactly.
  KIT_WIDE DoublePoint(double all) : lanes(_mm256_set1_pd(all)) {}  // NOLINT: implicit, as a scalar operand is
  KIT_WIDE explicit DoublePoint(__m256d all) : lanes(all) {}
  // Each float widened exactly.
  KIT_WIDE static DoublePoint of(FloatPoint p) { return DoublePoint(_mm256_cvtps_pd(p.lanes)); }
  KIT_WIDE static DoublePoint of(float x, float y, float z) { return of(FloatPoint{_mm_setr_ps(x, y, z, z)}); }

  KIT_WIDE friend DoublePoint operator+(DoublePoint a, DoublePoint b) {
    return DoublePoint(_mm256_add_pd(a.lanes, b.lanes));
  }
  KIT_WIDE friend DoublePoint operator-(DoublePoint a, DoublePoint b) {
    return DoublePoint(_mm256_sub_pd(a.lanes, b.lanes));
  }
  KIT_WIDE friend DoublePoint operator*(DoublePoint a, DoublePoint b) {
    return DoublePoint(_mm256_mul_pd(a.lanes, b.lanes));
  }
};

// Each lane rounded once to a float.
KIT_WIDE inline FloatPoint rounded(DoublePoint p) { return {_mm256_cvtpd_ps(p.lanes)}; }

// The point stored as three floats from `at`; a fourth beyond them is
// written over.
KIT_WIDE inline void store_point(float* at, FloatPoint p) { _mm_storeu_ps(at, p.lanes); }

}  // namespace kit

#endif
