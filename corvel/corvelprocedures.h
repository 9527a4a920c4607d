// The phases of a corvel run, in the order the main routine calls them. Each
// phase writes its progress lines to the console; a refused deck is a normal
// stop, a malformed or short deck a fault (kit/fault.h).
#pragma once

#include "corvel/corvelcommon.h"
#include "kit/records.h"
#include "kit/stream.h"

namespace corvel {

// Everything between the staging and the closing: the title and control
// cards, the validity test, the data cards, the transform, the listing, the
// panel count and every writer. `deck` is the staged deck at its first record.
void convertdeck(kit::RecordReader& deck, kit::OutStream& output, kit::OutStream& listing, corvelcommon& c);

// The title card, echoed to the console and the listing, and the control card.
void readtitleandcontrol(kit::RecordReader& deck, kit::OutStream& listing, corvelcommon& c);

// The control integers against their allowed values and the store's
// capacities; the first failure is a one-line message and a normal stop.
void testforvalidity(const corvelcommon& c);

// Every data card group the control card calls for.
void ReadConfigurationData(kit::RecordReader& deck, corvelcommon& c);

// Percent-of-chord data into coordinates, in place; then the wing's extremes.
void TransformConfigurationData(corvelcommon& c);
void ComputeConfigurationBounds(corvelcommon& c);

void DumpConfigurationData(kit::OutStream& listing, const corvelcommon& c);
void CountPanels(kit::OutStream& listing, const corvelcommon& c);

// The LaWGS writers, in file order; each writes nothing for an absent component.
void wingtowgs(kit::OutStream& output, const corvelcommon& c);
void fuselagetowgs(kit::OutStream& output, const corvelcommon& c);
void podstowgs(kit::OutStream& output, const corvelcommon& c);
void finstowgs(kit::OutStream& output, const corvelcommon& c);
void canardstowgs(kit::OutStream& output, const corvelcommon& c);

}  // namespace corvel
