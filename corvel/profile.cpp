#include "corvel/profile.h"

#include <string>

namespace corvel {
namespace {

std::string title(const std::string& name, const std::string&) { return "Created by corvel from: " + name; }

}  // namespace

const kit::Profile profile = {
    .program = "corvel",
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
