/*
 * Finds a variable by linear search. Only the written name is folded to lower case, so a directory
 * name with a capital in it would never match.
 */
#include "plimset/groupvariables.h"

#include "kit/characters.h"

namespace plimset {
namespace {

bool same_name(std::string_view lower_name, std::string_view written) {
  if (lower_name.size() != written.size()) return false;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (kit::lower(written[i]) != lower_name[i]) return false;
  return true;
}

}  // namespace

const Variable* Group::find(std::string_view written) const {
  for (const Variable& v : variables)
    if (same_name(v.name, written)) return &v;
  return nullptr;
}

}  // namespace plimset
