// ReadConfigurationData: the data cards after the control card, in deck
// order, into the store. Values stay in the deck's units (percent of chord,
// areas, lengths); the transform turns them into coordinates.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "corvel/corvelprocedures.h"
#include "corvel/geometry.h"
#include "kit/console.h"
#include "kit/write.h"

namespace corvel {
namespace {

constexpr auto data_card = kit::layout(10 * kit::in::real(7));
// The longest group a card sequence holds: stations of the wing, of a fuselage
// segment or of a pod, or the points of an arbitrary section.
constexpr int longest_group = std::max({wing_stations, segment_stations, section_points, pod_stations});

// One group of n values, starting on a new card, ten a card. The store keeps
// most groups along a later index, so the values go through a buffer and then
// to their slots: slot(k) is where value k belongs.
template <class Slot>
void readgroup(kit::RecordReader& deck, const kit::Context& what, int n, Slot slot) {
  if (n < 0 || n > longest_group) throw std::logic_error("a group beyond the store's capacity");
  std::array<float, longest_group> values{};
  deck.read(data_card, what, std::span(values).first(static_cast<std::size_t>(n)));
  for (int k = 1; k <= n; ++k) slot(k) = values[static_cast<std::size_t>(k - 1)];
}

void readwing(kit::RecordReader& deck, corvelcommon& c) {
  readgroup(deck, "the chordwise stations of the wing", c.nwafor, [&](int k) -> float& { return c.xaf(k); });
  for (int i = 1; i <= c.nwaf; ++i)
    readgroup(deck, {"the origin and chord of wing section {}", i}, 4, [&](int n) -> float& { return c.waforg(i, n); });
  for (int i = 1; i <= c.nwaf; ++i) {
    if (c.j1 == 1) {
      readgroup(deck, {"the camber of wing section {}", i}, c.nwafor, [&](int k) -> float& { return c.tzord(i, k); });
    } else {
      for (int k = 1; k <= c.nwafor; ++k) c.tzord(i, k) = 0.0f;
    }
  }
  for (int i = 1; i <= c.nwaf; ++i) {
    readgroup(deck, {"the half-thicknesses of wing section {}", i}, c.nwafor,
              [&](int k) -> float& { return c.waford(i, 1, k); });
    // Symmetric sections: the lower surface is the upper one.
    for (int k = 1; k <= c.nwafor; ++k) c.waford(i, 2, k) = c.waford(i, 1, k);
  }
}

void readsegment(kit::RecordReader& deck, corvelcommon& c, int s) {
  const int n = c.nforx(s);
  readgroup(deck, {"the stations of fuselage segment {}", s}, n, [&](int p) -> float& { return c.xfus(p, s); });
  if (c.j6 == 0 && c.j2 == -1) {
    readgroup(deck, {"the axis heights of fuselage segment {}", s}, n, [&](int p) -> float& { return c.zfus(p, s); });
  } else {
    for (float& z : c.zfus.run(segment_stations, 1, s)) z = 0.0f;  // every station the segment can hold
  }
  if (c.j2 == 1) {
    for (int p = 1; p <= n; ++p) {
      readgroup(deck, {"the y of the points at station {} of fuselage segment {}", p, s}, c.nradx(s),
                [&](int k) -> float& { return c.sfus(k, p, 1, s); });
      readgroup(deck, {"the z of the points at station {} of fuselage segment {}", p, s}, c.nradx(s),
                [&](int k) -> float& { return c.sfus(k, p, 2, s); });
    }
  } else {
    readgroup(deck, {"the areas of fuselage segment {}", s}, n, [&](int p) -> float& { return c.fusard(p, s); });
    for (int p = 1; p <= n; ++p) c.fusrad(p, s) = radiusofarea(c.fusard(p, s));
  }
}

void readpod(kit::RecordReader& deck, corvelcommon& c, int i) {
  readgroup(deck, {"the origin of pod {}", i}, 3, [&](int n) -> float& { return c.podorg(i, n); });
  readgroup(deck, {"the stations of pod {}", i}, c.npodor, [&](int k) -> float& { return c.xpod(i, k); });
  readgroup(deck, {"the radii of pod {}", i}, c.npodor, [&](int k) -> float& { return c.podord(i, k); });
}

// The root's x, y, z and chord, then the tip's, on one card.
template <class Origin>
void readends(kit::RecordReader& deck, const kit::Context& what, Origin& origin, int i) {
  readgroup(deck, what, 8, [&](int n) -> float& { return origin(i, (n - 1) / 4 + 1, (n - 1) % 4 + 1); });
}

void readfin(kit::RecordReader& deck, corvelcommon& c, int i) {
  readends(deck, {"the root and tip origins of fin {}", i}, c.finorg, i);
  readgroup(deck, {"the chordwise stations of fin {}", i}, c.nfinor, [&](int k) -> float& { return c.xfin(i, k); });
  readgroup(deck, {"the root half-thicknesses of fin {}", i}, c.nfinor,
            [&](int k) -> float& { return c.finord(i, 1, k); });
  if (c.nf < 0) {
    readgroup(deck, {"the tip half-thicknesses of fin {}", i}, c.nfinor,
              [&](int k) -> float& { return c.finord(i, 2, k); });
  } else {
    for (int k = 1; k <= c.nfinor; ++k) c.finord(i, 2, k) = c.finord(i, 1, k);
  }
}

void readcanard(kit::RecordReader& deck, corvelcommon& c, int i) {
  const int m = std::abs(c.ncanor);
  readends(deck, {"the root and tip origins of canard {}", i}, c.canorg, i);
  readgroup(deck, {"the chordwise stations of canard {}", i}, m, [&](int k) -> float& { return c.xcan(i, k); });
  readgroup(deck, {"the upper half-thicknesses of canard {}", i}, m,
            [&](int k) -> float& { return c.canord(i, 1, k); });
  for (int k = 1; k <= m; ++k) c.canord(i, 2, k) = c.canord(i, 1, k);
  if (c.ncanor < 0) {
    readgroup(deck, {"the lower half-thicknesses of canard {}", i}, m,
              [&](int k) -> float& { return c.canor1(i, 1, k); });
    for (int k = 1; k <= m; ++k) c.canor1(i, 2, k) = c.canor1(i, 1, k);
  } else {
    for (int e = 1; e <= 2; ++e)
      for (int k = 1; k <= m; ++k) c.canor1(i, e, k) = c.canord(i, e, k);
  }
}

}  // namespace

void ReadConfigurationData(kit::RecordReader& deck, corvelcommon& c) {
  kit::freeform(kit::console(), "Begin subroutine ReadConfigurationData");
  if (c.j0 == 1) deck.read(data_card, "the skipped card");  // a read of no values skips one card
  if (c.j1 != 0) readwing(deck, c);
  if (c.j2 != 0)
    for (int s = 1; s <= c.nfus; ++s) readsegment(deck, c, s);
  if (c.j3 != 0)
    for (int i = 1; i <= c.np; ++i) readpod(deck, c, i);
  if (c.j4 != 0)
    for (int i = 1; i <= std::abs(c.nf); ++i) readfin(deck, c, i);
  // A negative ncan passes the validity test, yet no canard is read.
  if (c.j5 != 0)
    for (int i = 1; i <= c.ncan; ++i) readcanard(deck, c, i);
  kit::freeform(kit::console(), "Configuration Data has been read");
}

}  // namespace corvel
