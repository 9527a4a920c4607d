// Text written as records: every line of it ends as every record of the
// system does, with CR LF.
#pragma once

#include <string_view>

#include "kit/stream.h"

namespace lawgs {

// One record for each line of `text` (the lines it holds between '\n').
void put_lines(kit::OutStream& out, std::string_view text);

}  // namespace lawgs
