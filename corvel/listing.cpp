// DumpConfigurationData: the configuration as read and transformed, into the
// listing, so that a user can check the deck before looking at the LaWGS
// file: the counts, then one block per component present.
#include <cstdlib>

#include "corvel/corvelprocedures.h"
#include "kit/console.h"
#include "kit/layout.h"
#include "kit/write.h"

namespace corvel {
namespace {

using kit::out::fixed;
using kit::out::integer;
using kit::out::skip;
using kit::out::text;

constexpr auto flags_line = kit::layout(7 * integer(5));
// The count after "of" takes two columns, so a label that ends in a blank shows two blanks before
// a one-digit count: "   of " and 1 give "   of  1".
constexpr auto numbered_title = kit::layout(text(), integer(2), text(), integer(2));

constexpr auto wing_heading = kit::layout(skip(8), text(), skip(8), text(), skip(5), text(), skip(2), text());
// The fifth number, the camber, has no title in wing_heading. A value that needs more than nine
// characters prints as asterisks, so the columns stay aligned.
constexpr auto wing_row = kit::layout(integer(3), 5 * fixed(9, 4));
constexpr auto ordmax_row = kit::layout(2 * fixed(15, 6));

constexpr auto points_heading = kit::layout(skip(13), text(), skip(9), text(), skip(9), text());
constexpr auto points_row = kit::layout(2 * integer(4), 3 * fixed(10, 5));
constexpr auto stations_heading = kit::layout(skip(9), text(), skip(9), text(), skip(9), text(), skip(9), text());
constexpr auto stations_row = kit::layout(integer(4), 4 * fixed(10, 5));

constexpr auto ends_line = kit::layout(skip(15), text(), skip(35), text());
constexpr auto fin_heading =
    kit::layout(skip(8), text(), skip(6), text(), skip(5), text(), skip(10), text(), skip(6), text(), skip(5), text());
constexpr auto canard_heading =
    kit::layout(skip(8), text(), skip(8), text(), skip(5), text(), skip(7), text(), skip(8), text(), skip(5), text());
// One row serves fins and canards: four numbers for the root, then four for the tip. The tip's
// first field is 11 wide instead of 9, which leaves a gap of two more columns between the ends. A
// change of width here must be matched in the skips of ends_line, fin_heading and canard_heading.
constexpr auto surface_row = kit::layout(integer(3), 4 * fixed(9, 4), fixed(11, 4), 3 * fixed(9, 4));

// These eight lines are written for every deck, even one without components. The counts keep their
// signs here, whereas the fin and canard blocks print magnitudes.
void listcounts(kit::OutStream& listing, const corvelcommon& c) {
  kit::write(listing, flags_line, c.j0, c.j1, c.j2, c.j3, c.j4, c.j5, c.j6);
  kit::freeform(listing, c.nwaf, c.nwafor);
  kit::freeform(listing, c.nfus);
  // All four segments, whatever nfus is.
  kit::freeform(listing, c.nradx(1), c.nradx(2), c.nradx(3), c.nradx(4));
  kit::freeform(listing, c.nforx(1), c.nforx(2), c.nforx(3), c.nforx(4));
  kit::freeform(listing, c.np, c.npodor);
  kit::freeform(listing, c.nf, c.nfinor);
  kit::freeform(listing, c.ncan, c.ncanor);
}

// Relies on the transform having run: waford then holds upper z, lower z and x under its second
// index 1, 2 and 3. The y comes from the section's origin and so repeats down the block, and the
// camber is still in percent of chord. The extremes follow in a block of their own, one row per
// section, highest upper z first.
void listwing(kit::OutStream& listing, const corvelcommon& c) {
  for (int i = 1; i <= c.nwaf; ++i) {
    kit::write(listing, numbered_title, "Airfoil #", i, "  of ", c.nwaf);
    kit::write(listing, wing_heading, "x", "y", "z-upper", "z-lower");
    for (int k = 1; k <= c.nwafor; ++k)
      kit::write(listing, wing_row, k, c.waford(i, 3, k), c.waforg(i, 2), c.waford(i, 1, k), c.waford(i, 2, k),
                 c.tzord(i, k));
  }
  kit::freeform(listing, "ORDMAX");
  for (int i = 1; i <= c.nwaf; ++i) kit::write(listing, ordmax_row, c.ordmax(i, 1), c.ordmax(i, 2));
}

void listfuselage(kit::OutStream& listing, const corvelcommon& c) {
  for (int s = 1; s <= c.nfus; ++s) {
    kit::write(listing, numbered_title, "Fuselage Segment #", s, "  of", c.nfus);
    // The value 1 selects arbitrary sections, listed point by point within each station. Any other
    // value that gets here takes the circular form, where one row describes a whole station and
    // nradx adds no rows.
    if (c.j2 == 1) {
      kit::write(listing, points_heading, "x", "y", "z");
      for (int p = 1; p <= c.nforx(s); ++p)
        for (int k = 1; k <= c.nradx(s); ++k)
          kit::write(listing, points_row, p, k, c.xfus(p, s), c.sfus(k, p, 1, s), c.sfus(k, p, 2, s));
    } else {
      kit::write(listing, stations_heading, "x", "z", "S", "r");
      for (int p = 1; p <= c.nforx(s); ++p)
        kit::write(listing, stations_row, p, c.xfus(p, s), c.zfus(p, s), c.fusard(p, s), c.fusrad(p, s));
    }
  }
}

void listpods(kit::OutStream& listing, const corvelcommon& c) {
  for (int i = 1; i <= c.np; ++i) {
    kit::write(listing, numbered_title, " Pod #", i, "   of ", c.np);
    kit::write(listing, stations_heading, "x", "y", "z", "r");
    for (int k = 1; k <= c.npodor; ++k) {
      // Stations are measured from the pod's nose, so the nose's x is added to list a position in
      // the deck's axes: a nose at 0.5 and a station at 3.0 give 3.5. The sum is not stored, and c
      // stays as the writers expect it.
      const float x = c.podorg(i, 1) + c.xpod(i, k);
      kit::write(listing, stations_row, k, x, c.podorg(i, 2), c.podorg(i, 3), c.podord(i, k));
    }
  }
}

void listfins(kit::OutStream& listing, const corvelcommon& c) {
  // The sign of nf is no part of the number of fins: -2 lists two fins, and the title shows 2.
  const int fins = std::abs(c.nf);
  for (int i = 1; i <= fins; ++i) {
    kit::write(listing, numbered_title, "Fin #", i, "   of ", fins);
    kit::write(listing, ends_line, "root", "tip");
    kit::write(listing, fin_heading, "x", "y-inbd  y-outbd", "z", "x", "y-inbd  y-outbd", "z");
    // The -y side, finx2, is printed before the +y side, finord, to match the inboard and outboard
    // titles. The z belongs to the end of the fin, not to the station, so it repeats down the
    // block.
    for (int k = 1; k <= c.nfinor; ++k)
      kit::write(listing, surface_row, k, c.finx3(i, 1, k), c.finx2(i, 1, k), c.finord(i, 1, k), c.finorg(i, 1, 3),
                 c.finx3(i, 2, k), c.finx2(i, 2, k), c.finord(i, 2, k), c.finorg(i, 2, 3));
  }
}

// A negative ncan lists as many canards as its magnitude, although none was
// read: their rows hold zeros.
void listcanards(kit::OutStream& listing, const corvelcommon& c) {
  const int canards = std::abs(c.ncan);
  for (int i = 1; i <= canards; ++i) {
    kit::write(listing, numbered_title, "Canard #", i, "   of ", canards);
    kit::write(listing, ends_line, "root", "tip");
    kit::write(listing, canard_heading, "x", "y", "z-upper  z-lower", "x", "y", "z-upper  z-lower");
    // The station count may be negative too, and a loop up to the bare value would then list
    // nothing. Here y is fixed for each end and the two surfaces differ in z, the reverse of a
    // fin.
    for (int k = 1; k <= std::abs(c.ncanor); ++k)
      kit::write(listing, surface_row, k, c.canorx(i, 1, k), c.canorg(i, 1, 2), c.canord(i, 1, k), c.canor1(i, 1, k),
                 c.canorx(i, 2, k), c.canorg(i, 2, 2), c.canord(i, 2, k), c.canor1(i, 2, k));
  }
}

}  // namespace

// Reads the store without changing it, and must follow the transform and the bounds, whose results
// it prints. A component is present when its flag is not zero, so -1 counts as well as 1.
void DumpConfigurationData(kit::OutStream& listing, const corvelcommon& c) {
  kit::freeform(kit::console(), "Begin subroutine DumpConfigurationData");
  listcounts(listing, c);
  if (c.j1 != 0) listwing(listing, c);
  if (c.j2 != 0) listfuselage(listing, c);
  if (c.j3 != 0) listpods(listing, c);
  if (c.j4 != 0) listfins(listing, c);
  if (c.j5 != 0) listcanards(listing, c);
  kit::freeform(kit::console(), "Configuration Data has been dumped");
}

}  // namespace corvel
