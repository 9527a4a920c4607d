// One colour per object, the same in every drawing: ten colours that stay
// apart on white, then hues a golden angle apart.
#pragma once

#include <string>

namespace lawgs {

// "#rrggbb" for the object of the given ordinal (0 for the first in the file).
std::string object_colour(std::size_t ordinal);

}  // namespace lawgs
