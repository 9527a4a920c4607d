// What every export format writes: a beginning that knows the counts, one
// part per copy of an object, an end. A format whose sections each list
// every copy (Cart3D: all points, then all triangles) takes the copies in
// more than one pass over the file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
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
  std::int64_t ordinal = 0;  // of the part in the file, from 0
  int pass = 0;
};

class Exporter {
 public:
  explicit Exporter(kit::OutStream& out) : out_(out) {}
  virtual ~Exporter() = default;
  virtual int passes() const { return 1; }
  virtual void begin(const std::string& title, const ExportSurvey& counts) = 0;
  virtual void part(const Part& part) = 0;
  virtual void end() {}

 protected:
  void line(const std::string& text) { put_lines(out_, text); }
  // Numbers of one record, separated by blanks, ended every `per_line` numbers.
  void numbers(std::span<const float> values, std::size_t stride, std::size_t first, std::size_t per_line);
  kit::OutStream& out_;
};

// The writers of the formats, one per row of the table.
std::unique_ptr<Exporter> stl_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> obj_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> tri_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> gltf_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> vtk_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> vtm_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> plot3d_writer(Outputs& files, const std::string& path);
std::unique_ptr<Exporter> tecplot_writer(Outputs& files, const std::string& path);

// The triangles that the triangle formats write for one copy of an object.
std::int64_t count_triangles(const Object& object, const Copy& copy);

// A name as one word: blanks become underscores.
std::string one_word(std::string_view name);

}  // namespace lawgs
