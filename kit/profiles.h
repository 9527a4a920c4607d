// What the opening of each program says and opens: one column each of the
// shared dialogue's table.
#pragma once

#include "kit/dialogue.h"

namespace kit {

extern const Profile corvel_profile;
extern const Profile plimset_profile;
extern const Profile strandic_profile;

}  // namespace kit
