#include "strandic/profile.h"

#include <string>

namespace strandic {
namespace {

std::string title(const std::string& name, const std::string& stamp) {
  return "Conversion of file " + name + " to WGS     " + stamp;
}

std::string output_failure(const char* name) { return std::string("Unable to open ") + name + " for output"; }

}  // namespace

const kit::Profile profile = {
    .program = "strandic",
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
