// CountPanels: the quadrilateral panels between neighbouring points of the
// grids the writers produce, per component and in total. A pod or fin off
// the plane of symmetry counts twice, as a mirrored pair.
#include <cstdint>
#include <cstdlib>

#include "corvel/corvelprocedures.h"
#include "kit/console.h"
#include "kit/write.h"

namespace corvel {
namespace {

struct Panels {
  std::int32_t wing = 0, fuselage = 0, pods = 0, fins = 0, canards = 0;
  std::int32_t total() const { return wing + fuselage + pods + fins + canards; }
};

// A y that is not a number is not 0.
std::int32_t sides(bool offplane) { return offplane ? 2 : 1; }

Panels count(const corvelcommon& c) {
  Panels n;
  if (c.j1 != 0) n.wing = 2 * (c.nwaf - 1) * (c.nwafor - 1);
  if (c.j2 != 0)
    for (int s = 1; s <= c.nfus; ++s) n.fuselage += (c.nradx(s) - 1) * (c.nforx(s) - 1);
  if (c.j3 != 0) {
    std::int32_t m = 0;
    for (int i = 1; i <= c.np; ++i) m += sides(c.podorg(i, 2) != 0.0f);
    n.pods = 6 * (c.npodor - 1) * m;
  }
  if (c.j4 != 0) {
    std::int32_t m = 0;
    for (int i = 1; i <= std::abs(c.nf); ++i) m += sides(c.finorg(i, 1, 2) != 0.0f || c.finorg(i, 2, 2) != 0.0f);
    n.fins = (c.nfinor - 1) * m;
  }
  // Without canards the validity test leaves both counts 0, and so this.
  n.canards = 2 * std::abs(c.ncan) * (std::abs(c.ncanor) - 1);
  return n;
}

void report(kit::OutStream& out, const Panels& n) {
  kit::freeform(out, n.wing, " wing panels");
  kit::freeform(out, n.fuselage, " fuselage panels");
  kit::freeform(out, n.pods, " pod panels");
  kit::freeform(out, n.fins, " fin panels");
  kit::freeform(out, n.canards, " canard panels");
  kit::freeform(out, n.total(), " total panels");
  kit::freeform(out, "Panels have been counted");
}

}  // namespace

void CountPanels(kit::OutStream& listing, const corvelcommon& c) {
  kit::freeform(kit::console(), "Begin subroutine CountPanels");
  const Panels n = count(c);
  report(kit::console(), n);
  report(listing, n);
}

}  // namespace corvel
