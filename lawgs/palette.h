// The look of each object, the same in every drawing: first each of twenty
// colours that stay apart from each other and from white, then the same
// colours dashed, pattern after pattern, so that no two of the first 160
// objects look alike. An image is drawn in its object's look, paler and
// thinner.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lawgs {

struct Look {
  std::string_view colour;  // "#rrggbb"
  std::string_view dashes;  // lengths of dash and gap, as SVG takes them; "" for a solid line
};

// The look of the object of the given ordinal (0 for the first drawn).
Look object_look(std::size_t ordinal);

// How an image differs from its object.
inline constexpr double image_opacity = 0.5;
inline constexpr double image_width = 0.7;  // of the object's line width

}  // namespace lawgs
