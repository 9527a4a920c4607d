// The configuration of one wave-drag deck: the control integers of the
// control card and the fixed-size arrays that the reader fills, the transform
// rewrites in place and the writers and the listing read. Zero at start.
// Arrays are indexed from 1, the first index varying fastest.
#pragma once

#include <cstdint>

#include "kit/table.h"

namespace corvel {

struct corvelcommon {
  // Control card, in its field order.
  std::int32_t j0 = 0, j1 = 0, j2 = 0, j3 = 0, j4 = 0, j5 = 0, j6 = 0;
  std::int32_t nwaf = 0, nwafor = 0, nfus = 0;
  kit::Table<std::int32_t, 4> nradx, nforx;
  std::int32_t np = 0, npodor = 0, nf = 0, nfinor = 0, ncan = 0, ncanor = 0;

  // Wing: section i up to 20, station k up to 30.
  kit::Table<float, 30> xaf;
  kit::Table<float, 20, 4> waforg;
  kit::Table<float, 20, 30> tzord;
  kit::Table<float, 20, 3, 30> waford;
  kit::Table<float, 20, 2> ordmax;

  // Fuselage: station p up to 30, segment s up to 4, point k up to 30.
  kit::Table<float, 30, 4> xfus, zfus, fusard, fusrad;
  kit::Table<float, 30, 30, 2, 4> sfus;

  // Pods: pod i up to 9, station k up to 30.
  kit::Table<float, 9, 3> podorg;
  kit::Table<float, 9, 30> xpod, podord;

  // Fins: fin i up to 6, end e (1 root, 2 tip), station k up to 10.
  kit::Table<float, 6, 2, 4> finorg;
  kit::Table<float, 6, 10> xfin;
  kit::Table<float, 6, 2, 10> finord, finx2, finx3;

  // Canards: canard i up to 2, end e, station k up to 10.
  kit::Table<float, 2, 2, 4> canorg;
  kit::Table<float, 2, 10> xcan;
  kit::Table<float, 2, 2, 10> canord, canor1, canorx;
};

}  // namespace corvel
