// The configuration of one wave-drag deck: the control integers of the
// control card and the fixed-size arrays that the reader fills, the transform
// rewrites in place and the writers and the listing read. Zero at start.
// Arrays are indexed from 1, the first index varying fastest.
//
// What each plane holds, as read (percent of chord, deck units) and after
// the transform (coordinates); a table the transform leaves alone keeps what
// was read. i is a section, pod, fin or canard; k a station or point; e the
// end of a fin or canard (1 root, 2 tip); s a fuselage segment; p a station
// of a segment.
//   xaf(k)            x of wing station k, percent of chord
//   waforg(i, n)      n = 1 x, 2 y, 3 z, 4 chord of wing section i's leading edge
//   tzord(i, k)       camber, percent of chord (zero when the deck has none)
//   waford(i, 1, k)   read: half-thickness, percent; after: z of the upper surface
//   waford(i, 2, k)   read: the same half-thickness; after: z of the lower surface
//   waford(i, 3, k)   read: unused; after: x of station k
//   ordmax(i, 1|2)    after the bounds: highest upper z, lowest lower z of section i
//   xfus(p, s)        x of station p; zfus(p, s) its axis height (zero unless given)
//   sfus(k, p, 1|2, s) y | z of point k of an arbitrary section
//   fusard(p, s)      area of a circular section; fusrad(p, s) its radius
//   podorg(i, n)      n = 1 x, 2 y, 3 z of pod i's nose
//   xpod(i, k), podord(i, k)  x and radius of station k of pod i
//   finorg(i, e, n)   n = 1 x, 2 y, 3 z, 4 chord of the end's leading edge
//   xfin(i, k)        x of station k, percent of chord
//   finord(i, e, k)   read: half-thickness, percent; after: y of the +y side
//   finx2(i, e, k)    after: y of the -y side
//   finx3(i, e, k)    after: x of station k
//   canorg(i, e, n)   as finorg, for canard i
//   xcan(i, k)        x of station k, percent of chord
//   canord(i, e, k)   read: upper half-thickness, percent; after: z of the upper surface
//   canor1(i, e, k)   read: lower half-thickness (the upper one unless given);
//                     after: z of the lower surface
//   canorx(i, e, k)   after: x of station k
#pragma once

#include <cstdint>

#include "kit/table.h"

namespace corvel {

// The capacities of the store; the control card is refused beyond them.
inline constexpr int wing_sections = 20;       // i of the wing tables
inline constexpr int wing_stations = 30;       // chordwise stations k of the wing
inline constexpr int fuselage_segments = 4;    // s of the fuselage tables
inline constexpr int segment_stations = 30;    // stations p of one fuselage segment
inline constexpr int section_points = 30;      // points k of an arbitrary fuselage section
inline constexpr int section_meridians = 50;   // meridians of a circular fuselage section
inline constexpr int fuselage_stations = 100;  // stations of all fuselage segments together
inline constexpr int pods = 9;
inline constexpr int pod_stations = 30;
inline constexpr int fins = 6;
inline constexpr int fin_stations = 10;
inline constexpr int canards = 2;
inline constexpr int canard_stations = 10;

struct corvelcommon {
  // Control card, in its field order.
  std::int32_t j0 = 0, j1 = 0, j2 = 0, j3 = 0, j4 = 0, j5 = 0, j6 = 0;
  std::int32_t nwaf = 0, nwafor = 0, nfus = 0;
  kit::Table<std::int32_t, fuselage_segments> nradx, nforx;
  std::int32_t np = 0, npodor = 0, nf = 0, nfinor = 0, ncan = 0, ncanor = 0;

  // Wing: section i up to 20, station k up to 30.
  kit::Table<float, wing_stations> xaf;
  kit::Table<float, wing_sections, 4> waforg;
  kit::Table<float, wing_sections, wing_stations> tzord;
  kit::Table<float, wing_sections, 3, wing_stations> waford;
  kit::Table<float, wing_sections, 2> ordmax;

  // Fuselage: station p up to 30, segment s up to 4, point k up to 30.
  kit::Table<float, segment_stations, fuselage_segments> xfus, zfus, fusard, fusrad;
  kit::Table<float, section_points, segment_stations, 2, fuselage_segments> sfus;

  // Pods: pod i up to 9, station k up to 30.
  kit::Table<float, pods, 3> podorg;
  kit::Table<float, pods, pod_stations> xpod, podord;

  // Fins: fin i up to 6, end e (1 root, 2 tip), station k up to 10.
  kit::Table<float, fins, 2, 4> finorg;
  kit::Table<float, fins, fin_stations> xfin;
  kit::Table<float, fins, 2, fin_stations> finord, finx2, finx3;

  // Canards: canard i up to 2, end e, station k up to 10.
  kit::Table<float, canards, 2, 4> canorg;
  kit::Table<float, canards, canard_stations> xcan;
  kit::Table<float, canards, 2, canard_stations> canord, canor1, canorx;
};

}  // namespace corvel
