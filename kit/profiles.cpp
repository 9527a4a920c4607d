/*
 * Holds the fixed wording, file names and switches that set three converter programs apart, as
 * constant tables for one shared dialogue. Each table carries its own title function, which joins
 * the input's name and, in two of the three, a stamp into one line. The header's extern
 * declarations give these const objects external linkage; without that include they would be
 * private to this unit.
 */
#include "kit/profiles.h"

#include <string>

namespace kit {
namespace {

// The stamp goes unused, in step with `takes_stamp = false`; the parameter stays so that all three
// title functions share one signature.
std::string corvel_title(const std::string& name, const std::string&) { return "Created by corvel from: " + name; }

std::string plimset_title(const std::string& name, const std::string& stamp) {
  // Four blanks part name and stamp: "a.inp" and "S" give "Created by plimset from a.inp    S".
  return "Created by plimset from " + name + "    " + stamp;
}

std::string strandic_title(const std::string& name, const std::string& stamp) {
  // Five blanks follow "WGS" here, one more than plimset's title has before its stamp.
  return "Conversion of file " + name + " to WGS     " + stamp;
}

}  // namespace

const Profile corvel_profile = {
    .program_line = "corvel - convert ond configuration to WGS",
    .version_line = "Version 2.3 (2 December 2008)",
    .prompt = "Enter the name of the Ondara input file: ",
    .extensions = {".inp", nullptr},
    .retry_message = " Unable to open this file. Try again",
    .takes_stamp = false,
    .reading_from = ReadingFrom::None,
    .scratch_name = "corvel.tmp",
    .output_name = "ond.wgs",
    .listing_name = "corvel.dbg",
    .stages_in_welcome = false,
    .scratch_failure = nullptr,
    .output_failure = nullptr,
    .last_line = nullptr,
    .title = corvel_title,
};

const Profile plimset_profile = {
    .program_line = "plimset - convert quorlin input to LaWGS",
    .version_line = "Version 2.3 (2 December 2008)",
    .prompt = "Enter the name of the Quorlin input file: ",
    .extensions = {".inp", ".nml"},
    .retry_message = "Unable to open this file. Try again",
    .takes_stamp = true,
    .reading_from = ReadingFrom::Trimmed,
    .scratch_name = "plimset.tmp",
    .output_name = "qrl.wgs",
    .listing_name = nullptr,
    .stages_in_welcome = true,
    .scratch_failure = nullptr,
    .output_failure = nullptr,
    .last_line = nullptr,
    .title = plimset_title,
};

// `output_failure` spells out the name in `output_name`, so the two must change together.
const Profile strandic_profile = {
    .program_line = "strandic - A program to convert an a502 input file to wgs.",
    .version_line = "Version 0.6 (2 Dec 2008)",
    .prompt = "Enter the name of the input file: ",
    .extensions = {nullptr, nullptr},
    .retry_message = "Unable to open this file. Try again.",
    .takes_stamp = true,
    .reading_from = ReadingFrom::Padded,
    .scratch_name = nullptr,
    .output_name = "a502.wgs",
    .listing_name = nullptr,
    .stages_in_welcome = true,
    .scratch_failure = "Unable to open temporary file",
    .output_failure = "Unable to open a502.wgs for output",
    .last_line = "Converting 502 records ...",
    .title = strandic_title,
};

}  // namespace kit
