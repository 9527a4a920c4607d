// The console of a plimset run that finds nothing to correct, as its dialogue
// writes it for an input `file` holding `text`.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace plimset_e2e {

inline std::vector<std::string> clean_console(const std::string& file, const std::string& text) {
  const std::string records = std::to_string(std::count(text.begin(), text.end(), '\n'));
  return {
      " plimset - convert quorlin input to LaWGS",
      " Version 2.3 (2 December 2008)",
      " Reading from " + file,
      std::string(5 - records.size(), ' ') + records + " total input records ",
      " Looking for BODY...",
      " Looking for WINGs ...",
      " File qrl.wgs has been added to your directory.",
      " plimset has terminated successfully.",
  };
}

}  // namespace plimset_e2e
