#include "plimset/profile.h"

#include <string>

namespace plimset {
namespace {

std::string title(const std::string& name, const std::string& stamp) {
  return "Created by plimset from " + name + "    " + stamp;
}

}  // namespace

const kit::Profile profile = {
    .program = "plimset",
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
