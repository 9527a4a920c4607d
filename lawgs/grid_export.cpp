// VTK (legacy and XML), PLOT3D and Tecplot: each copy as a structured grid,
// the points of a line running fastest (i), the lines next (j), one layer (k).
#include "lawgs/exporter.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

std::string dimensions(const Object& o) { return std::to_string(o.points) + " " + std::to_string(o.lines) + " 1"; }

// A text with one kind of quote or bracket replaced, for formats that end a
// name at it.
std::string without(std::string text, std::string_view from, char to) {
  for (char& c : text)
    if (from.find(c) != std::string_view::npos) c = to;
  return text;
}

// A legacy multiblock file: one structured grid per copy.
class Vtk final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string& title, const ExportSurvey& counts) override {
    std::string heading = printable(title).substr(0, 255);
    if (heading.find_first_not_of(' ') == std::string::npos) heading = "LaWGS configuration";
    header(heading);
    line("DATASET MULTIBLOCK");
    line("CHILDREN " + std::to_string(counts.survey.filled_copies()));
  }
  void part(const Part& part) override {
    line("CHILD 2 [" + without(part.name, "[]", '_') + "]");
    header(part.name.substr(0, 255));
    line("DATASET STRUCTURED_GRID");
    line("DIMENSIONS " + dimensions(part.object));
    line("POINTS " + std::to_string(part.copy.xyz.size() / 3) + " float");
    const std::span<const float> xyz = part.copy.xyz;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3)
      line(number_text(xyz[i]) + " " + number_text(xyz[i + 1]) + " " + number_text(xyz[i + 2]));
    line("ENDCHILD");
  }

 private:
  void header(const std::string& title) {
    line("# vtk DataFile Version 3.0");
    line(title);
    line("ASCII");
  }
};

// A VTK XML multiblock: the .vtm file names one .vts structured grid per
// copy, written beside it as <name>_<n>.vts, the copies counted from 0.
class Vtm final : public Exporter {
 public:
  Vtm(Outputs& files, const std::string& path) : Exporter(files.create(path)), files_(files) {
    const std::size_t slash = path.rfind('/');
    directory_ = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
    stem_ = path.substr(directory_.size());
    if (stem_.ends_with(".vtm")) stem_.resize(stem_.size() - 4);
  }
  void begin(const std::string&, const ExportSurvey&) override {}
  void part(const Part& part) override {
    const std::string file = stem_ + "_" + std::to_string(part.ordinal) + ".vts";
    datasets_.push_back("    <DataSet index=\"" + std::to_string(part.ordinal) + "\" name=\"" + xml_escaped(part.name) +
                        "\" file=\"" + xml_escaped(file) + "\"/>");
    kit::OutStream& grid = files_.create(directory_ + file);
    const std::string extent = "0 " + std::to_string(part.object.points - 1) + " 0 " +
                               std::to_string(part.object.lines - 1) + " 0 0";
    put_lines(grid, "<?xml version=\"1.0\"?>\n"
                    "<VTKFile type=\"StructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
                    "  <StructuredGrid WholeExtent=\"" + extent + "\">\n"
                    "    <Piece Extent=\"" + extent + "\">\n"
                    "      <Points>\n"
                    "        <DataArray type=\"Float32\" Name=\"Points\" NumberOfComponents=\"3\" format=\"ascii\">");
    const std::span<const float> xyz = part.copy.xyz;
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3)
      put_lines(grid, "          " + number_text(xyz[i]) + " " + number_text(xyz[i + 1]) + " " + number_text(xyz[i + 2]));
    put_lines(grid, "        </DataArray>\n      </Points>\n    </Piece>\n  </StructuredGrid>\n</VTKFile>");
  }
  void end() override {
    line("<?xml version=\"1.0\"?>");
    line("<VTKFile type=\"vtkMultiBlockDataSet\" version=\"1.0\" byte_order=\"LittleEndian\">");
    line("  <vtkMultiBlockDataSet>");
    for (const std::string& d : datasets_) line(d);
    line("  </vtkMultiBlockDataSet>");
    line("</VTKFile>");
  }

 private:
  Outputs& files_;
  std::string directory_, stem_;
  std::vector<std::string> datasets_;
};

// A formatted multi-grid file: the count of grids, their dimensions, then
// for each grid all its x, all its y, all its z.
class Plot3d final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string&, const ExportSurvey& counts) override {
    line(std::to_string(counts.survey.filled_copies()));
    for (const ObjectSummary& s : counts.survey.objects())
      if (s.point_count() > 0)
        for (int c = 0; c < s.copies; ++c) line(std::to_string(s.points) + " " + std::to_string(s.lines) + " 1");
  }
  void part(const Part& part) override {
    for (std::size_t axis = 0; axis < 3; ++axis) numbers(part.copy.xyz, 3, axis, 6);
  }
};

// An ASCII data file of ordered zones, one point a line.
class Tecplot final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string& title, const ExportSurvey&) override {
    line("TITLE = \"" + without(printable(title), "\"", '\'') + "\"");
    line("VARIABLES = \"X\", \"Y\", \"Z\"");
  }
  void part(const Part& part) override {
    line("ZONE T=\"" + without(part.name, "\"", '\'') + "\", I=" + std::to_string(part.object.points) +
         ", J=" + std::to_string(part.object.lines) + ", K=1, ZONETYPE=ORDERED, DATAPACKING=POINT");
    numbers(part.copy.xyz, 1, 0, 3);
  }
};

}  // namespace

std::unique_ptr<Exporter> vtk_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Vtk>(files.create(path));
}
std::unique_ptr<Exporter> vtm_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Vtm>(files, path);
}
std::unique_ptr<Exporter> plot3d_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Plot3d>(files.create(path));
}
std::unique_ptr<Exporter> tecplot_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Tecplot>(files.create(path));
}

}  // namespace lawgs
