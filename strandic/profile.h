// strandic's opening: its words on the console and the file it writes.
#pragma once

#include "kit/dialogue.h"

namespace strandic {

inline constexpr const char* output_file_name = "a502.wgs";

extern const kit::Profile profile;

}  // namespace strandic
