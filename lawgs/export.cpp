#include "lawgs/export.h"

#include "lawgs/exporter.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

struct Named {
  const char* name;
  Format format;
  const char* extension;
};

constexpr Named formats[] = {{"stl", Format::Stl, ".stl"},
                             {"obj", Format::Obj, ".obj"},
                             {"vtk", Format::Vtk, ".vtk"},
                             {"plot3d", Format::Plot3d, ".xyz"},
                             {"tecplot", Format::Tecplot, ".dat"}};

std::string part_name(const Object& object, const Copy& copy) {
  std::string name = printable(object.name);
  if (!copy.label.empty()) name += " (" + std::string(copy.label) + ")";
  return name;
}

}  // namespace

std::optional<Format> format_named(std::string_view name) {
  for (const Named& f : formats)
    if (name == f.name) return f.format;
  return std::nullopt;
}

const char* format_extension(Format format) {
  for (const Named& f : formats)
    if (format == f.format) return f.extension;
  return "";
}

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

std::string one_word(std::string_view name) {
  std::string word = printable(name);
  for (char& c : word)
    if (c == ' ') c = '_';
  return word.empty() ? "_" : word;
}

void write_export(Format format, const Survey& survey, Reader& reader, kit::OutStream& out, kit::OutStream& notes) {
  std::unique_ptr<Exporter> exporter =
      format == Format::Stl || format == Format::Obj ? triangle_exporter(format, out) : grid_exporter(format, out);
  exporter->begin(reader.title(), survey);
  Object object;
  std::vector<float> buffer;
  while (reader.next(object)) {
    if (object.point_count() == 0) {
      notes.pending() += "lawgs: note: object " + std::to_string(object.number) + " '" + printable(object.name) +
                         "' holds no points and is left out";
      notes.end_record();
      continue;
    }
    for_each_copy(object, buffer, [&](const Copy& copy) { exporter->part({object, copy, part_name(object, copy)}); });
  }
  exporter->end();
}

}  // namespace lawgs
