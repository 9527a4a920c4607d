/*
 * Gives a body's radius and camber at a station s, counted from the nose. Both split the length
 * alike into nose, tail and a constant middle. For the radius, the distance from the near end
 * becomes a fraction t, which a law turns into the weight between end and middle radius. Sums run
 * in double and round to float at set steps, so regrouping them can change the last bits.
 */
#include "plimset/shapelaws.h"

#include <cmath>

namespace plimset {
namespace {

// t (2 - t), the base of three of the laws, rounded to 32 bits.
float base(float t) { return static_cast<float>(static_cast<double>(t) * (2.0 - t)); }

// The nose region comes first: where nose and tail overlap, the nose wins.
bool in_nose(float s, float lnose) { return s < lnose; }
bool in_tail(float s, float lbody, float ltail) {
  return static_cast<double>(s) > static_cast<double>(lbody) - static_cast<double>(ltail);
}

// a + (b - a) law, rounded once.
float blend(float a, float b, float law) {
  return static_cast<float>(a + (static_cast<double>(b) - a) * static_cast<double>(law));
}

}  // namespace

float parabolic(float t) { return base(t); }

float searshaack(float t) { return std::pow(base(t), 0.75f); }

// Needs t within 0 to 1, or a root turns NaN. At t = 0.5 the rest term drops out, twice is pi/2
// and the result about 0.707.
float vonkarmanogive(float t) {
  const float root = std::sqrt(t);
  const float arc = std::asin(root);
  const float rest = std::sqrt(static_cast<float>(static_cast<double>(t) * (1.0 - t)));
  const float twice = static_cast<float>(2.0 * (arc - (1.0 - 2.0 * t) * rest));
  return std::sqrt(static_cast<float>(static_cast<double>(twice) / pi));
}

float ellipsoid(float t) { return std::sqrt(base(t)); }

float shapelaw(std::int32_t bcode, float t) {
  switch (bcode) {
    case 0: return parabolic(t);
    case 1: return searshaack(t);
    case 2: return vonkarmanogive(t);
    case 3: return ellipsoid(t);
    // An unlisted code gives a straight taper.
    default: return t;
  }
}

float bodyradius(std::int32_t bcode, float s, float lnose, float lbody, float ltail, float rnose, float rbase,
                 float radius) {
  if (in_nose(s, lnose)) {
    const float t = static_cast<float>(static_cast<double>(s) / lnose);
    return blend(rnose, radius, shapelaw(bcode, t));
  }
  if (in_tail(s, lbody, ltail)) {
    // Counted back from the base: with lbody 10, ltail 4 and s 9, t is 0.25.
    const float t = static_cast<float>((static_cast<double>(lbody) - s) / ltail);
    return blend(rbase, radius, shapelaw(bcode, t));
  }
  return radius;
}

float bodycamber(float s, float lnose, float lbody, float ltail, float znose, float zbase) {
  if (in_nose(s, lnose)) {
    const float u = static_cast<float>((static_cast<double>(lnose) - s) / lnose);
    return static_cast<float>(static_cast<double>(znose) * u * u);
  }
  if (in_tail(s, lbody, ltail)) {
    // Grows from 0 at the tail's start to 1 at the base, so the squared offset joins the middle
    // without a kink.
    const float u = static_cast<float>((static_cast<double>(s) - lbody + ltail) / ltail);
    return static_cast<float>(static_cast<double>(zbase) * u * u);
  }
  return 0.0f;
}

}  // namespace plimset
