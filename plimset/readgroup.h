// The group reader: finds the next group of a given name in the staged
// records and assigns the values it names.
//
//   &wing rootle = 0.5, tipy = 2.0, f(2:6) = 5*0.25 /
//
// A read ends in success (the group was found and ended normally), end of
// file (no such group, or the file ended inside it), or error (something in
// the group breaks the rules). Assignments made before the end stand, and
// after an error the scan stays where the fault was found.
//
// The read does not end the run for a fault: it says what went wrong, and
// the conversion warns and goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plimset/groupscanner.h"
#include "plimset/groupvariables.h"

namespace plimset {

enum class GroupResult : std::uint8_t { success, end_of_file, error };

// What broke a group: set on an error, and on an end of file inside a group.
struct GroupFault {
  std::string what;  // what is wrong; empty when nothing is
  std::string file;  // where: the input, the record and column of `text`
  int record = 0;
  int column = 0;
  std::string text;
};

GroupResult readgroup(GroupScanner& scan, const Group& group, GroupFault* fault = nullptr);

// The warning for a fault on standard error: what is wrong, where, and what
// became of the object ("body", "wing 2"): written from the values as they
// stand, or not written at all.
void warn(const GroupFault& fault, std::string_view object, bool written);

}  // namespace plimset
