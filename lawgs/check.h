// lawgs check: one line per object (number, name, lines x points, where it
// lies with its images, symmetry), a summary per file, and on standard error
// the faults and warnings with their file, line and column.
#pragma once

#include <string>
#include <vector>

#include "kit/stream.h"

namespace lawgs {

struct CheckOptions {
  bool strict = false;  // warnings make a file unsound
};

// True when every file is sound.
bool check_files(const std::vector<std::string>& files, const CheckOptions& options, kit::OutStream& out,
                 kit::OutStream& err);

}  // namespace lawgs
