// The phases of a corvel run, in the order the main routine calls them.
#pragma once

#include "corvel/corvelcommon.h"
#include "kit/records.h"
#include "kit/stream.h"

namespace corvel {

// The title card, echoed to the console and the listing, and the control card.
void readtitleandcontrol(kit::RecordReader& deck, kit::OutStream& listing, corvelcommon& c);

}  // namespace corvel
