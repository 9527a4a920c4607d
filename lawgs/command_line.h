// The command line of lawgs, in the GNU style: a command, then options and
// files in any order; long options by any unambiguous beginning, with their
// argument after '=' or as the next word; short options bundled; '--' ends
// the options. The commands stand in one table (commands.cpp) and the
// options in another; the help, the usage messages and the default output
// names all follow from the two.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/stream.h"
#include "lawgs/export.h"
#include "lawgs/measure_options.h"
#include "lawgs/selection.h"

namespace lawgs {

struct Options;

// The options a command takes beyond --help and --version.
enum Takes : unsigned {
  takes_output = 1,     // -o: it writes a file
  takes_format = 2,     // --to: the file's format
  takes_selection = 4,  // --only, --exclude
  takes_strict = 8,
  takes_files = 16,  // more than one FILE
  takes_measure = 32,  // what measure reports and how finely it cuts
};

struct Command {
  std::string_view word;
  std::string_view summary;    // for --help, in lines of at most 57 characters
  unsigned takes;              // Takes
  std::string_view extension;  // of the file it writes, when the format does not say
  int (*run)(const Options& options, kit::OutStream& out, kit::OutStream& err);
};

// The table of commands, in the order the help lists them (commands.cpp).
std::span<const Command> commands();

struct Options {
  const Command* command = nullptr;  // none for --help and --version
  bool help = false;
  bool version = false;
  std::vector<std::string> files;
  std::string output;  // the input's name with the extension of what is written when not given
  const ExportFormat* format = nullptr;
  bool strict = false;
  MeasureOptions measure;
  Selection selection;
};

// A command line that does not make sense; the message names what is wrong.
struct UsageError {
  std::string message;
};

Options parse_command_line(int argc, const char* const* argv);

std::string help_text();
extern const char* const version_text;

}  // namespace lawgs
