/*
 * Runs one conversion as a fixed sequence of phases, with the store c carrying the configuration
 * between them. The counts are tested before the data cards are read, because they become loop
 * limits and table subscripts. The transform overwrites percentages with coordinates, so it runs
 * once, after the reading and before the bounds, the listing and the writers.
 */
#include "corvel/corvelprocedures.h"

#include <string>

#include "kit/console.h"
#include "kit/write.h"

namespace corvel {

void convertdeck(kit::RecordReader& deck, kit::OutStream& output, kit::OutStream& listing, corvelcommon& c) {
  readtitleandcontrol(deck, listing, c);
  testforvalidity(c);
  ReadConfigurationData(deck, c);
  TransformConfigurationData(c);
  ComputeConfigurationBounds(c);
  DumpConfigurationData(listing, c);
  CountPanels(listing, c);
  wingtowgs(output, c);
  fuselagetowgs(output, c);
  podstowgs(output, c);
  finstowgs(output, c);
  canardstowgs(output, c);
}

void readtitleandcontrol(kit::RecordReader& deck, kit::OutStream& listing, corvelcommon& c) {
  static constexpr auto title_card = kit::layout(kit::in::text(80));
  static constexpr auto control_card = kit::layout(24 * kit::in::integer(3));

  kit::freeform(kit::console(), "Computing configuration: ");
  std::string title;
  deck.read(title_card, "the title card", title);
  kit::freeform(kit::console(), title);
  kit::freeform(listing, title);

  // All four nradx and nforx pairs have their fields whatever nfus is, so np is the 19th field,
  // columns 55 to 57.
  deck.read(control_card, "the control card", c.j0, c.j1, c.j2, c.j3, c.j4, c.j5, c.j6, c.nwaf, c.nwafor, c.nfus,
            c.nradx(1), c.nforx(1), c.nradx(2), c.nforx(2), c.nradx(3), c.nforx(3), c.nradx(4), c.nforx(4), c.np,
            c.npodor, c.nf, c.nfinor, c.ncan, c.ncanor);
}

}  // namespace corvel
