// STL and OBJ: each copy's grid as quadrilaterals, each split into two
// triangles along the diagonal from its first corner.
#include <cmath>

#include "lawgs/exporter.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

struct Triangle {
  std::size_t a, b, c;  // point indices in the copy
  float normal[3];
};

// Every triangle with an area, turned the other way round in a mirrored copy.
template <class Each>
void for_each_triangle(const Part& part, Each&& each) {
  const auto lines = static_cast<std::size_t>(part.object.lines);
  const auto points = static_cast<std::size_t>(part.object.points);
  const std::span<const float> xyz = part.copy.xyz;
  const auto take = [&](std::size_t a, std::size_t b, std::size_t c) {
    if (part.copy.mirrored) std::swap(b, c);
    double e1[3], e2[3];
    for (std::size_t k = 0; k < 3; ++k) {
      e1[k] = static_cast<double>(xyz[3 * b + k]) - xyz[3 * a + k];
      e2[k] = static_cast<double>(xyz[3 * c + k]) - xyz[3 * a + k];
    }
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0)) return;
    const auto unit = [&](int k) { return static_cast<float>(n[k] / length + 0.0); };  // never -0
    each(Triangle{a, b, c, {unit(0), unit(1), unit(2)}});
  };
  for (std::size_t l = 0; l + 1 < lines; ++l)
    for (std::size_t p = 0; p + 1 < points; ++p) {
      const std::size_t corner = l * points + p, next_line = corner + points;
      take(corner, corner + 1, next_line + 1);
      take(corner, next_line + 1, next_line);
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
    for_each_triangle(part, [&](const Triangle& t) {
      line("  facet normal " + number_text(t.normal[0]) + " " + number_text(t.normal[1]) + " " +
           number_text(t.normal[2]));
      line("    outer loop");
      for (std::size_t i : {t.a, t.b, t.c})
        line("      vertex " + number_text(xyz[3 * i]) + " " + number_text(xyz[3 * i + 1]) + " " +
             number_text(xyz[3 * i + 2]));
      line("    endloop");
      line("  endfacet");
    });
    line("endsolid " + solid);
  }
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
    for_each_triangle(part, [&](const Triangle& t) {
      line("f " + std::to_string(first_ + t.a) + " " + std::to_string(first_ + t.b) + " " +
           std::to_string(first_ + t.c));
    });
    first_ += xyz.size() / 3;
  }

 private:
  std::size_t first_ = 1;  // OBJ counts vertices from 1 through the whole file
};

}  // namespace

std::unique_ptr<Exporter> triangle_exporter(Format format, kit::OutStream& out) {
  if (format == Format::Stl) return std::make_unique<Stl>(out);
  return std::make_unique<Obj>(out);
}

}  // namespace lawgs
