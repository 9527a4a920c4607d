// Table filling and interpolation: equally spaced values between two ends,
// and a polynomial through a few neighbouring entries of a table.
#pragma once

#include <span>

namespace plimset {

// Fills every element of `table` with equally spaced values from a to b; the
// ends are exactly a and b, and a single element is a.
void fillarray(float a, float b, std::span<float> table);

// The value at v of the polynomial of degree `degree` through neighbouring
// entries of the table (abscissae ascending). A table of fewer entries than
// the degree needs is interpolated with the highest degree it allows: a
// single entry gives its ordinate, two a straight line.
float taint(std::span<const float> abscissae, std::span<const float> ordinates, float v, int degree);

}  // namespace plimset
