/*
 * Fills in the constant record that gives the shared dialogue code corvel's own prompt, messages,
 * help text and scratch file name. The texts are fixed; only title builds a string, from the name
 * it is passed.
 */
#include "corvel/profile.h"

#include <string>

namespace corvel {
namespace {

// The second string is accepted to fit the callable that the profile holds and has no effect on
// the result.
std::string title(const std::string& name, const std::string&) { return "Created by corvel from: " + name; }

// The file names are typed out again here, apart from output_file_name, listing_file_name and
// scratch_name, so renaming a file means changing both places.
constexpr const char* help = R"(Usage: corvel [DECK]
Converts an Ondara wave-drag input deck into the LaWGS wire-frame file ond.wgs
and lists the configuration in corvel.dbg.

DECK names the input file and is tried exactly as given. Without it, or when
it does not open, corvel asks for a name until one opens, trying each answer
as typed and with .inp appended; an empty answer ends the run. Only the first
argument is used; a file whose name begins with "--" is given as ./--NAME.

Files left in the working directory (files of the same names are replaced):
  ond.wgs      the wing, fuselage segments, pods, fins and canards
  corvel.dbg   the listing of the configuration and its panel counts
  corvel.tmp   the staged copy of the deck

Exit status:
  0  every normal end, a deck refused by the validity test included
  2  a fault that ends the run, reported on standard error
)";

}  // namespace

// Designated initializers must keep the order in which kit::Profile declares its fields.
const kit::Profile profile = {
    .program = "corvel",
    .help = help,
    .program_line = "corvel - convert ond configuration to WGS",
    .version_line = "Version 2.3 (2 December 2008)",
    .prompt = "Enter the name of the Ondara input file: ",
    .extensions = {".inp", nullptr},
    .retry_message = " Unable to open this file. Try again",
    .takes_stamp = false,
    .reading_from = kit::ReadingFrom::None,
    .scratch_name = "corvel.tmp",
    .scratch_failure = nullptr,
    .output_failure = nullptr,
    .title = title,
};

}  // namespace corvel
