// plimset's opening: its words on the console and the file it writes.
#pragma once

#include "kit/dialogue.h"

namespace plimset {

inline constexpr const char* output_file_name = "qrl.wgs";

extern const kit::Profile profile;

}  // namespace plimset
