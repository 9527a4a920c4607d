#include "lawgs/export.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

// A square plate of 2 lines of 2 points in the plane z = 0, with its image
// in x-z; the plate's triangles face +z, and so do the image's, which are
// turned the other way round.
const std::string plate = "t\n'Q'\n1 2 2 0 0 0 0 0 0 0 1 1 1 1\n0 0 0 1 0 0\n0 1 0 1 1 0\n";

std::string export_of(Format format, const std::string& text = plate, std::string* notes = nullptr) {
  test_files::TwoPasses file(text);
  kit::StringOut out, err;
  write_export(format, file.survey(), file.reader(), out, err);
  if (notes != nullptr) *notes = err.text();
  return out.text();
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
  EXPECT_EQ(export_of(Format::Stl),
            crlf("solid Q\n" + facet("0 0 0", "1 0 0", "1 1 0") + facet("0 0 0", "1 1 0", "0 1 0") +
                 "endsolid Q\nsolid Q_(global_image)\n" + facet("0 0 0", "1 -1 0", "1 0 0") +
                 facet("0 0 0", "0 -1 0", "1 -1 0") + "endsolid Q_(global_image)\n"));
}

TEST(Export, WritesObjObjectsCountingVerticesThroughTheFile) {
  EXPECT_EQ(export_of(Format::Obj), crlf("# written by lawgs from a LaWGS file: t\n"
                                         "o Q\ng Q\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4\nf 1 4 3\n"
                                         "o Q (global image)\ng Q_(global_image)\n"
                                         "v 0 0 0\nv 1 0 0\nv 0 -1 0\nv 1 -1 0\nf 5 8 6\nf 5 7 8\n"));
}

TEST(Export, WritesAVtkMultiblockOfStructuredGrids) {
  const std::string grid = "ASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 2 2 1\nPOINTS 4 float\n";
  EXPECT_EQ(export_of(Format::Vtk), crlf("# vtk DataFile Version 3.0\nt\nASCII\nDATASET MULTIBLOCK\nCHILDREN 2\n"
                                         "CHILD 2 [Q]\n# vtk DataFile Version 3.0\nQ\n" + grid +
                                         "0 0 0\n1 0 0\n0 1 0\n1 1 0\nENDCHILD\n"
                                         "CHILD 2 [Q (global image)]\n# vtk DataFile Version 3.0\nQ (global image)\n" +
                                         grid + "0 0 0\n1 0 0\n0 -1 0\n1 -1 0\nENDCHILD\n"));
}

TEST(Export, WritesPlot3dAndTecplotGrids) {
  EXPECT_EQ(export_of(Format::Plot3d),
            crlf("2\n2 2 1\n2 2 1\n0 1 0 1\n0 0 1 1\n0 0 0 0\n0 1 0 1\n0 0 -1 -1\n0 0 0 0\n"));
  EXPECT_EQ(export_of(Format::Tecplot),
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
  EXPECT_EQ(export_of(Format::Stl, text, &notes), crlf("solid N\n" + facet("0 0 0", "1 1 0", "1 0 0", "0 0 -1") + "endsolid N\n"));
  EXPECT_EQ(notes, "lawgs: note: object 9 'E' holds no points and is left out\r\n");
  EXPECT_EQ(export_of(Format::Plot3d, text).substr(0, 10), "1\r\n2 2 1\r\n");
}

TEST(Export, NamesItsFormats) {
  EXPECT_EQ(format_named("plot3d"), Format::Plot3d);
  EXPECT_EQ(format_named("STL"), std::nullopt);
  EXPECT_STREQ(format_extension(Format::Tecplot), ".dat");
}

}  // namespace
}  // namespace lawgs
