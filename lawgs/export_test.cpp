#include "lawgs/export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

// A square plate of 2 lines of 2 points in the plane z = 0, with its image
// in x-z; the plate's triangles face +z, and so do the image's, which are
// turned the other way round.
const std::string plate = "t\n'Q'\n1 2 2 0 0 0 0 0 0 0 1 1 1 1\n0 0 0 1 0 0\n0 1 0 1 1 0\n";

// What an export of `text` writes into the file `name` (with the files that
// go with it, read by `also`).
std::string export_of(const std::string& format, const std::string& text = plate, std::string* notes = nullptr,
                      const std::vector<std::string>& also = {}, std::vector<std::string>* others = nullptr) {
  test_files::TwoPasses file(text);
  test_files::Workdir scratch;
  kit::StringOut err;
  const std::string path = (scratch.path() / ("out" + std::string(format_named(format)->extension))).string();
  OutputFiles files;
  write_export(*format_named(format), file.counts(), file.passes(), files, path, err);
  files.commit();
  if (notes != nullptr) *notes = err.text();
  for (const std::string& name : also) others->push_back(scratch.read(name));
  return scratch.read(path.substr(scratch.path().string().size() + 1));
}

std::string crlf(const std::string& lines) {
  std::string text;
  for (char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

std::string facet(const char* a, const char* b, const char* c, const char* normal = "0 0 1") {
  return std::string("  facet normal ") + normal + "\n    outer loop\n" + "      vertex " + a + "\n      vertex " + b +
         "\n      vertex " + c + "\n    endloop\n  endfacet\n";
}

TEST(Export, WritesStlSolids) {
  EXPECT_EQ(export_of("stl"),
            crlf("solid Q\n" + facet("0 0 0", "1 0 0", "1 1 0") + facet("0 0 0", "1 1 0", "0 1 0") +
                 "endsolid Q\nsolid Q_(global_image)\n" + facet("0 0 0", "1 -1 0", "1 0 0") +
                 facet("0 0 0", "0 -1 0", "1 -1 0") + "endsolid Q_(global_image)\n"));
}

TEST(Export, WritesObjObjectsCountingVerticesThroughTheFile) {
  EXPECT_EQ(export_of("obj"), crlf("# written by lawgs from a LaWGS file: t\n"
                                         "o Q\ng Q\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4\nf 1 4 3\n"
                                         "o Q (global image)\ng Q_(global_image)\n"
                                         "v 0 0 0\nv 1 0 0\nv 0 -1 0\nv 1 -1 0\nf 5 8 6\nf 5 7 8\n"));
}

TEST(Export, WritesAVtkMultiblockOfStructuredGrids) {
  const std::string grid = "ASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 2 2 1\nPOINTS 4 float\n";
  EXPECT_EQ(export_of("vtk"), crlf("# vtk DataFile Version 3.0\nt\nASCII\nDATASET MULTIBLOCK\nCHILDREN 2\n"
                                         "CHILD 2 [Q]\n# vtk DataFile Version 3.0\nQ\n" + grid +
                                         "0 0 0\n1 0 0\n0 1 0\n1 1 0\nENDCHILD\n"
                                         "CHILD 2 [Q (global image)]\n# vtk DataFile Version 3.0\nQ (global image)\n" +
                                         grid + "0 0 0\n1 0 0\n0 -1 0\n1 -1 0\nENDCHILD\n"));
}

TEST(Export, WritesPlot3dAndTecplotGrids) {
  EXPECT_EQ(export_of("plot3d"),
            crlf("2\n2 2 1\n2 2 1\n0 1 0 1\n0 0 1 1\n0 0 0 0\n0 1 0 1\n0 0 -1 -1\n0 0 0 0\n"));
  EXPECT_EQ(export_of("tecplot"),
            crlf("TITLE = \"t\"\nVARIABLES = \"X\", \"Y\", \"Z\"\n"
                 "ZONE T=\"Q\", I=2, J=2, K=1, ZONETYPE=ORDERED, DATAPACKING=POINT\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n"
                 "ZONE T=\"Q (global image)\", I=2, J=2, K=1, ZONETYPE=ORDERED, DATAPACKING=POINT\n"
                 "0 0 0\n1 0 0\n0 -1 0\n1 -1 0\n"));
}

// A nose line of one point repeated gives no triangle where two corners meet;
// the other, (0,0,0) (1,1,0) (1,0,0), faces -z.
TEST(Export, LeavesOutEmptyObjectsAndTrianglesOfNoArea) {
  const std::string text = "t\n'E'\n9 2 0 0 0 0 0 0 0 0 1 1 1 0\n'N'\n3 2 2 0 0 0 0 0 0 0 1 1 1 0\n"
                           "0 0 0 0 0 0\n1 0 0 1 1 0\n";
  std::string notes;
  EXPECT_EQ(export_of("stl", text, &notes), crlf("solid N\n" + facet("0 0 0", "1 1 0", "1 0 0", "0 0 -1") + "endsolid N\n"));
  EXPECT_EQ(notes, "lawgs: note: object 9 'E' holds no points and is left out\r\n");
  EXPECT_EQ(export_of("plot3d", text).substr(0, 10), "1\r\n2 2 1\r\n");
}

// Cart3D: the points of both copies, the triangles counted from 1 (those of
// the image turned), then one component number per triangle.
TEST(Export, WritesACart3dTriangulationWithAComponentPerCopy) {
  EXPECT_EQ(export_of("tri"), crlf("8 4\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 0\n1 0 0\n0 -1 0\n1 -1 0\n"
                                   "1 2 4\n1 4 3\n5 8 6\n5 7 8\n1\n1\n2\n2\n"));
  // A copy without a triangle keeps its points and its number.
  const std::string text = "t\n'L'\n1 1 2 0 0 0 0 0 0 0 1 1 1 0\n0 0 0 1 0 0\n" + plate.substr(2);
  EXPECT_EQ(export_of("tri", text), crlf("10 4\n0 0 0\n1 0 0\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 0\n1 0 0\n"
                                         "0 -1 0\n1 -1 0\n3 4 6\n3 6 5\n7 10 8\n7 9 10\n2\n2\n3\n3\n"));
}

// The .vtm names each copy's grid, written beside it.
TEST(Export, WritesAVtkXmlMultiblockWithAGridFilePerCopy) {
  std::vector<std::string> grids;
  const std::string vtm = export_of("vtm", plate, nullptr, {"out_0.vts", "out_1.vts"}, &grids);
  EXPECT_EQ(vtm, crlf("<?xml version=\"1.0\"?>\n"
                      "<VTKFile type=\"vtkMultiBlockDataSet\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
                      "  <vtkMultiBlockDataSet>\n"
                      "    <DataSet index=\"0\" name=\"Q\" file=\"out_0.vts\"/>\n"
                      "    <DataSet index=\"1\" name=\"Q (global image)\" file=\"out_1.vts\"/>\n"
                      "  </vtkMultiBlockDataSet>\n</VTKFile>\n"));
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_NE(grids[1].find("<StructuredGrid WholeExtent=\"0 1 0 1 0 0\">"), std::string::npos) << grids[1];
  EXPECT_NE(grids[1].find("format=\"ascii\">\r\n          0 0 0\r\n          1 0 0\r\n          0 -1 0\r\n"
                          "          1 -1 0\r\n        </DataArray>"),
            std::string::npos)
      << grids[1];
}

// The glTF holds a mesh and a node per copy; the buffer (4 points of 12
// bytes and 2 triangles of 3 indices of 4 bytes, twice: 144 bytes) is inside.
TEST(Export, WritesGltfWithItsBufferInside) {
  const std::string gltf = export_of("gltf");
  EXPECT_TRUE(gltf.starts_with("{\"asset\":{\"version\":\"2.0\",\"generator\":\"lawgs\"},\r\n")) << gltf;
  EXPECT_NE(gltf.find("\"byteLength\":144}]"), std::string::npos) << gltf;
  EXPECT_NE(gltf.find("{\"name\":\"Q (global image)\",\"mesh\":1}"), std::string::npos);
  EXPECT_NE(gltf.find("\"children\":[1,2]"), std::string::npos);
  EXPECT_NE(gltf.find("\"min\":[0,-1,0],\"max\":[1,0,0]"), std::string::npos);
  // A configuration without points is an empty scene: no buffer, no mesh.
  const std::string empty = export_of("gltf", "title only\n");
  EXPECT_EQ(empty.find("buffers"), std::string::npos) << empty;
  EXPECT_EQ(empty.find("meshes"), std::string::npos);
}

TEST(Export, NamesItsFormatsInOneTable) {
  EXPECT_EQ(format_named("plot3d")->extension, ".xyz");
  EXPECT_EQ(format_named("STL"), nullptr);
  EXPECT_EQ(format_of_file("a/wing.gltf"), format_named("gltf"));
  EXPECT_EQ(format_of_file("wing.dat"), format_named("tecplot"));
  EXPECT_EQ(format_of_file("dir/.vtm"), nullptr);  // a leading dot begins a name
  EXPECT_EQ(format_of_file("a.vtm/"), nullptr);
  EXPECT_EQ(format_of_file("wing.iges"), nullptr);
  EXPECT_EQ(format_of_file(".stl"), nullptr);
  EXPECT_EQ(format_names(), "stl, obj, tri, gltf, vtk, vtm, plot3d or tecplot");
  for (const ExportFormat& f : export_formats()) {
    EXPECT_TRUE(f.extension.starts_with('.')) << f.name;
    EXPECT_NE(f.writer, nullptr) << f.name;
    EXPECT_FALSE(f.summary.empty()) << f.name;
  }
}

}  // namespace
}  // namespace lawgs
