// STL and OBJ: each copy's grid split into triangles as measure splits it.
#include <cmath>
#include <vector>

#include "lawgs/exporter.h"
#include "lawgs/text.h"
#include "lawgs/triangulation.h"

namespace lawgs {
namespace {

// Every triangle of the copy with its unit normal.
template <class Each>
void for_each_triangle(const Part& part, std::vector<Triangle>& triangles, Each&& each) {
  triangles.clear();
  triangulate(part.object.lines, part.object.points, part.copy.xyz, part.copy.mirrored, triangles);
  const float* xyz = part.copy.xyz.data();
  for (const Triangle& t : triangles) {
    const std::array<double, 3> n = doubled_area(xyz + 3 * std::size_t{t.a}, xyz + 3 * std::size_t{t.b}, xyz + 3 * std::size_t{t.c});
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const auto unit = [&](std::size_t k) { return static_cast<float>(n[k] / length + 0.0); };  // never -0
    const std::array<float, 3> normal{unit(0), unit(1), unit(2)};
    each(t, normal);
  }
}

class Stl final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string&, const Survey&) override {}
  void part(const Part& part) override {
    const std::string solid = one_word(part.name);
    line("solid " + solid);
    const std::span<const float> xyz = part.copy.xyz;
    for_each_triangle(part, triangles_, [&](const Triangle& t, const std::array<float, 3>& normal) {
      line("  facet normal " + number_text(normal[0]) + " " + number_text(normal[1]) + " " + number_text(normal[2]));
      line("    outer loop");
      for (const std::size_t i : {std::size_t{t.a}, std::size_t{t.b}, std::size_t{t.c}})
        line("      vertex " + number_text(xyz[3 * i]) + " " + number_text(xyz[3 * i + 1]) + " " +
             number_text(xyz[3 * i + 2]));
      line("    endloop");
      line("  endfacet");
    });
    line("endsolid " + solid);
  }

 private:
  std::vector<Triangle> triangles_;
};

class Obj final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string& title, const Survey&) override {
    line("# written by lawgs from a LaWGS file: " + printable(title));
  }
  void part(const Part& part) override {
    line("o " + part.name);
    line("g " + one_word(part.name));
    const std::span<const float> xyz = part.copy.xyz;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3)
      line("v " + number_text(xyz[i]) + " " + number_text(xyz[i + 1]) + " " + number_text(xyz[i + 2]));
    for_each_triangle(part, triangles_, [&](const Triangle& t, const std::array<float, 3>&) {
      line("f " + std::to_string(first_ + t.a) + " " + std::to_string(first_ + t.b) + " " +
           std::to_string(first_ + t.c));
    });
    first_ += xyz.size() / 3;
  }

 private:
  std::vector<Triangle> triangles_;
  std::size_t first_ = 1;  // OBJ counts vertices from 1 through the whole file
};

}  // namespace

std::unique_ptr<Exporter> triangle_exporter(Format format, kit::OutStream& out) {
  if (format == Format::Stl) return std::make_unique<Stl>(out);
  return std::make_unique<Obj>(out);
}

}  // namespace lawgs
