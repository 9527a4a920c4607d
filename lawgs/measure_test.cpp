#include "lawgs/measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <numeric>
#include <random>
#include <string>

#include "kit/stream.h"
#include "lawgs/commands.h"
#include "tests/support/lawgs_files.h"
#include "tests/support/lawgs_shapes.h"

namespace lawgs {
namespace {

using shapes::Grid;
using shapes::lawgs_text;
using shapes::Point;
constexpr double pi = std::numbers::pi;

MeasureOptions with(int stations, std::optional<double> mach = std::nullopt, int rolls = 16) {
  MeasureOptions o;
  o.stations = stations;
  o.mach = mach;
  o.rolls = rolls;
  return o;
}

Measurement measured(const std::string& text, const MeasureOptions& options = {}) {
  kit::MemorySource bytes(text);
  Reader reader(bytes, "t.wgs");
  return measure(reader, "t.wgs", options);
}

std::string report(const Measurement& m, MeasureFormat format) {
  Measurement copy = m;
  copy.options.format = format;
  kit::StringOut out;
  write_measurement(copy, out);
  return out.text();
}

std::string faces_of(const Measurement& m) {
  std::string text;
  for (std::size_t c = 0; c < m.mesh.copies.size(); ++c) text += m.topology.turned[c] ? 'i' : 'o';
  return text;
}

// Stations for a faceted body: dyadic, so that every point is exact in 32 bits.
const std::vector<double> pod_x = {0, 0.5, 1.5, 2, 3.25, 4};
const std::vector<double> pod_r = {0, 0.75, 1, 1, 0.5, 0};

// A square-section pod (4 meridians, every point exact): its area, volume
// and sections by the prismatoid and trapezoid formulas, whichever way its
// normals face.
TEST(Measure, FacetedBodyAgreesWithTheFormulas) {
  const double volume = shapes::faceted_volume(4, pod_x, pod_r), area = shapes::faceted_area(4, pod_x, pod_r);
  for (bool inward : {false, true}) {
    const Measurement m = measured(lawgs_text({shapes::body_of_revolution(pod_x, pod_r, 4, inward)}), with(9));
    ASSERT_EQ(m.topology.sets.size(), 1u);
    const SurfaceSet& set = m.topology.sets[0];
    EXPECT_TRUE(set.closed);
    EXPECT_EQ(set.open_edges, 0);
    EXPECT_NEAR(set.volume, volume, 1e-12 * volume);
    EXPECT_NEAR(m.wetted_area(), area, 1e-12 * area);
    EXPECT_EQ(faces_of(m), inward ? "i" : "o");
    EXPECT_EQ(m.topology.collapsed_lines[0], 0);  // the nose is a column of the grid, not a line
    // Stations every half: the section is a square of the radius there.
    for (std::size_t i = 0; i < m.sections.x.size(); ++i) {
      const double x = m.sections.x[i];
      EXPECT_DOUBLE_EQ(x, 0.5 * static_cast<double>(i));
      std::size_t j = 0;
      while (j + 2 < pod_x.size() && pod_x[j + 1] <= x) ++j;
      const double r = pod_r[j] + (pod_r[j + 1] - pod_r[j]) * (x - pod_x[j]) / (pod_x[j + 1] - pod_x[j]);
      EXPECT_NEAR(m.sections.area[i], 2 * r * r, 1e-12) << "x " << x;
      EXPECT_EQ(m.sections.open_ends[i], 0);
    }
  }
}

// Finer spheres close in on 4/3 pi and 4 pi from below; at each fineness the
// faceted volume and area are those of the formulas (to 32-bit rounding of
// the points).
TEST(Measure, FacetedSphereConvergesOnTheSphere) {
  double last_volume = 0;
  for (int n : {8, 16, 32, 64}) {
    const Grid g = shapes::sphere(n, n / 2);
    std::vector<double> x, r;
    for (const Point& p : g.lines[0]) {
      x.push_back(p[0]);
      r.push_back(std::hypot(p[1], p[2]));
    }
    const Measurement m = measured(lawgs_text({g}));
    ASSERT_EQ(m.topology.sets.size(), 1u);
    const double v = m.topology.sets[0].volume;
    EXPECT_NEAR(v, shapes::faceted_volume(n, x, r), 2e-6 * v) << n;
    EXPECT_NEAR(m.wetted_area(), shapes::faceted_area(n, x, r), 2e-6 * m.wetted_area()) << n;
    EXPECT_LT(v, 4 * pi / 3);
    EXPECT_GT(v, last_volume);
    last_volume = v;
  }
  EXPECT_NEAR(last_volume, 4 * pi / 3, 0.005 * 4 * pi / 3);
}

// An ellipsoid made by the transform's scales, and a half sphere closed by
// its global image: what measure measures is what placement places.
TEST(Measure, MeasuresWhatPlacementPlaces) {
  const double a = 3, b = 2, c = 0.5;
  Grid sphere = shapes::sphere(64, 48);
  const double unit = measured(lawgs_text({sphere})).topology.sets[0].volume;
  sphere.tail = "0 0 0 0 0 0 0 3 2 0.5 0";
  const Measurement m = measured(lawgs_text({sphere}));
  ASSERT_EQ(m.topology.sets.size(), 1u);
  EXPECT_NEAR(m.topology.sets[0].volume, a * b * c * unit, 1e-6 * a * b * c);
  EXPECT_NEAR(m.topology.sets[0].volume, 4 * pi / 3 * a * b * c, 0.005 * 4 * pi / 3 * a * b * c);
  EXPECT_NEAR(m.planform.area, pi * a * b, 0.005 * pi * a * b);
  EXPECT_NEAR(m.frontal.area, pi * b * c, 0.005 * pi * b * c);
  EXPECT_NEAR(m.side.area, pi * a * c, 0.005 * pi * a * c);

  // A prolate spheroid's area: 2 pi b^2 (1 + a / (b e) asin e), e^2 = 1 - b^2/a^2.
  sphere.tail = "0 0 0 0 0 0 0 3 2 2 0";
  const double e = std::sqrt(1 - b * b / (a * a)), spheroid = 2 * pi * b * b * (1 + a / (b * e) * std::asin(e));
  EXPECT_NEAR(measured(lawgs_text({sphere})).wetted_area(), spheroid, 0.003 * spheroid);

  // The half at z <= 0 (the first half of the meridians), mirrored in x-y.
  Grid half = shapes::sphere(64, 48);
  half.lines.resize(33);
  half.tail = "0 0 0 0 0 0 0 1 1 1 2";
  const Measurement halves = measured(lawgs_text({half}));
  ASSERT_EQ(halves.topology.sets.size(), 1u);
  EXPECT_EQ(halves.topology.sets[0].copies.size(), 2u);
  EXPECT_TRUE(halves.topology.sets[0].closed);
  EXPECT_NEAR(halves.topology.sets[0].volume, unit, 1e-6 * unit);
  EXPECT_EQ(faces_of(halves), "oo");
}

// The Sears-Haack body: volume 3 pi^2 R^2 L / 16 and D/q = 9 pi^3 R^4 / (2 L^2)
// within 1 %; at a Mach number its oblique sections, slender as it is, give
// nearly the same drag.
TEST(Measure, SearsHaackBodyHasItsVolumeAndWaveDrag) {
  const double l = 10, r = 0.5;
  const Measurement m = measured(lawgs_text({shapes::sears_haack(l, r, 64, 200)}), with(101, std::sqrt(2.0), 8));
  const double volume = 3 * pi * pi * r * r * l / 16, drag = 9 * pi * pi * pi * std::pow(r, 4) / (2 * l * l);
  ASSERT_EQ(m.topology.sets.size(), 1u);
  EXPECT_NEAR(m.topology.sets[0].volume, volume, 0.01 * volume);
  EXPECT_NEAR(m.drag.d_over_q, drag, 0.01 * drag);
  EXPECT_FALSE(m.drag.ends_open);
  EXPECT_EQ(m.drag.terms, 10);
  // The largest section, pi R^2, at the middle.
  const std::size_t middle = 50;
  EXPECT_NEAR(m.sections.x[middle], l / 2, 1e-12);
  EXPECT_NEAR(m.sections.area[middle], pi * r * r, 0.002 * pi * r * r);
  ASSERT_EQ(m.oblique.size(), 8u);
  EXPECT_NEAR(m.oblique_drag, drag, 0.03 * drag);
  double mean_volume = 0;  // the oblique sections, seen along x, still add up to the volume
  const Sections& o = m.oblique_mean;
  for (std::size_t i = 0; i + 1 < o.x.size(); ++i) mean_volume += (o.area[i] + o.area[i + 1]) / 2 * (o.x[i + 1] - o.x[i]);
  EXPECT_NEAR(mean_volume, volume, 0.01 * volume);
}

// A wing of diamond sections, chord 2, thickness 0.5, half span 3 (every
// point exact): upper and lower surfaces meeting at the edges, a cap at the
// tip, each with its image across y = 0. Upper and cap run so that their
// normals face out; the lower surface runs as the upper does, so it faces in.
std::string diamond_wing() {
  const double c = 2, t = 0.5, b = 3;
  const auto surface = [&](const char* name, double z) {
    Grid g;
    g.name = name;
    g.tail = "0 0 0 0 0 0 0 1 1 1 1";
    for (double y : {0.0, b}) g.lines.push_back({{0, y, 0}, {c / 2, y, z}, {c, y, 0}});
    return g;
  };
  Grid cap;
  cap.name = "TIP";
  cap.tail = "0 0 0 0 0 0 0 1 1 1 1";
  cap.lines = {{{0, b, 0}, {c / 2, b, t / 2}, {c, b, 0}}, {{0, b, 0}, {c / 2, b, -t / 2}, {c, b, 0}}};
  return lawgs_text({surface("UPPER", t / 2), surface("LOWER", -t / 2), cap});
}

TEST(Measure, WingOfUpperAndLowerObjectsIsOneClosedSet) {
  const double c = 2, t = 0.5, b = 3;
  const Measurement m = measured(diamond_wing());
  ASSERT_EQ(m.topology.sets.size(), 1u);
  const SurfaceSet& set = m.topology.sets[0];
  EXPECT_EQ(set.copies.size(), 6u);
  EXPECT_TRUE(set.closed);
  EXPECT_NEAR(set.volume, 2 * b * c * t / 2, 1e-12);
  EXPECT_NEAR(m.wetted_area(), 4 * 2 * b * std::hypot(c / 2, t / 2) + 2 * c * t / 2, 1e-12);
  EXPECT_EQ(faces_of(m), "ooiioo");
  // The lower surface disagrees with the upper along the leading and
  // trailing edges, and with the cap along the tip, on both sides.
  EXPECT_EQ(set.turned_edges, 8);
  EXPECT_NEAR(m.planform.area, 2 * b * c, 1e-12);
  EXPECT_NEAR(m.frontal.area, 2 * b * t, 1e-12);
  EXPECT_NEAR(m.side.area, c * t / 2, 1e-12);
  EXPECT_EQ(m.planform.error, 0);

  const std::string table = report(m, MeasureFormat::Table);
  EXPECT_NE(table.find("  set 1 (copies 1, 2, 3, 4, 5, 6): closed, volume 3; normals out on copies 1, 2, 5, 6, in on "
                       "copies 3, 4\r\n"),
            std::string::npos)
      << table;
  // The lower surface's row: 2 b sqrt((c/2)^2 + (t/2)^2) = 6.184658.
  const std::size_t row = table.find("\r\n3  2 'LOWER'");
  ASSERT_NE(row, std::string::npos) << table;
  const std::string lower = table.substr(row + 2, table.find('\r', row + 2) - row - 2);
  EXPECT_NE(lower.find("  2 x 3  "), std::string::npos) << lower;
  EXPECT_TRUE(lower.ends_with("  6.184658    1  in")) << lower;
  // The same in the CSV's table of sets: closed, the volume b c t, none of
  // its edges open, crowded or twisted, eight turned.
  const std::string csv = report(m, MeasureFormat::Csv);
  EXPECT_NE(csv.find("\r\nset,copies,closed,volume,open_edges,plane_edges,crowded_edges,turned_edges,twisted_edges,"
                     "widest_gap\r\n1,1 2 3 4 5 6,yes,3,0,0,0,8,0,0\r\n"),
            std::string::npos)
      << csv;
}

// Planforms of flat wings with their images: the union, exactly. A flat
// plate is open all round: six edges round each, less the two of the root
// that it shares with its image.
TEST(Measure, PlanformAreasAreExact) {
  struct Case {
    const char* what;
    std::vector<std::vector<Point>> lines;
    double planform;
    std::int64_t open_edges;
  };
  const Case cases[] = {
      {"rectangle", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 4, 0}, {1, 4, 0}, {2, 4, 0}}}, 2 * 2 * 4, 8},
      {"trapezoid", {{{0, 0, 0}, {1.5, 0, 0}, {3, 0, 0}}, {{1.5, 2, 0}, {2, 2, 0}, {2.5, 2, 0}}}, 2 * (3 + 1) / 2.0 * 2, 8},
  };
  for (const Case& c : cases) {
    Grid g;
    g.lines = c.lines;
    g.tail = "0 0 0 0 0 0 0 1 1 1 1";
    const Measurement m = measured(lawgs_text({g}));
    EXPECT_NEAR(m.planform.area, c.planform, 1e-12) << c.what;
    ASSERT_EQ(m.topology.sets.size(), 1u) << c.what;
    EXPECT_FALSE(m.topology.sets[0].closed);
    EXPECT_EQ(m.topology.sets[0].open_edges, c.open_edges) << c.what;
    EXPECT_NE(report(m, MeasureFormat::Table).find("): open: 8 edges; neighbours agree\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace lawgs

namespace lawgs {
namespace {

// What keeps a body from closing, each reported as it is.
TEST(Measure, ReportsWhatKeepsABodyOpen) {
  // One meridian running tail to nose: the first points of the grid are the
  // nose but for that line's, so the grid's edge runs from the nose to the
  // tail and back at both ends of the line: four triangles on one edge.
  Grid reversed = shapes::sphere(16, 8);
  std::reverse(reversed.lines[5].begin(), reversed.lines[5].end());
  const Measurement r = measured(lawgs_text({reversed}));
  ASSERT_EQ(r.topology.sets.size(), 1u);
  EXPECT_FALSE(r.topology.sets[0].closed);
  EXPECT_EQ(r.topology.sets[0].open_edges, 0);
  EXPECT_EQ(r.topology.sets[0].crowded_edges, 1);
  const std::string table = report(r, MeasureFormat::Table);
  EXPECT_NE(table.find("  set 1 (copy 1): not closed; neighbours agree\r\n    1 edge shared by three triangles or more\r\n"),
            std::string::npos)
      << table;

  // The pod's two halves, the upper lifted by 1/64: two open sets, each
  // with the two meridians that bound it open (five edges each), a gap of
  // 1/64 between them.
  Grid lower = shapes::body_of_revolution(pod_x, pod_r, 4), upper = lower;
  lower.lines.resize(3);
  upper.lines.erase(upper.lines.begin(), upper.lines.begin() + 2);
  upper.name = "UPPER";
  upper.tail = "0 0 0 0 0 0 0.015625 1 1 1 0";
  const Measurement g = measured(lawgs_text({lower, upper}));
  ASSERT_EQ(g.topology.sets.size(), 2u);
  for (const SurfaceSet& set : g.topology.sets) {
    EXPECT_EQ(set.open_edges, 10);
    EXPECT_DOUBLE_EQ(set.widest_gap, 0.015625);
  }
  // Every open edge of the lower half starts on its first or last line.
  for (const OpenEdge& e : g.topology.sets[0].open) EXPECT_TRUE(e.from / 6 == 0 || e.from / 6 == 2) << e.from;
  const std::string gap_table = report(g, MeasureFormat::Table);
  EXPECT_NE(gap_table.find("  set 1 (copy 1): open: 10 edges; neighbours agree\r\n"
                           "    open edge from object 1 'BODY', line 1, point 1\r\n"),
            std::string::npos)
      << gap_table;
  EXPECT_NE(gap_table.find("    open edge from object 1 'BODY', line 3, point 6\r\n"
                           "    gaps up to 0.015625 between open edges of different copies\r\n"),
            std::string::npos)
      << gap_table;
  // The cuts through both halves do not close: two loose ends a station.
  EXPECT_EQ(g.sections.open_ends[50], 2);
  EXPECT_EQ(g.sections.area[50], 0);

  // Together, within the tolerance, the halves close.
  upper.tail = "0 0 0 0 0 0 0 1 1 1 0";
  const Measurement closed = measured(lawgs_text({lower, upper}));
  ASSERT_EQ(closed.topology.sets.size(), 1u);
  EXPECT_TRUE(closed.topology.sets[0].closed);
  EXPECT_NEAR(closed.topology.sets[0].volume, shapes::faceted_volume(4, pod_x, pod_r), 1e-12);

  // The same object twice: every edge has four triangles: the meridians'
  // (4 x 5), the sections' round the four inner stations (4 x 4) and the
  // diagonals of the quadrilaterals between them (4 x 3; nose and tail have
  // none, their panels being triangles).
  const Measurement twice = measured(lawgs_text({shapes::body_of_revolution(pod_x, pod_r, 4), shapes::body_of_revolution(pod_x, pod_r, 4)}));
  ASSERT_EQ(twice.topology.sets.size(), 1u);
  EXPECT_EQ(twice.topology.sets[0].crowded_edges, 4 * 5 + 4 * 4 + 4 * 3);
}

// Points within the tolerance of each other are one, however far the chain
// of them runs, across the cubes they are sorted into: against every pair
// compared (seeded clusters of points, some equal, some a little more or
// less than the tolerance apart, on rings at one x where a grid puts them).
TEST(Measure, PointsWithinTheToleranceAreOne) {
  std::mt19937 random(20261222);
  std::uniform_real_distribution<double> unit(0, 1);
  for (const double fraction : {1e-6, 1e-3, 0.02}) {
    Mesh mesh;
    std::vector<std::array<float, 3>> points;
    for (int cluster = 0; cluster < 1500; ++cluster) {
      const double c[3] = {10 * unit(random), unit(random), unit(random)};
      const int many = 1 + static_cast<int>(8 * unit(random));
      for (int k = 0; k < many; ++k) {
        // Steps of about the tolerance, half of them along a ring at one x.
        const double step = fraction * 10.05 * (0.5 + unit(random));
        const bool ring = cluster % 2 == 0;
        const double a = 2 * pi * k / many;
        points.push_back({static_cast<float>(c[0] + (ring ? 0 : step * k)), static_cast<float>(c[1] + step * std::cos(a)),
                          static_cast<float>(c[2] + step * std::sin(a))});
        if (unit(random) < 0.1) points.push_back(points.back());  // a point written twice
      }
    }
    for (const auto& p : points) mesh.xyz.insert(mesh.xyz.end(), p.begin(), p.end());
    mesh.box.add(mesh.xyz);
    double d2 = 0;
    for (std::size_t k = 0; k < 3; ++k) d2 += std::pow(static_cast<double>(mesh.box.max[k]) - mesh.box.min[k], 2);
    mesh.size = std::sqrt(d2);
    const Topology topology = connect(mesh, fraction);

    // Every pair, joined as a group stands for its least point.
    const std::size_t n = points.size();
    std::vector<std::uint32_t> same(n);
    std::iota(same.begin(), same.end(), 0u);
    const auto root = [&](std::uint32_t i) {
      while (same[i] != i) i = same[i];
      return i;
    };
    const double limit = topology.tolerance * topology.tolerance;
    for (std::uint32_t i = 0; i < n; ++i)
      for (std::uint32_t j = 0; j < i; ++j)
        if (squared_distance(mesh.point(i), mesh.point(j)) <= limit) {
          const std::uint32_t a = root(i), b = root(j);
          same[std::max(a, b)] = std::min(a, b);
        }
    std::size_t joined = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      EXPECT_EQ(topology.same[i], root(i)) << fraction << " point " << i;
      joined += root(i) != i;
    }
    EXPECT_GT(joined, n / 4) << fraction;  // the clusters do join
  }
}

// Geometry that measures to nothing still gives a report, without a number
// that is not one.
TEST(Measure, AbsurdGeometryGivesAReport) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"no object", "t\n", "cross-sections S(x): no surface to cut\r\nwave drag D/q: no area distribution\r\n"},
      {"placed beyond 32 bits", "t\n'HUGE'\n1 2 2 0 0 0 0 0 0 0 1e30 1 1 0\n1e30 0 0 2e30 0 0\n1e30 1 0 2e30 1 1\n",
       "1  1 'HUGE'  2 x 2  not placed: out of range"},
      {"a point and a line", "t\n'P'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 2 3\n'L'\n2 1 3 0 0 0 0 0 0 0 1 1 1 0\n0 0 0 1 0 0 2 0 0\n",
       "  copy 2: no surface"},
      {"all in one point", "t\n'D'\n1 2 2 0 0 0 0 0 0 0 1 1 1 0\n1 1 1 1 1 1\n1 1 1 1 1 1\n", "  copy 1: 2 collapsed lines, 1 panel of no area, no surface"},
      {"extremes", "t\n'X'\n1 2 2 0 0 0 0 0 0 0 1 1 1 0\n-3e38 -3e38 -3e38 3e38 -3e38 3e38\n-3e38 3e38 3e38 3e38 3e38 -3e38\n",
       "wetted area"},
  };
  for (const Case& c : cases) {
    const Measurement m = measured(c.text, with(11, 2.0, 3));
    for (MeasureFormat f : {MeasureFormat::Table, MeasureFormat::Csv, MeasureFormat::Json}) {
      std::string text = report(m, f);
      for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(text.find("nan"), std::string::npos) << c.what << "\n" << text;
      EXPECT_EQ(text.find("inf"), std::string::npos) << c.what << "\n" << text;
    }
    EXPECT_NE(report(m, MeasureFormat::Table).find(c.expected), std::string::npos) << c.what << "\n"
                                                                                  << report(m, MeasureFormat::Table);
  }
}

}  // namespace
}  // namespace lawgs

namespace lawgs {
namespace {

int lawgs_run(const std::vector<std::string>& args, std::string* out, std::string* err) {
  std::vector<const char*> argv{"lawgs"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  kit::StringOut o, e;
  const int status = lawgs_main(static_cast<int>(argv.size()), argv.data(), o, e);
  *out = o.text();
  *err = e.text();
  return status;
}

TEST(MeasureCommand, ReportsAndPlots) {
  test_files::Workdir scratch;
  const std::string wing = scratch.write("wing.wgs", diamond_wing()), plot = (scratch.path() / "wing-area.svg").string();
  std::string out, err;
  ASSERT_EQ(lawgs_run({"measure", wing, "--stations=9", "--json", "--plot", plot}, &out, &err), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_TRUE(out.starts_with("{\"file\":")) << out;
  // Four triangles on each of the four surface copies; on each cap, one of
  // each panel's two, the other having no area.
  EXPECT_NE(out.find("\"total\":{\"triangles\":20,\"wetted_area\":"), std::string::npos) << out;
  std::ifstream in(plot, std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  // The largest section, at mid-chord: the span 2 b times the thickness t.
  EXPECT_NE(svg.find(">largest S 3 at x 1<"), std::string::npos) << svg;
  // A path for each of the six copies in the side view, then the curve, each
  // beginning with a move.
  std::size_t paths = 0;
  for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
    ++paths;
    EXPECT_EQ(svg.substr(svg.find(" d=\"", at) + 4, 1), "M") << svg.substr(at, 200);
  }
  EXPECT_EQ(paths, 7u);

  // A file that does not read to its end writes nothing, and leaves no plot.
  const std::string bad = scratch.write("bad.wgs", "t\n'W'\n1 2 2 0 0 0 0 0 0 0 1 1 1 0\n0 0 0 1 0 0 0 1 0 1 1 0\n"
                                                   "'X'\n1 2 2 0 0 0 0 0 0 0 1 1 1 0\n0 0 0\n"),
                    bad_plot = (scratch.path() / "bad.svg").string();
  EXPECT_EQ(lawgs_run({"measure", bad, "--plot=" + bad_plot}, &out, &err), 1);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(err.starts_with(bad + ":")) << err;
  EXPECT_FALSE(std::filesystem::exists(bad_plot));
}

TEST(MeasureCommand, RefusesOptionsThatMakeNoSense) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"measure", "a.wgs", "-o", "b"}, "measure takes no --output; it is for svg, html and export"},
      {{"svg", "a.wgs", "--mach=2"}, "svg takes no --mach; it is for measure"},
      {{"measure", "a.wgs", "--mach=1"}, "--mach needs a Mach number above 1, not '1'"},
      {{"measure", "a.wgs", "--mach", "2x"}, "--mach needs a Mach number above 1, not '2x'"},
      {{"measure", "a.wgs", "--stations=2"}, "--stations needs a whole number from 3 to 100000, not '2'"},
      {{"measure", "a.wgs", "--rolls=1.5"}, "--rolls needs a whole number from 1 to 3600, not '1.5'"},
      {{"measure", "a.wgs", "--tolerance=1"}, "--tolerance needs a fraction of the size, at least 0 and below 1, not '1'"},
      {{"measure", "a.wgs", "--csv", "--json"}, "choose one of --csv and --json"},
      {{"measure", "a.wgs", "--plot=a.wgs"}, "the plot would replace the input a.wgs"},
      {{"measure", "a.wgs", "b.wgs"}, "measure takes one FILE"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(lawgs_run(c.args, &out, &err), 2) << c.error;
    EXPECT_EQ(err, "lawgs: " + std::string(c.error) + "\r\nTry 'lawgs --help' for more information.\r\n");
  }
  const Options o = parse_command_line(7, std::array<const char*, 7>{"lawgs", "measure", "--mach=1.5", "--rolls", "4",
                                                                     "--tolerance=0", "f.wgs"}
                                              .data());
  ASSERT_NE(o.command, nullptr);
  EXPECT_EQ(o.command->word, "measure");
  EXPECT_EQ(o.measure.mach, 1.5);
  EXPECT_EQ(o.measure.rolls, 4);
  EXPECT_EQ(o.measure.tolerance, 0);
  EXPECT_EQ(o.measure.stations, 101);
}

}  // namespace
}  // namespace lawgs

namespace lawgs {
namespace {

// The half at y >= 0 of the pod's grid of four meridians: its lines from +z
// over +y to -z.
Grid half_of(const Grid& whole) {
  Grid half = whole;
  half.lines = {whole.lines[3], whole.lines[4], whole.lines[1]};
  return half;
}

// The half of the pod at y >= 0, as a wave-drag deck gives a body: open only
// in the plane y = 0, it measures with its mirror image, the volume and the
// sections of the whole pod.
TEST(Measure, HalfBodyMeasuresWithItsMirrorImage) {
  const Grid half = half_of(shapes::body_of_revolution(pod_x, pod_r, 4));
  const Measurement m = measured(lawgs_text({half}), with(9));
  ASSERT_EQ(m.topology.sets.size(), 1u);
  const SurfaceSet& set = m.topology.sets[0];
  EXPECT_FALSE(set.closed);
  EXPECT_TRUE(set.half);
  EXPECT_EQ(set.open_edges, 10);  // the two bounding meridians, five edges each
  EXPECT_NEAR(set.volume, shapes::faceted_volume(4, pod_x, pod_r), 1e-12);
  EXPECT_EQ(faces_of(m), "o");
  EXPECT_NEAR(m.sections.area[4], 2 * 1.0 * 1.0, 1e-12);  // x = 2: the square of radius 1
  EXPECT_EQ(m.sections.open_ends[4], 0);
  EXPECT_NE(report(m, MeasureFormat::Table)
                .find("open: 10 edges, all in the plane y = 0: a half, with its mirror image a volume of 4.3125"),
            std::string::npos)
      << report(m, MeasureFormat::Table);
}

// The oblique planes cut a half and its image at different places, unless
// they stand square to y = 0: the image's cut is that of the plane mirrored
// in y = 0. The half measures as the whole does, with an even or an odd
// number of roll angles.
TEST(Measure, HalfBodyCutObliquelyAsTheWholeIs) {
  const Grid whole = shapes::body_of_revolution(pod_x, pod_r, 4);
  const Grid half = half_of(whole);
  for (int rolls : {4, 3}) {
    const Measurement w = measured(lawgs_text({whole}), with(21, 2.0, rolls));
    const Measurement h = measured(lawgs_text({half}), with(21, 2.0, rolls));
    ASSERT_EQ(h.oblique.size(), w.oblique.size());
    for (std::size_t j = 0; j < w.oblique.size(); ++j) {
      EXPECT_NEAR(h.oblique[j].drag.d_over_q, w.oblique[j].drag.d_over_q, 1e-9 * w.oblique[j].drag.d_over_q) << rolls << " " << j;
      for (std::size_t i = 0; i < w.oblique[j].sections.area.size(); ++i)
        EXPECT_NEAR(h.oblique[j].sections.area[i], w.oblique[j].sections.area[i], 1e-12) << rolls << " " << j << " " << i;
    }
    EXPECT_GT(w.oblique_drag, 0);
  }
}

}  // namespace
}  // namespace lawgs
