// corvel's opening: its words on the console and the files it writes.
#pragma once

#include "kit/dialogue.h"

namespace corvel {

inline constexpr const char* output_file_name = "ond.wgs";
inline constexpr const char* listing_file_name = "corvel.dbg";

extern const kit::Profile profile;

}  // namespace corvel
