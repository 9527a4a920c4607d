/*
 * Supplies the texts and settings that make the shared dialogue code act as strandic. The main
 * program passes this one constant to the steps that announce the program, claim and stage files
 * and open the output. Two texts depend on values known only at run time, so they are given as
 * functions that build them.
 */
#include "strandic/profile.h"

#include <string>

namespace strandic {
namespace {

std::string title(const std::string& name, const std::string& stamp) {
  return "Conversion of file " + name + " to WGS     " + stamp;
}

std::string output_failure(const char* name) { return std::string("Unable to open ") + name + " for output"; }

// A raw string, so line breaks and indentation are printed as they stand here. The output name is
// spelled out in it and must be kept in step with output_file_name.
constexpr const char* help = R"(Usage: strandic [INPUT]
Converts the networks of an A502 input file (groups $POINTS, $CIRCULAR,
$QUADRILATERAL, $ELLIPTIC) into the LaWGS wire-frame file a502.wgs.

INPUT names the input file and is tried exactly as given. Without it, or when
it does not open, strandic asks for a name until one opens, trying each answer
only as typed; an empty answer ends the run. Only the first argument is used;
a file whose name begins with "--" is given as ./--NAME.

File left in the working directory (a file of the same name is replaced):
  a502.wgs     one object per network, in input order
The staged copy of the input is a temporary file, removed at the end.

Exit status:
  0  every normal end
  2  a fault that ends the run, reported on standard error (a staged or
     output file that cannot be created, after its console line)
)";

}  // namespace

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const is otherwise local to its file. Designated initializers must follow the order in which
// kit::Profile declares its members.
const kit::Profile profile = {
    .program = "strandic",
    .help = help,
    .program_line = "strandic - A program to convert an a502 input file to wgs.",
    .version_line = "Version 0.6 (2 Dec 2008)",
    .prompt = "Enter the name of the input file: ",
    .extensions = {nullptr, nullptr},
    .retry_message = "Unable to open this file. Try again.",
    .takes_stamp = true,
    .reading_from = kit::ReadingFrom::Padded,
    .scratch_name = nullptr,  // an unnamed temporary file
    .scratch_failure = "Unable to open temporary file",
    .output_failure = output_failure,
    .title = title,
};

}  // namespace strandic
