// lawgs export: the configuration for other tools. Every copy (each object
// and each of its images) becomes an object of its own: its grid split into
// triangles (STL, OBJ, Cart3D, glTF), or a structured grid (legacy and XML
// VTK, a formatted multi-grid PLOT3D file, ordered Tecplot zones). An image
// turns its triangles the other way round, so that its normals face out as
// the object's do. Copies without points are left out, with a note.
//
// The formats stand in one table: a new format is a row and its writer, and
// the help, the usage messages and the default names follow from the table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/stream.h"
#include "lawgs/output.h"
#include "lawgs/selection.h"
#include "lawgs/survey.h"

namespace lawgs {

class Exporter;

struct ExportFormat {
  std::string_view name;       // what --to takes
  std::string_view extension;  // of the file it writes, dot included
  std::string_view summary;    // one line for --help
  // The writer of a file at `path`, which creates it (and any file that goes
  // with it) in `files`.
  std::unique_ptr<Exporter> (*writer)(Outputs& files, const std::string& path);
  // Whether it writes the count of triangles before them (ExportSurvey).
  bool counts_triangles = false;
};

std::span<const ExportFormat> export_formats();
const ExportFormat* format_named(std::string_view name);
// The format whose extension ends `path`, or none.
const ExportFormat* format_of_file(std::string_view path);
// "stl, obj, ... or tecplot", for messages.
std::string format_names();

// What the first pass over a file learns for an export: the survey, and the
// triangles of every copy, which some formats count before they list them.
struct ExportSurvey {
  // Counting places every copy once more, so the commands count only for a
  // format that writes the count; the tests and the fuzz target count always.
  explicit ExportSurvey(bool count_triangles = true) : count_triangles_(count_triangles) {}
  Survey survey;
  std::int64_t triangles = 0;
  void add(const Object& object);

 private:
  bool count_triangles_;
  std::vector<float> buffer_;
};

// Another pass over the file, from its first object: calls `each` with the
// objects taken.
using Passes = std::function<void(const std::function<void(Selected& objects)>& each)>;

// Writes the objects of the file that `counts` has seen into `path`, reading
// it object by object in each pass the format needs; `notes` hears of the
// objects left out.
void write_export(const ExportFormat& format, const ExportSurvey& counts, const Passes& passes, Outputs& files,
                  const std::string& path, kit::OutStream& notes);

}  // namespace lawgs
