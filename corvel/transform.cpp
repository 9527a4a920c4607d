// TransformConfigurationData and ComputeConfigurationBounds: the lifting
// surfaces from percent of chord to coordinates, in place, then the wing's
// section extremes. Each formula runs in double from its 32-bit operands and
// is rounded once when stored; the chord scale and the fin half-thickness
// length are rounded to 32 bits before use.
#include <cstdlib>

#include "corvel/corvelprocedures.h"
#include "corvel/geometry.h"
#include "kit/console.h"
#include "kit/write.h"

namespace corvel {
namespace {

double chordscale(float chord) { return static_cast<float>(double{chord} * hundredth); }

void transformwing(corvelcommon& c) {
  for (int i = 1; i <= c.nwaf; ++i) {
    const double x = c.waforg(i, 1), z = c.waforg(i, 3), f = chordscale(c.waforg(i, 4));
    for (int k = 1; k <= c.nwafor; ++k) {
      const double camber = c.tzord(i, k);
      c.waford(i, 1, k) = static_cast<float>(c.waford(i, 1, k) * f + z + camber);
      c.waford(i, 2, k) = static_cast<float>(z - c.waford(i, 2, k) * f + camber);
      c.waford(i, 3, k) = static_cast<float>(x + c.xaf(k) * f);
    }
  }
}

// Fins stand upright: their thickness is laid out in y.
void transformfins(corvelcommon& c) {
  for (int i = 1; i <= std::abs(c.nf); ++i) {
    for (int e = 2; e >= 1; --e) {
      const double x = c.finorg(i, e, 1), y = c.finorg(i, e, 2), f = chordscale(c.finorg(i, e, 4));
      for (int k = 1; k <= c.nfinor; ++k) {
        const double t = static_cast<float>(c.finord(i, e, k) * f);
        c.finord(i, e, k) = static_cast<float>(y + t);
        c.finx2(i, e, k) = static_cast<float>(y - t);
        c.finx3(i, e, k) = static_cast<float>(x + c.xfin(i, k) * f);
      }
    }
  }
}

void transformcanards(corvelcommon& c) {
  for (int i = 1; i <= c.ncan; ++i) {
    for (int e = 2; e >= 1; --e) {
      const double x = c.canorg(i, e, 1), z = c.canorg(i, e, 3), f = chordscale(c.canorg(i, e, 4));
      for (int k = 1; k <= std::abs(c.ncanor); ++k) {
        c.canord(i, e, k) = static_cast<float>(c.canord(i, e, k) * f + z);
        c.canor1(i, e, k) = static_cast<float>(z - c.canor1(i, e, k) * f);
        c.canorx(i, e, k) = static_cast<float>(x + c.xcan(i, k) * f);
      }
    }
  }
}

}  // namespace

void TransformConfigurationData(corvelcommon& c) {
  kit::freeform(kit::console(), "Begin subroutine TransformConfigurationData");
  if (c.j1 != 0) transformwing(c);
  if (c.j4 != 0) transformfins(c);
  if (c.j5 != 0) transformcanards(c);
  kit::freeform(kit::console(), "Configuration Data has been transformed");
}

void ComputeConfigurationBounds(corvelcommon& c) {
  kit::freeform(kit::console(), "Begin subroutine ComputeConfigurationBounds");
  if (c.j1 != 0) {
    for (int i = 1; i <= c.nwaf; ++i) {
      float highest = c.waford(i, 1, 1), lowest = c.waford(i, 2, 1);
      for (int k = 2; k <= c.nwafor; ++k) {
        if (c.waford(i, 1, k) > highest) highest = c.waford(i, 1, k);
        if (c.waford(i, 2, k) < lowest) lowest = c.waford(i, 2, k);
      }
      c.ordmax(i, 1) = highest;
      c.ordmax(i, 2) = lowest;
    }
  }
  kit::freeform(kit::console(), "Configuration Bounds have been computed");
}

}  // namespace corvel
