#include "lawgs/palette.h"

#include <cmath>
#include <cstdio>

namespace lawgs {
namespace {

constexpr const char* first_colours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                         "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

// A mid-dark colour of the given hue (degrees): saturation 0.65, lightness 0.45.
std::string hue_colour(double hue) {
  const double s = 0.65, l = 0.45;
  const double c = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
  const double h = hue / 60.0;
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double rgb[3] = {0, 0, 0};
  const int sector = static_cast<int>(h) % 6;
  const int major[] = {0, 1, 1, 2, 2, 0}, minor[] = {1, 0, 2, 1, 0, 2};
  rgb[major[sector]] = c;
  rgb[minor[sector]] = x;
  char text[8];
  const auto channel = [&](int i) { return static_cast<unsigned>(std::lround((rgb[i] + l - c / 2.0) * 255.0)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(0), channel(1), channel(2));
  return text;
}

}  // namespace

std::string object_colour(std::size_t ordinal) {
  constexpr std::size_t first = sizeof first_colours / sizeof first_colours[0];
  if (ordinal < first) return first_colours[ordinal];
  return hue_colour(std::fmod(static_cast<double>(ordinal - first) * 137.50776405, 360.0));
}

}  // namespace lawgs
