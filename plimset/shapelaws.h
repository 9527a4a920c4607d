// The shapes of an analytic body: the four laws that shape its nose and tail,
// and the radius and centre height at a distance s from the nose tip.
#pragma once

#include <cstdint>

namespace plimset {

// The 32-bit pi.
inline constexpr float pi = 3.1415927f;

// Each law runs from 0 at t = 0 (the end of the body) to 1 at t = 1 (where
// the nose or tail meets the middle part).
float parabolic(float t);
float searshaack(float t);
float vonkarmanogive(float t);
float ellipsoid(float t);

// The law of a shape code: 0 to 3 the four laws, any other the straight t.
float shapelaw(std::int32_t bcode, float t);

float bodyradius(std::int32_t bcode, float s, float lnose, float lbody, float ltail, float rnose, float rbase,
                 float radius);
float bodycamber(float s, float lnose, float lbody, float ltail, float znose, float zbase);

}  // namespace plimset
