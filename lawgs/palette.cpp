#include "lawgs/palette.h"

#include <array>

namespace lawgs {
namespace {

// Ten of the common plotting colours, then ten more, each as far in colour
// (CIELAB) from those before it as the set allows: every pair differs by a
// colour difference of more than 27, and none is lighter than L* 75.
constexpr std::array<std::string_view, 20> colours = {
    "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf",
    "#0000ff", "#ff00ff", "#330099", "#336633", "#996600", "#ff0099", "#0066ff", "#660033", "#cc66ff", "#333333"};

constexpr std::array<std::string_view, 8> dash_patterns = {"",        "9 3",         "2 3",    "9 3 2 3",
                                                           "15 4",    "9 3 2 3 2 3", "5 5",    "15 3 5 3"};

}  // namespace

Look object_look(std::size_t ordinal) {
  return {colours[ordinal % colours.size()], dash_patterns[(ordinal / colours.size()) % dash_patterns.size()]};
}

}  // namespace lawgs
