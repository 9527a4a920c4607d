/*
 * Holds the texts and settings that the kit's opening steps take from plimset, such as the help
 * page, the prompt and the title function. The main routine passes the one profile object to each
 * of those steps, and warn in readgroup.cpp takes the program name from it.
 */
#include "plimset/profile.h"

#include <string>

namespace plimset {
namespace {

std::string title(const std::string& name, const std::string& stamp) {
  return "Created by plimset from " + name + "    " + stamp;
}

// A raw string, so line breaks and quotes stand as typed. The file names and extensions in it are
// plain text and must be changed along with the constants.
constexpr const char* help = R"(Usage: plimset [INPUT]
Converts a Quorlin wing-body input (namelist groups &body and &wing) into the
LaWGS wire-frame file qrl.wgs.

INPUT names the input file and is tried exactly as given. Without it, or when
it does not open, plimset asks for a name until one opens, trying each answer
as typed, with .inp and with .nml appended; an empty answer ends the run. Only
the first argument is used; a file whose name begins with "--" is given as
./--NAME.

Files left in the working directory (files of the same names are replaced):
  qrl.wgs      the body and each wing
  plimset.tmp  the staged copy of the input

Exit status:
  0  every normal end; a fault inside a group is a warning on standard error,
     and its object is written from the values assigned before the fault
  2  a fault that ends the run, reported on standard error
)";

}  // namespace

// The extern declaration in profile.h gives this const object external linkage, which other files
// need to reach it.
const kit::Profile profile = {
    .program = "plimset",
    .help = help,
    .program_line = "plimset - convert quorlin input to LaWGS",
    .version_line = "Version 2.3 (2 December 2008)",
    .prompt = "Enter the name of the Quorlin input file: ",
    .extensions = {".inp", ".nml"},
    .retry_message = "Unable to open this file. Try again",
    .takes_stamp = true,
    .reading_from = kit::ReadingFrom::Trimmed,
    .scratch_name = "plimset.tmp",
    .scratch_failure = nullptr,
    .output_failure = nullptr,
    .title = title,
};

}  // namespace plimset
