// The wave drag of slender-body theory from an area distribution: the von
// Karman integral D/q = -1/(2 pi) ∫∫ S''(x1) S''(x2) ln|x1 - x2| dx1 dx2,
// evaluated in its Fourier-series form. With x = l/2 (1 - cos phi) over the
// length l and S'(x) = sum A_n sin(n phi), D/q = pi/4 sum n A_n^2; the
// coefficients are integrated exactly for S taken linear between stations.
// Evenly spaced in x, the stations lie sparsest in phi at the ends, where the
// first interval spans about 2/sqrt(intervals); the series is cut after
// sqrt(intervals) terms, the waves such a spacing still resolves (more would
// add the kinks of the linear S between stations as drag).
#pragma once

#include <span>

namespace lawgs {

struct WaveDrag {
  double d_over_q = 0;  // in the file's length squared
  int terms = 0;
  bool ends_open = false;  // S is not zero at an end: a base, which the integral leaves out
};

WaveDrag wave_drag(std::span<const double> x, std::span<const double> area);

inline constexpr const char* wave_drag_method =
    "slender-body theory: von Karman integral in Fourier-series form, D/q = pi/4 sum n A_n^2";

}  // namespace lawgs
