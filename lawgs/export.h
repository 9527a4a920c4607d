// lawgs export: the configuration for other tools. Every copy (each object
// and each of its images) becomes an object of its own: its grid split into
// triangles (STL, OBJ), or a structured grid (a legacy VTK multiblock file,
// a formatted multi-grid PLOT3D file, ordered Tecplot zones). An image turns
// its triangles the other way round, so that its normals face out as the
// object's do. Copies without points are left out, with a note.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/stream.h"
#include "lawgs/reader.h"
#include "lawgs/survey.h"

namespace lawgs {

enum class Format { Stl, Obj, Vtk, Plot3d, Tecplot };

std::optional<Format> format_named(std::string_view name);
// The file extension, dot included, for a default output name.
const char* format_extension(Format format);

// Writes the objects of `reader`, a second pass over the file that `survey`
// has counted, object by object; `notes` hears of the objects left out.
void write_export(Format format, const Survey& survey, Reader& reader, kit::OutStream& out, kit::OutStream& notes);

}  // namespace lawgs
