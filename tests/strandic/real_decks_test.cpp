// The public A502 decks under real-inputs/a502 (see PROVENANCE.md there) all
// convert. Their objects were read off the decks by hand: the keyword
// records, count cards and network cards named in the comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/strandic/a502_run.h"

namespace {

// Beside the project, as the team keeps them (they are not ours to ship).
const std::filesystem::path decks = std::filesystem::path(SOURCE_DIR) / ".." / "shared" / "real-inputs" / "a502";
const std::string tail = "   0    0 0 0   0 0 0   1 1 1   1";

struct Object {
  std::string name;    // 10 characters
  std::string counts;  // the header's three int(3) fields
};

struct Deck {
  const char* file;
  int records;
  std::vector<Object> objects;
  int points;
};

// The objects of a502.wgs: walks its name and header lines, skipping the
// point lines each header announces (two points a line, one point per object
// line when empty).
std::vector<Object> objects_of(const std::vector<std::string>& lines, int& points, bool& well_formed) {
  std::vector<Object> objects;
  points = 0;
  well_formed = true;
  std::size_t at = 1;
  while (at + 1 < lines.size()) {
    const std::string& name = lines[at];
    const std::string& header = lines[at + 1];
    if (name.size() != 12 || header.size() != 9 + tail.size() || header.substr(9) != tail) break;
    const int rows = std::stoi(header.substr(3, 3));
    const int per_row = std::stoi(header.substr(6, 3));
    objects.push_back({name.substr(1, 10), header.substr(0, 9)});
    points += rows * per_row;
    at += 2 + static_cast<std::size_t>(rows * (per_row == 0 ? 1 : (per_row + 1) / 2));
  }
  if (at != lines.size()) well_formed = false;
  return objects;
}

TEST(RealDecks, EveryOneConverts) {
  const std::string blank(10, ' ');
  const Deck cases[] = {
      // Four $circular groups, names blank beyond column 50 of their header
      // cards; the second holds two networks (n = 20 and 3), m = 5 always.
      {"panair-sample_nac6.inp",
       179,
       {{blank, "  1  5  4"}, {blank, "  2  5 20"}, {blank, "  2  5  3"}, {blank, "  1  5  6"}, {blank, "  1  5  4"}},
       185},
      // Two $points groups of one 4 x 4 network each.
      {"panair-sample_ppbc.inp", 61, {{"kt5       ", "  1  4  4"}, {"kt21      ", "  1  4  4"}}, 32},
      // Records 67 and 250 (51 x 7 each, one group), 438 (11 x 11), 510 (41 x 11).
      {"panair-sample_btac.inp",
       785,
       {{"ab1       ", "  2  7 51"},
        {"ab2       ", "  2  7 51"},
        {"akl       ", "  1 11 11"},
        {"a2        ", "  1 11 41"}},
       1286},
      // Records 38, 163, 288 and 314.
      {"panair-sample_ellip.inp",
       487,
       {{"wingup    ", "  1 11 21"},
        {"winglo    ", "  1 11 21"},
        {"wingtip   ", "  1  2 21"},
        {"wake      ", "  1 11 11"}},
       625},
      // Records 31, 535 and 604.
      {"pypanair_tutorial1_a502.in",
       625,
       {{"wing      ", "  1 20 49"}, {"wingtip   ", "  1  5 25"}, {"wingwake  ", "  1 20  2"}},
       1145},
      // Eleven $POINTS groups of one network each, counts without a point.
      {"pynastran_M100.inp",
       1065,
       {{"pat1      ", "  1 16 49"},
        {"pat2      ", "  1  2 25"},
        {"pat3      ", "  1  9 23"},
        {"pat4      ", "  1  9 27"},
        {"pat5      ", "  1  9 20"},
        {"pat6      ", "  1  9 20"},
        {"pat7      ", "  1  2  9"},
        {"pat8      ", "  1  2  9"},
        {"pat9      ", "  1  9  9"},
        {"pat10     ", "  1  9  9"},
        {"pat11     ", "  1  2 10"}},
       1862},
      // Names right-aligned on cards of 79 columns: "     net1 ".
      {"pynastran_naca0012_ar9.inp",
       1606,
       {{"     net1 ", "  1 26 41"},
        {"     net2 ", "  1 26 41"},
        {"     net3 ", "  1 21 21"},
        {"     net4 ", "  1 21 21"}},
       3014},
      // One group of two networks (11 x 3, 7 x 3); the names stand on the
      // label records, so the cards give blank ones.
      {"panairwrapper_inputfile.REF", 91, {{blank, "  2  3 11"}, {blank, "  2  3  7"}}, 54},
  };
  for (const Deck& d : cases) {
    const std::filesystem::path path = decks / d.file;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "the real decks are not at " << decks;
    strandic_tests::A502Run a = strandic_tests::convert(d.file, testing_support::read_file(path));
    EXPECT_EQ(a.run.status, 0) << d.file << a.run.err;
    EXPECT_EQ(a.run.err, "") << d.file;
    EXPECT_EQ(a.console, strandic_tests::console_of_a_conversion(d.file, d.records)) << d.file;
    const std::vector<std::string> lines = testing_support::crlf_lines(a.wgs);
    ASSERT_FALSE(lines.empty()) << d.file;
    EXPECT_EQ(lines[0], std::string(" Conversion of file ") + d.file + " to WGS     ###############");
    int points = 0;
    bool well_formed = false;
    const std::vector<Object> objects = objects_of(lines, points, well_formed);
    EXPECT_TRUE(well_formed) << d.file;
    ASSERT_EQ(objects.size(), d.objects.size()) << d.file;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i].name, d.objects[i].name) << d.file << " object " << i + 1;
      EXPECT_EQ(objects[i].counts, d.objects[i].counts) << d.file << " object " << i + 1;
    }
    EXPECT_EQ(points, d.points) << d.file;
  }
}

}  // namespace
