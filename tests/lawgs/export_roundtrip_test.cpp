// lawgs export read back: every format holds the placed points of each copy
// of each object, the same as the reader places them and as derived by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lawgs/export.h"
#include "lawgs/placement.h"
#include "lawgs/reader.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::read_file;
using testing_support::run_program;
using testing_support::Workdir;

using Points = std::vector<float>;

// One copy of an object as read back from a file. xyz holds x, y and z of each point in turn,
// along a line first and then line by line; the readers below must deliver that order whatever
// their format uses.
struct Part {
  std::string name;
  int points = -1;  // per line, where the format keeps the grid
  int lines = -1;
  Points xyz;
};

std::string fixture(const std::string& name) { return read_file(std::string(LAWGS_FIXTURES) + "/" + name); }

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Reading stops at the first word that is not a number, so a line of text gives an empty list and
// no error. read_tecplot relies on this.
Points numbers(const std::string& line) {
  std::istringstream in(line);
  Points values;
  for (float v; in >> v;) values.push_back(v);
  return values;
}

// The key must occur in the line; its first occurrence counts.
std::string after(const std::string& line, const std::string& key) {
  return line.substr(line.find(key) + key.size());
}

// FIN is turned 90 degrees about x, moved by (15, 0, -1), then scaled by 2:
// (0,0,0) (1,0,0) (0,1,1.5) (1,1,1.5) turn to (0,0,0) (1,0,0) (0,-1.5,1)
// (1,-1.5,1), move to (15,0,-1) (16,0,-1) (15,-1.5,0) (16,-1.5,0) and scale
// to (30,0,-2) (32,0,-2) (30,-3,0) (32,-3,0). CANARD is turned 180 degrees about z, after its local image
// (y to -y). PILOT'S CAP gets its image in y-z (x to -x).
const std::vector<Part> by_hand = {
    {"FIN", 2, 2, {30, 0, -2, 32, 0, -2, 30, -3, 0, 32, -3, 0}},
    {"CANARD", 3, 1, {-15, -2, 0, -16, -2, 0, -17, -3, 0}},
    {"CANARD (local image)", 3, 1, {-15, 2, 0, -16, 2, 0, -17, 3, 0}},
    {"PILOT'S CAP", 1, 1, {-1, 0.5f, 2}},
    {"PILOT'S CAP (global image)", 1, 1, {1, 0.5f, 2}},
};

// Gives the expected parts for a fixture that has no values derived by hand. The buffer is lent to
// copy after copy, so each Part takes its own floats from c.xyz. An object itself has an empty
// label; an image's label goes in brackets, as in "CANARD (local image)".
std::vector<Part> as_the_reader_places(const std::string& text) {
  std::vector<Part> parts;
  std::vector<float> buffer;
  lawgs::read_all(text, [&](const lawgs::Object& o) {
    lawgs::for_each_copy(o, buffer, [&](const lawgs::Copy& c) {
      std::string name = o.name + (c.label.empty() ? "" : " (" + std::string(c.label) + ")");
      parts.push_back({name, o.points, o.lines, Points(c.xyz.begin(), c.xyz.end())});
    });
  });
  return parts;
}

// The output "out" has no extension, so --to has to name the format. The checks are EXPECTs
// because gtest's ASSERT macros return without a value and cannot stand in a function that returns
// one.
std::string exported(const std::string& format, const std::string& input = "foreign.wgs") {
  Workdir dir;
  dir.write(input, fixture(input));
  auto run = run_program(dir, LAWGS_PATH, {"export", "--to=" + format, input, "-o", "out"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  return dir.read("out");
}

// Works by fixed offsets from each CHILD line: the data set type at 4, the dimensions at 5, the
// point count at 6, then one line for each point. at() throws if the file ends early, which fails
// the test.
std::vector<Part> read_vtk(const std::string& text) {
  std::vector<Part> parts;
  const auto lines = text_lines(text);
  EXPECT_EQ(lines.at(0), "# vtk DataFile Version 3.0");
  EXPECT_EQ(lines.at(3), "DATASET MULTIBLOCK");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("CHILD 2 [")) continue;
    Part p;
    p.name = after(lines[i], "[");
    p.name.pop_back();
    EXPECT_EQ(lines.at(i + 4), "DATASET STRUCTURED_GRID");
    Points dims = numbers(after(lines.at(i + 5), "DIMENSIONS"));
    p.points = static_cast<int>(dims.at(0));
    p.lines = static_cast<int>(dims.at(1));
    const int n = std::stoi(after(lines.at(i + 6), "POINTS "));
    for (int k = 0; k < n; ++k)
      for (float v : numbers(lines.at(i + 7 + static_cast<std::size_t>(k)))) p.xyz.push_back(v);
    // The end mark right after the last counted point shows that the count is neither too low nor
    // too high.
    EXPECT_EQ(lines.at(i + 7 + static_cast<std::size_t>(n)), "ENDCHILD");
    parts.push_back(p);
  }
  EXPECT_EQ(std::stoul(after(lines.at(4), "CHILDREN ")), parts.size());
  return parts;
}

std::vector<Part> read_tecplot(const std::string& text) {
  std::vector<Part> parts;
  // Lines before the first zone are passed over because parts is still empty; after that, the
  // numbers of a line go to the latest zone.
  for (const std::string& line : text_lines(text)) {
    if (line.starts_with("ZONE T=\"")) {
      Part p;
      p.name = after(line, "T=\"");
      p.name = p.name.substr(0, p.name.find('"'));
      p.points = std::stoi(after(line, "I="));
      p.lines = std::stoi(after(line, "J="));
      parts.push_back(p);
    } else if (!parts.empty()) {
      for (float v : numbers(line)) parts.back().xyz.push_back(v);
    }
  }
  return parts;
}

// Grids have no names in PLOT3D: they stand in the order of the copies.
std::vector<Part> read_plot3d(const std::string& text) {
  std::istringstream in(text);
  std::size_t grids = 0;
  in >> grids;
  std::vector<Part> parts(grids);
  // The dimensions of all the grids stand before the first coordinate, so they are read in a pass
  // of their own.
  for (Part& p : parts) {
    int k = 0;
    in >> p.points >> p.lines >> k;
    EXPECT_EQ(k, 1);
  }
  for (Part& p : parts) {
    const auto n = static_cast<std::size_t>(p.points * p.lines);
    p.xyz.resize(3 * n);
    // A grid lists all its x, then all its y, then all its z, and this puts them back point by
    // point. In a grid of 4 points the fifth number is the first point's y and goes to xyz[1].
    for (std::size_t axis = 0; axis < 3; ++axis)
      for (std::size_t i = 0; i < n; ++i) in >> p.xyz[3 * i + axis];
  }
  // A stream that fails stays failed, so this one check covers all the reads above.
  EXPECT_TRUE(in) << "the file ends early";
  return parts;
}

// Coordinates are compared with == and no tolerance, so a format must write enough digits to give
// the same float back. Zero and negative zero count as equal. Pass named as false for a format
// that keeps no names; the order of the copies then has to match by itself.
void expect_grids(const std::vector<Part>& read, const std::vector<Part>& expected, bool named = true) {
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (named) {
      EXPECT_EQ(read[i].name, expected[i].name);
    }
    EXPECT_EQ(read[i].points, expected[i].points) << expected[i].name;
    EXPECT_EQ(read[i].lines, expected[i].lines) << expected[i].name;
    EXPECT_EQ(read[i].xyz, expected[i].xyz) << expected[i].name;
  }
}

// Every fixture is drawn and exported in every format of the table.
TEST(ExportRoundTrip, EveryFixtureGoesToEveryFormat) {
  for (const auto& entry : std::filesystem::directory_iterator(LAWGS_FIXTURES)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".wgs")) continue;
    Workdir dir;
    dir.write(name, fixture(name));
    std::vector<std::vector<std::string>> runs = {{"svg", name, "-o", "out.svg"}, {"html", name, "-o", "out.html"}};
    // The formats come from the library's own table, so one added there is tried without a change
    // here. Each argument list must keep its output at index 3, which the checks below read as
    // args[3].
    for (const lawgs::ExportFormat& f : lawgs::export_formats())
      runs.push_back({"export", name, "-o", "out" + std::string(f.extension)});
    for (const auto& args : runs) {
      auto run = run_program(dir, LAWGS_PATH, args);
      EXPECT_EQ(run.status, 0) << name << " " << args[3] << ": " << run.err;
      EXPECT_FALSE(dir.read(args[3]).empty()) << name << " " << args[3];
    }
  }
}

// Ties the reader's placement to numbers worked out apart from it. The other tests lean on this
// when they take as_the_reader_places as the expected result for corvel.wgs.
TEST(ExportRoundTrip, TheReaderPlacesAsDerivedByHand) {
  expect_grids(as_the_reader_places(fixture("foreign.wgs")), by_hand);
}

TEST(ExportRoundTrip, GridFormatsHoldEveryCopy) {
  expect_grids(read_vtk(exported("vtk")), by_hand);
  expect_grids(read_tecplot(exported("tecplot")), by_hand);
  expect_grids(read_plot3d(exported("plot3d")), by_hand, false);
  const std::string corvel = fixture("corvel.wgs");
  expect_grids(read_vtk(exported("vtk", "corvel.wgs")), as_the_reader_places(corvel));
  expect_grids(read_plot3d(exported("plot3d", "corvel.wgs")), as_the_reader_places(corvel), false);
}

struct Facet {
  std::array<float, 3> normal{};
  std::array<std::array<float, 3>, 3> corners{};
};

// The cross product of the two edges that leave the first corner, so its direction follows the
// order of the corners: (0,0,0) (1,0,0) (0,1,0) gives (0,0,1), and swapping two corners gives
// (0,0,-1). It is not scaled to length 1; callers use only its sign.
std::array<double, 3> winding_normal(const Facet& f) {
  std::array<double, 3> e1{}, e2{};
  for (std::size_t k = 0; k < 3; ++k) {
    e1[k] = double(f.corners[1][k]) - f.corners[0][k];
    e2[k] = double(f.corners[2][k]) - f.corners[0][k];
  }
  return {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
}

std::map<std::string, std::vector<Facet>> read_stl(const std::string& text) {
  std::map<std::string, std::vector<Facet>> solids;
  std::string solid;
  int corner = 0;
  for (const std::string& raw : text_lines(text)) {
    // Each line must hold something besides blanks, since substr throws when nothing is found.
    const std::string line = raw.substr(raw.find_first_not_of(' '));
    // Indexing the map creates the entry at once, so a solid without facets is there with an empty
    // list and can still be looked up with at(), as CANARD is below.
    if (line.starts_with("solid ")) solids[solid = after(line, "solid ")];
    if (line.starts_with("facet normal ")) {
      solids[solid].emplace_back();
      Points n = numbers(after(line, "facet normal "));
      solids[solid].back().normal = {n.at(0), n.at(1), n.at(2)};
      corner = 0;
    }
    if (line.starts_with("vertex ")) {
      Points v = numbers(after(line, "vertex "));
      // corners.at throws on a fourth vertex, so a facet cannot quietly hold more than three.
      solids[solid].back().corners.at(static_cast<std::size_t>(corner++)) = {v.at(0), v.at(1), v.at(2)};
    }
  }
  return solids;
}

// The triangles hold the grid's points; each normal agrees with the turning
// of its corners; an image's upper surface still faces up.
TEST(ExportRoundTrip, StlTrianglesFaceOutInTheImagesToo) {
  auto solids = read_stl(exported("stl", "corvel.wgs"));
  ASSERT_EQ(solids.size(), 5u);
  // Solid names have underscores where the other formats write blanks, as in the image's label.
  for (const char* name : {"WING_UPPER", "WING_UPPER_(global_image)"}) {
    const auto& facets = solids.at(name);
    ASSERT_EQ(facets.size(), 4u) << name;  // 1 x 2 quadrilaterals, two triangles each
    for (const Facet& f : facets) {
      const auto w = winding_normal(f);
      // A positive dot product means that the written normal and the turning of the corners point
      // to the same side.
      EXPECT_GT(w[0] * f.normal[0] + w[1] * f.normal[1] + w[2] * f.normal[2], 0) << name;
      // A mirror in x-z leaves an upward normal upward but reverses the turning: (0,0,0) (1,0,0)
      // (0,1,0) faces up, while with y negated the same order faces down. An image therefore
      // passes both checks only if its corners are written in the opposite order.
      EXPECT_GT(f.normal[2], 0.9f) << name;
    }
  }
  // The pod's nose line is one point twice: one triangle of its quadrilateral has no area.
  EXPECT_EQ(solids.at("POD_#___________1").size(), 1u);
  auto foreign = read_stl(exported("stl"));
  const auto& fin = foreign.at("FIN");
  ASSERT_EQ(fin.size(), 2u);
  std::vector<std::array<float, 3>> corners;
  for (const Facet& f : fin)
    for (const auto& c : f.corners) corners.push_back(c);
  // The two triangles have six corners for four points, so each point is looked for among them in
  // any position.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::array<float, 3> p = {by_hand[0].xyz[3 * i], by_hand[0].xyz[3 * i + 1], by_hand[0].xyz[3 * i + 2]};
    EXPECT_NE(std::find(corners.begin(), corners.end(), p), corners.end()) << i;
  }
  EXPECT_TRUE(foreign.at("CANARD").empty());  // one line: no quadrilateral
}

// A Cart3D file read as its format says: the counts, the points, the
// triangles (corners from 1), a component per triangle.
struct Cart3d {
  Points xyz;
  std::vector<std::array<std::size_t, 3>> triangles;
  std::vector<int> components;
};

Cart3d read_tri(const std::string& text) {
  std::istringstream in(text);
  Cart3d c;
  std::size_t points = 0, triangles = 0;
  in >> points >> triangles;
  c.xyz.resize(3 * points);
  for (float& v : c.xyz) in >> v;
  c.triangles.resize(triangles);
  for (auto& t : c.triangles) in >> t[0] >> t[1] >> t[2];
  c.components.resize(triangles);
  for (int& k : c.components) in >> k;
  EXPECT_TRUE(in) << "the file ends early";
  // This read must come after the check above: finding nothing more is the good outcome, and it
  // leaves the stream failed.
  std::string more;
  EXPECT_FALSE(in >> more) << "more after the components: " << more;
  return c;
}

// The points of every copy in turn; each triangle's corners are points of
// the copy its component number names, and face as the STL's do.
TEST(ExportRoundTrip, Cart3dHoldsEveryCopyAsAComponent) {
  for (const char* input : {"foreign.wgs", "corvel.wgs"}) {
    const Cart3d tri = read_tri(exported("tri", input));
    const std::vector<Part> expected = input == std::string("foreign.wgs") ? by_hand : as_the_reader_places(fixture(input));
    Points all;
    // Copy k owns the points from first[k - 1] up to but not including first[k]. In foreign.wgs
    // the copies have 4, 3, 3, 1 and 1 points, so first becomes 1, 5, 8, 11, 12, 13 and CANARD,
    // component 2, owns points 5 to 7.
    std::vector<std::size_t> first{1};  // the first point of each copy, from 1
    for (const Part& p : expected) {
      all.insert(all.end(), p.xyz.begin(), p.xyz.end());
      first.push_back(first.back() + p.xyz.size() / 3);
    }
    EXPECT_EQ(tri.xyz, all) << input;
    for (std::size_t i = 0; i < tri.triangles.size(); ++i) {
      const auto k = static_cast<std::size_t>(tri.components[i]);
      // An ASSERT, because k is about to index first; a component of 0 would make k - 1 wrap
      // round.
      ASSERT_TRUE(k >= 1 && k <= expected.size()) << input << " component " << k;
      for (std::size_t corner : tri.triangles[i]) {
        EXPECT_GE(corner, first[k - 1]) << input << " triangle " << i;
        EXPECT_LT(corner, first[k]) << input << " triangle " << i;
      }
    }
  }
  // corvel.wgs: the upper wing and its image face up, as in the STL.
  const Cart3d corvel = read_tri(exported("tri", "corvel.wgs"));
  for (std::size_t i = 0; i < corvel.triangles.size(); ++i) {
    if (corvel.components[i] > 2) continue;
    Facet f;
    // Corners count from 1 and xyz from 0, three floats to a point: corner 5 starts at xyz[12].
    for (std::size_t c = 0; c < 3; ++c)
      for (std::size_t k = 0; k < 3; ++k) f.corners[c][k] = corvel.xyz.at(3 * (corvel.triangles[i][c] - 1) + k);
    EXPECT_GT(winding_normal(f)[2], 0) << i;
  }
  EXPECT_EQ(corvel.triangles.size(), 17u);  // 4 for each wing surface and image, 1 for the pod
}

TEST(ExportRoundTrip, ObjHoldsEveryPointAndTurnsImageFaces) {
  std::vector<Part> parts;
  std::vector<std::array<std::size_t, 3>> faces;
  Points all;
  for (const std::string& line : text_lines(exported("obj", "corvel.wgs"))) {
    // OBJ keeps no grid, so points and lines stay at -1. That is why the names and coordinates are
    // compared one by one below and not through expect_grids.
    if (line.starts_with("o ")) parts.push_back({after(line, "o "), -1, -1, {}});
    if (line.starts_with("v ")) {
      for (float v : numbers(after(line, "v "))) {
        parts.back().xyz.push_back(v);
        // Face corners are numbered through the whole file, not afresh for each object, so they
        // are looked up in this joined list.
        all.push_back(v);
      }
    }
    if (line.starts_with("f ")) {
      // The corners are read as floats, which hold whole numbers exactly up to 2^24, far more than
      // this fixture needs.
      Points f = numbers(after(line, "f "));
      faces.push_back({static_cast<std::size_t>(f.at(0)), static_cast<std::size_t>(f.at(1)),
                       static_cast<std::size_t>(f.at(2))});
    }
  }
  std::vector<Part> expected = as_the_reader_places(fixture("corvel.wgs"));
  ASSERT_EQ(parts.size(), expected.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].name, expected[i].name);
    EXPECT_EQ(parts[i].xyz, expected[i].xyz) << expected[i].name;
  }
  // The first 8 faces are the upper wing's and its image's: all face up.
  ASSERT_GE(faces.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    Facet f;
    for (std::size_t c = 0; c < 3; ++c)
      for (std::size_t k = 0; k < 3; ++k) f.corners[c][k] = all.at(3 * (faces[i][c] - 1) + k);
    EXPECT_GT(winding_normal(f)[2], 0) << i;
  }
}

}  // namespace
