/*
 * Holds the table of export formats and drives an export. write_export gets a writer from the
 * format's row, runs the passes it asks for and hands it one part per copy: begin comes before the
 * first part, end after the last pass. The lookups and the list for messages read the same table,
 * so a new row reaches them all.
 */
#include "lawgs/export.h"

#include <array>

#include "lawgs/exporter.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

constexpr std::array<ExportFormat, 8> formats = {{
    {"stl", ".stl", "ASCII STL, a solid of triangles per copy", stl_writer},
    {"obj", ".obj", "Wavefront OBJ, an object of triangles per copy", obj_writer},
    {"tri", ".tri", "Cart3D ASCII surface triangulation, a component per copy", tri_writer, true},
    {"gltf", ".gltf", "glTF 2.0, its buffer inside, a named mesh per copy", gltf_writer},
    {"vtk", ".vtk", "legacy VTK multiblock file, a structured grid per copy", vtk_writer},
    {"vtm", ".vtm", "VTK XML multiblock, with a .vts structured grid per copy", vtm_writer},
    {"plot3d", ".xyz", "formatted multi-grid PLOT3D file, a grid per copy", plot3d_writer},
    {"tecplot", ".dat", "Tecplot ASCII data file, an ordered zone per copy", tecplot_writer},
}};

// A copy with the label "global image" of object Q is named "Q (global image)"; one without a
// label keeps the plain name.
std::string part_name(const Object& object, const Copy& copy) {
  std::string name = printable(object.name);
  if (!copy.label.empty()) name += " (" + std::string(copy.label) + ")";
  return name;
}

}  // namespace

std::span<const ExportFormat> export_formats() { return formats; }

// The match is exact, so "STL" finds nothing. The result points into the table, and equal pointers
// mean the same format.
const ExportFormat* format_named(std::string_view name) {
  for (const ExportFormat& f : formats)
    if (name == f.name) return &f;
  return nullptr;
}

// At least one character of the file's own name must precede the extension: ".stl" is too short,
// and in "dir/.vtm" a slash stands before it.
const ExportFormat* format_of_file(std::string_view path) {
  for (const ExportFormat& f : formats)
    if (path.size() > f.extension.size() && path.ends_with(f.extension) &&
        path[path.size() - f.extension.size() - 1] != '/')
      return &f;
  return nullptr;
}

std::string format_names() {
  std::string names;
  for (std::size_t i = 0; i < formats.size(); ++i)
    names += std::string(i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ") + std::string(formats[i].name);
  return names;
}

void ExportSurvey::add(const Object& object) {
  survey.add(object);
  if (!count_triangles_) return;
  for_each_copy(object, buffer_, [&](const Copy& copy) { triangles += count_triangles(object, copy); });
}

// Writes every stride-th value from `first` on, per_line to a line. For points stored as x y z, a
// stride of 3 and a `first` of 1 give the y values. Both stride and per_line must be above zero. A
// last, shorter line is ended too, and no values give no line.
void Exporter::numbers(std::span<const float> values, std::size_t stride, std::size_t first, std::size_t per_line) {
  std::string& text = out_.pending();
  std::size_t n = 0;
  for (std::size_t i = first; i < values.size(); i += stride) {
    if (n > 0) text += ' ';
    append_number(text, values[i]);
    if (++n % per_line == 0) {
      out_.end_record();
      n = 0;
    }
  }
  if (n > 0) out_.end_record();
}

// For formats whose names cannot hold spaces: "Q (global image)" becomes "Q_(global_image)". The
// result is never empty.
std::string one_word(std::string_view name) {
  std::string word = printable(name);
  for (char& c : word)
    if (c == ' ') c = '_';
  return word.empty() ? "_" : word;
}

void write_export(const ExportFormat& format, const ExportSurvey& counts, const Passes& passes, Outputs& files,
                  const std::string& path, kit::OutStream& notes) {
  std::unique_ptr<Exporter> exporter = format.writer(files, path);
  Object object;
  std::vector<float> buffer;
  for (int pass = 0; pass < exporter->passes(); ++pass) {
    passes([&](Selected& objects) {
      // The title comes from the open input, so begin waits for the first pass; it is called even
      // when no object follows.
      if (pass == 0) exporter->begin(objects.title(), counts);
      // Starts again at 0 in each pass, so a copy has the same ordinal in all of them. Objects
      // without points use up none.
      std::int64_t ordinal = 0;
      while (objects.next(object)) {
        if (object.point_count() == 0) {
          // Later passes meet the same empty objects again; the note is written once.
          if (pass == 0) {
            notes.pending() += "lawgs: note: object " + std::to_string(object.number) + " '" +
                               printable(object.name) + "' holds no points and is left out";
            notes.end_record();
          }
          continue;
        }
        for_each_copy(object, buffer, [&](const Copy& copy) {
          exporter->part({object, copy, part_name(object, copy), ordinal++, pass});
        });
      }
    });
  }
  exporter->end();
}

}  // namespace lawgs
