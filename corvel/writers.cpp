// The LaWGS writers: every component as grids of points into "ond.wgs", in
// the order wing, fuselage segments, pods, fins, canards. Each writes nothing
// at all, not even its console line, when its component is absent.
#include <cmath>
#include <cstdlib>

#include "corvel/corvelprocedures.h"
#include "corvel/geometry.h"
#include "kit/console.h"
#include "kit/lawgs.h"
#include "kit/write.h"

namespace corvel {
namespace {

using kit::lawgs::corvel_tail;
using kit::lawgs::write_free_header;
using kit::lawgs::write_free_point;

// A coordinate: the formula runs in double from its 32-bit operands and is
// rounded once.
float rounded(double value) { return static_cast<float>(value); }

// A meridian of a body of revolution: the sine and cosine are taken by the
// single-precision functions of the angle rounded to 32 bits.
struct Meridian {
  explicit Meridian(double angle) {
    const float t = rounded(angle);
    sine = std::sin(t);
    cosine = std::cos(t);
  }
  float sine, cosine;
};

void writewingsurface(kit::OutStream& output, const corvelcommon& c, const char* name, int number, int plane) {
  kit::freeform(output, name);
  write_free_header(output, {number, c.nwaf, c.nwafor}, kit::lawgs::corvel_wing_tail);
  for (int i = 1; i <= c.nwaf; ++i)
    for (int k = 1; k <= c.nwafor; ++k) write_free_point(output, c.waford(i, 3, k), c.waforg(i, 2), c.waford(i, plane, k));
}

// Each object line joins point k of every cross-section of the segment.
void writegivensections(kit::OutStream& output, const corvelcommon& c, int s) {
  for (int k = 1; k <= c.nradx(s); ++k)
    for (int p = 1; p <= c.nforx(s); ++p) write_free_point(output, c.xfus(p, s), c.sfus(k, p, 1, s), c.sfus(k, p, 2, s));
}

// Meridians of the half body on the positive-y side, from the top line to the
// bottom line; the radius comes from the area again.
void writecircularsections(kit::OutStream& output, const corvelcommon& c, int s) {
  for (int k = 1; k <= c.nradx(s); ++k) {
    const Meridian m((k - 1) * double{pi} / (c.nradx(s) - 1));
    for (int p = 1; p <= c.nforx(s); ++p) {
      const double r = radiusofarea(c.fusard(p, s));
      write_free_point(output, c.xfus(p, s), rounded(r * m.sine), rounded(c.zfus(p, s) + r * m.cosine));
    }
  }
}

// A pod on the plane of symmetry is a half body, top to bottom; any other a
// closed ring whose first and last lines coincide.
void writepod(kit::OutStream& output, const corvelcommon& c, int i) {
  const int lines = c.podorg(i, 2) == 0.0f ? 7 : 13;
  kit::freeform(output, "'POD #", i, "'");
  write_free_header(output, {30 + i, lines, c.npodor}, corvel_tail);
  for (int line = 1; line <= lines; ++line) {
    const Meridian m((line - 1) * double{pi_sixth});
    for (int k = 1; k <= c.npodor; ++k) {
      const double r = c.podord(i, k);
      write_free_point(output, rounded(double{c.podorg(i, 1)} + c.xpod(i, k)), rounded(c.podorg(i, 2) + r * m.sine),
                       rounded(c.podorg(i, 3) + r * m.cosine));
    }
  }
}

// One side of a fin: its root and tip chords at the height of each end, the
// thickness in y.
template <class Side>
void writefinside(kit::OutStream& output, const corvelcommon& c, int i, const char* side, int number, const Side& y) {
  kit::freeform(output, "'FIN #", i, side);
  write_free_header(output, {number, 2, c.nfinor}, corvel_tail);
  for (int e = 1; e <= 2; ++e)
    for (int k = 1; k <= c.nfinor; ++k) write_free_point(output, c.finx3(i, e, k), y(i, e, k), c.finorg(i, e, 3));
}

// One surface of a canard: its root and tip chords at the y of each end, the
// thickness in z.
template <class Surface>
void writecanardsurface(kit::OutStream& output, const corvelcommon& c, int i, const char* surface, int number,
                        const Surface& z) {
  const int m = std::abs(c.ncanor);
  kit::freeform(output, "'CANARD #", i, surface);
  write_free_header(output, {number, 2, m}, corvel_tail);
  for (int e = 1; e <= 2; ++e)
    for (int k = 1; k <= m; ++k) write_free_point(output, c.canorx(i, e, k), c.canorg(i, e, 2), z(i, e, k));
}

}  // namespace

void wingtowgs(kit::OutStream& output, const corvelcommon& c) {
  if (c.j1 == 0) return;
  writewingsurface(output, c, "'WING UPPER'", 1, 1);
  writewingsurface(output, c, "'WING LOWER'", 2, 2);
  kit::freeform(kit::console(), "Wing data sent to Wgs.");
}

void fuselagetowgs(kit::OutStream& output, const corvelcommon& c) {
  if (c.j2 == 0) return;
  for (int s = 1; s <= c.nfus; ++s) {
    kit::freeform(output, "'FUSELAGE SEGMENT #", s, "'");
    write_free_header(output, {20 + s, c.nradx(s), c.nforx(s)}, corvel_tail);
    if (c.j2 == 1) writegivensections(output, c, s);
    else writecircularsections(output, c, s);
  }
  kit::freeform(kit::console(), "Fuselage data sent to Wgs.");
}

void podstowgs(kit::OutStream& output, const corvelcommon& c) {
  if (c.j3 == 0) return;
  for (int i = 1; i <= c.np; ++i) writepod(output, c, i);
  kit::freeform(kit::console(), "Pod data sent to Wgs.");
}

void finstowgs(kit::OutStream& output, const corvelcommon& c) {
  if (c.j4 == 0) return;
  for (int i = 1; i <= std::abs(c.nf); ++i) {
    writefinside(output, c, i, "   OUTBOARD'", 39 + 2 * i, c.finord);
    // A fin on the plane of symmetry has no inboard side of its own.
    if (c.finorg(i, 1, 2) != 0.0f || c.finorg(i, 2, 2) != 0.0f)
      writefinside(output, c, i, "   INBOARD'", 40 + 2 * i, c.finx2);
  }
  kit::freeform(kit::console(), "Fin data sent to Wgs.");
}

// A negative ncan writes no canard, yet the console line still comes.
void canardstowgs(kit::OutStream& output, const corvelcommon& c) {
  if (c.j5 == 0) return;
  for (int i = 1; i <= c.ncan; ++i) {
    writecanardsurface(output, c, i, "  UPPER'", 59 + 2 * i, c.canord);
    writecanardsurface(output, c, i, "  LOWER'", 60 + 2 * i, c.canor1);
  }
  kit::freeform(kit::console(), "Canard data sent to Wgs.");
}

}  // namespace corvel
