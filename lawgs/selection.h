// Which objects a picture or an export takes: --only and --exclude name them
// by shell-style patterns ('*' any text, '?' one character, '[a-z]' or
// '[!a-z]' one of a set, '\' takes the next character as it stands). An
// object is taken when its name matches one of the --only patterns (or none
// is given) and none of the --exclude patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lawgs/object.h"
#include "lawgs/reader.h"

namespace lawgs {

// Whether the whole of `name` matches `pattern`; a '[' without its ']' stands
// for itself.
bool pattern_matches(std::string_view pattern, std::string_view name);

struct Selection {
  std::vector<std::string> only;
  std::vector<std::string> exclude;

  bool takes(std::string_view name) const;
};

// A pass over a file that yields the objects a selection takes.
class Selected {
 public:
  Selected(Reader& reader, const Selection& selection) : reader_(reader), selection_(selection) {}

  const std::string& title() const { return reader_.title(); }
  // The next object taken, reusing the storage of `object`; false after the last.
  bool next(Object& object) {
    while (reader_.next(object))
      if (selection_.takes(object.name)) return true;
    return false;
  }

 private:
  Reader& reader_;
  const Selection& selection_;
};

}  // namespace lawgs
