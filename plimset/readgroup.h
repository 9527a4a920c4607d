// The group reader: finds the next group of a given name in the staged
// records and assigns the values it names.
//
//   &wing rootle = 0.5, tipy = 2.0, f(2:6) = 5*0.25 /
//
// A read ends in success (the group was found and ended normally), end of
// file (no such group, or the file ended inside it), or error (something in
// the group breaks the rules). Assignments made before the end stand, and
// after an error the scan stays where the fault was found.
#pragma once

#include <cstdint>

#include "plimset/groupscanner.h"
#include "plimset/groupvariables.h"

namespace plimset {

enum class GroupResult : std::uint8_t { success, end_of_file, error };

GroupResult readgroup(GroupScanner& scan, const Group& group);

}  // namespace plimset
