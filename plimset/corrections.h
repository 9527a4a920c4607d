// The counts that are corrected, each with its console message, before a body
// or a wing is converted: counts outside what the tables hold never reach
// them.
#pragma once

#include "plimset/groupvariables.h"

namespace plimset {

// nb to 1..5 and nxbody to 2..101, in that order.
void correctbodycounts(bodygroup& body);
// ntab of a tabulated body to 1..51.
void correcttablesize(bodygroup& body);
// rows and cols of a wing to 0..50, in that order.
void correctwingcounts(winggroup& wing);

}  // namespace plimset
