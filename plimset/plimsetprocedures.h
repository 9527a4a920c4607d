// The two conversions of a plimset run, in the order the main routine calls
// them. Each reads its groups from the staged records and appends its objects
// to the LaWGS output; console messages go to kit::console().
#pragma once

#include "kit/records.h"
#include "kit/stream.h"
#include "plimset/groupvariables.h"

namespace plimset {

// The first body group of `input` as one object; none when there is no body.
void bodytowgs(kit::RecordReader& input, kit::OutStream& output, bodygroup& body);

// Every wing group of `input`, to its end, one object each; the variables
// carry over from one wing to the next.
void wingstowgs(kit::RecordReader& input, kit::OutStream& output, winggroup& wing);

}  // namespace plimset
