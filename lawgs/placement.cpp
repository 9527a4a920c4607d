/*
 * Computes where the points of an object or of one of its images lie, and the box around points.
 * The work is done in double and rounded to float once, as each coordinate is stored. In place,
 * bit 0 of the index asks for the local mirror and bit 1 for the global one; each rotation's
 * cosine and sine are found once, before the loop over the points.
 */
#include "lawgs/placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lawgs {
namespace {

struct Turn {
  double c = 1.0;
  double s = 0.0;
};

// Cosine and sine of an angle in degrees, exact at every quarter turn, so
// that a turn of 90 degrees moves points without a trace of rounding.
Turn turn(float degrees) {
  const double r = std::fmod(static_cast<double>(degrees), 360.0);
  // The nearest quarter turn is split off, leaving at most 45 degrees for cos and sin; the switch
  // puts it back by swapping and negating. For 450, r is 90, quarters 1 and the rest 0; for -90,
  // quarters is -1, and -1 & 3 selects case 3.
  const double quarters = std::nearbyint(r / 90.0);
  const double radians = (r - 90.0 * quarters) * (std::numbers::pi / 180.0);
  const double c = std::cos(radians), s = std::sin(radians);
  switch (static_cast<int>(quarters) & 3) {
    case 1: return {-s, c};
    case 2: return {-c, -s};
    case 3: return {s, -c};
    default: return {c, s};
  }
}

void mirror(double p[3], Mirror plane) {
  if (plane == Mirror::XZ) p[1] = -p[1];
  if (plane == Mirror::XY) p[2] = -p[2];
  if (plane == Mirror::YZ) p[0] = -p[0];
}

// Turns the coordinates a and b of p in their plane.
void rotate(double& a, double& b, Turn t) {
  const double a2 = a * t.c - b * t.s;
  const double b2 = a * t.s + b * t.c;
  a = a2;
  b = b2;
}

}  // namespace

int copy_count(const Transform& t) {
  return (t.local != Mirror::None ? 2 : 1) * (t.global != Mirror::None ? 2 : 1);
}

void place(const Transform& t, int index, std::span<const float> xyz, std::vector<float>& out) {
  const bool local = (index & 1) != 0, global = (index & 2) != 0;
  if (!t.moves() && !local && !global) {
    out.assign(xyz.begin(), xyz.end());
    return;
  }
  const Turn about_x = turn(t.rotation[0]), about_y = turn(t.rotation[1]), about_z = turn(t.rotation[2]);
  out.resize(xyz.size());
  for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
    double p[3] = {xyz[i], xyz[i + 1], xyz[i + 2]};
    if (local) mirror(p, t.local);
    rotate(p[1], p[2], about_x);
    // z comes before x here, so that a positive angle turns z towards x.
    rotate(p[2], p[0], about_y);
    rotate(p[0], p[1], about_z);
    for (std::size_t k = 0; k < 3; ++k)
      p[k] = (p[k] + static_cast<double>(t.translation[k])) * static_cast<double>(t.scale[k]);
    if (global) mirror(p, t.global);
    // A mirrored zero is written as 0, not -0.
    for (int k = 0; k < 3; ++k) out[i + static_cast<std::size_t>(k)] = static_cast<float>(p[k] + 0.0);
  }
}

void Box::add(std::span<const float> xyz) {
  // Written as i + 2 < size because size - 2 would wrap round for an empty span.
  for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      const float v = xyz[i + k];
      // The first point sets both ends; compared with the initial zeros, it would leave the origin
      // in the box.
      if (empty) {
        min[k] = max[k] = v;
      } else {
        min[k] = std::min(min[k], v);
        max[k] = std::max(max[k], v);
      }
    }
    // Cleared only after all three axes, as each of them needs its first value.
    empty = false;
  }
}

void Box::add(const Box& other) {
  // An empty box holds zeros that are not points and must not widen this one.
  if (other.empty) return;
  for (std::size_t k = 0; k < 3; ++k) {
    min[k] = empty ? other.min[k] : std::min(min[k], other.min[k]);
    max[k] = empty ? other.max[k] : std::max(max[k], other.max[k]);
  }
  empty = false;
}

}  // namespace lawgs
