// The command line of lawgs, in the GNU style: a command, then options and
// files in any order; long options by any unambiguous beginning, with their
// argument after '=' or as the next word; short options bundled; '--' ends
// the options.
#pragma once

#include <string>
#include <vector>

#include "lawgs/export.h"
#include "lawgs/measure_options.h"

namespace lawgs {

enum class Command { Help, Version, Check, Svg, Html, Export, Measure };

struct Options {
  Command command = Command::Help;
  std::vector<std::string> files;
  std::string output;  // the input's name with the format's extension when not given
  Format format = Format::Stl;
  bool strict = false;
  MeasureOptions measure;
};

// A command line that does not make sense; the message names what is wrong.
struct UsageError {
  std::string message;
};

Options parse_command_line(int argc, const char* const* argv);

extern const char* const help_text;
extern const char* const version_text;

}  // namespace lawgs
