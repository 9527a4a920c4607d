// What every export format writes: a beginning that knows the counts, one
// part per copy of an object, an end.
#pragma once

#include <memory>
#include <string>

#include "kit/stream.h"
#include "lawgs/export.h"
#include "lawgs/output.h"
#include "lawgs/placement.h"
#include "lawgs/survey.h"

namespace lawgs {

struct Part {
  const Object& object;
  const Copy& copy;
  std::string name;  // the object's name, and what image it is
};

class Exporter {
 public:
  explicit Exporter(kit::OutStream& out) : out_(out) {}
  virtual ~Exporter() = default;
  virtual void begin(const std::string& title, const Survey& survey) = 0;
  virtual void part(const Part& part) = 0;
  virtual void end() {}

 protected:
  void line(const std::string& text) { put_lines(out_, text); }
  // Numbers of one record, separated by blanks, ended every `per_line` numbers.
  void numbers(std::span<const float> values, std::size_t stride, std::size_t first, std::size_t per_line);
  kit::OutStream& out_;
};

std::unique_ptr<Exporter> triangle_exporter(Format format, kit::OutStream& out);  // STL, OBJ
std::unique_ptr<Exporter> grid_exporter(Format format, kit::OutStream& out);      // VTK, PLOT3D, Tecplot

// A name as one word: blanks become underscores.
std::string one_word(std::string_view name);

}  // namespace lawgs
