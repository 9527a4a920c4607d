// Shapes whose areas and volumes are known by formula, written as LaWGS text
// for the tests and the benchmark of measure: bodies of revolution about the
// x axis (a faceted sphere, a Sears-Haack body), wings, and any grid.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "lawgs/text.h"

namespace lawgs::shapes {

using Point = std::array<double, 3>;

struct Grid {
  std::string name = "G";
  std::vector<std::vector<Point>> lines;
  // Local symmetry, rotations, translations, scales, global symmetry.
  std::string tail = "0 0 0 0 0 0 0 1 1 1 0";
};

// The points are written as 32-bit values, as every LaWGS writer does.
inline std::string lawgs_text(const std::vector<Grid>& grids) {
  std::string text = "shapes\n";
  int number = 1;
  for (const Grid& g : grids) {
    text += "'" + g.name + "'\n" + std::to_string(number++) + " " + std::to_string(g.lines.size()) + " " +
            std::to_string(g.lines.empty() ? 0 : g.lines.front().size()) + " " + g.tail + "\n";
    for (const auto& line : g.lines)
      for (const Point& p : line)
        text += number_text(static_cast<float>(p[0])) + " " + number_text(static_cast<float>(p[1])) + " " +
                number_text(static_cast<float>(p[2])) + "\n";
  }
  return text;
}

// Cosine and sine of a fraction of a turn, exact at every quarter.
inline std::array<double, 2> turn(int k, int n) {
  if ((4 * k) % n == 0) {
    static constexpr double c[] = {1, 0, -1, 0}, s[] = {0, 1, 0, -1};
    const int q = ((4 * k / n) % 4 + 4) % 4;
    return {c[q], s[q]};
  }
  const double a = 2 * std::numbers::pi * k / n;
  return {std::cos(a), std::sin(a)};
}

// A body of revolution about x: one line per meridian (the first repeated
// last, closing the seam), each running through the stations `x` at radius
// `radius[j]`. Its normals face out, or in when `inward`.
inline Grid body_of_revolution(const std::vector<double>& x, const std::vector<double>& radius, int meridians,
                               bool inward = false) {
  Grid g;
  g.name = "BODY";
  for (int k = 0; k <= meridians; ++k) {
    const std::array<double, 2> cs = turn(inward ? k % meridians : -(k % meridians), meridians);
    std::vector<Point> line;
    for (std::size_t j = 0; j < x.size(); ++j) line.push_back({x[j], radius[j] * cs[0], radius[j] * cs[1]});
    g.lines.push_back(line);
  }
  return g;
}

// A sphere of radius r about the origin, `parallels` steps from pole to pole.
inline Grid sphere(int meridians, int parallels, double r = 1, bool inward = false) {
  std::vector<double> x, radius;
  for (int j = 0; j <= parallels; ++j) {
    const double a = std::numbers::pi * j / parallels;
    x.push_back(j == 0 ? -r : j == parallels ? r : -r * std::cos(a));
    radius.push_back(j == 0 || j == parallels ? 0 : r * std::sin(a));
  }
  return body_of_revolution(x, radius, meridians, inward);
}

// The Sears-Haack body of length l and largest radius r, its stations
// closer together towards the ends.
inline Grid sears_haack(double l, double r, int meridians, int stations) {
  std::vector<double> x, radius;
  for (int j = 0; j <= stations; ++j) {
    const double s = j == stations ? l : l * (1 - std::cos(std::numbers::pi * j / stations)) / 2;
    x.push_back(s);
    radius.push_back(j == 0 || j == stations ? 0 : r * std::pow(4 * s * (l - s) / (l * l), 0.75));
  }
  return body_of_revolution(x, radius, meridians);
}

// Regular n-gon faceted body of revolution, by formula: the cross-section of
// circumradius p, the volume between stations (prismatoid: the middle
// section has the mean radius) and the area of the trapezoids between them.
inline double polygon_area(int n, double p) { return n / 2.0 * p * p * std::sin(2 * std::numbers::pi / n); }

inline double faceted_volume(int n, const std::vector<double>& x, const std::vector<double>& p) {
  double v = 0;
  for (std::size_t j = 0; j + 1 < x.size(); ++j)
    v += (x[j + 1] - x[j]) / 6 *
         (polygon_area(n, p[j]) + 4 * polygon_area(n, (p[j] + p[j + 1]) / 2) + polygon_area(n, p[j + 1]));
  return v;
}

inline double faceted_area(int n, const std::vector<double>& x, const std::vector<double>& p) {
  double a = 0;
  const double half = std::numbers::pi / n;
  for (std::size_t j = 0; j + 1 < x.size(); ++j) {
    const double h = x[j + 1] - x[j], d = (p[j] - p[j + 1]) * std::cos(half);
    a += n * (p[j] + p[j + 1]) * std::sin(half) * std::sqrt(h * h + d * d);
  }
  return a;
}

}  // namespace lawgs::shapes
