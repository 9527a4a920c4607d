// Running a parsed command line: each command, and the way every failure
// becomes an exit status and a report on standard error.
#pragma once

#include "kit/stream.h"
#include "lawgs/command_line.h"

namespace lawgs {

// The exit status: 0 on success, 1 when a file is unsound or cannot be read
// or written.
int run_command(const Options& options, kit::OutStream& out, kit::OutStream& err);

// The whole program: the command line, then the command; 2 on a usage error.
int lawgs_main(int argc, const char* const* argv, kit::OutStream& out, kit::OutStream& err);

}  // namespace lawgs
