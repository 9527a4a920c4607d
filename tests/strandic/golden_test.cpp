// Whole conversions against expected files: each kind of network, the record
// scan, and the bundled example. Each golden/NAME.wgs is what
// golden/reference.py, an independent derivation from the written rules (see
// its header), writes for golden/NAME.inp, and a test re-runs it; the points
// and quadrilateral values are also exact by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/strandic/a502_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

const std::string golden = std::string(SOURCE_DIR) + "/tests/strandic/golden/";

int records_in(const std::string& deck) {
  int n = 0;
  for (char c : deck) n += c == '\n';
  return n;
}

void expect_conversion(const std::string& deck_path, const std::string& expected_path) {
  const std::string name = deck_path.substr(deck_path.rfind('/') + 1);
  const std::string deck = read_file(deck_path);
  strandic_tests::A502Run a = strandic_tests::convert(name, deck);
  EXPECT_EQ(a.run.status, 0) << name << a.run.err;
  EXPECT_EQ(a.run.err, "") << name;
  EXPECT_EQ(a.console, strandic_tests::console_of_a_conversion(name, records_in(deck))) << name;
  EXPECT_TRUE(strandic_tests::is_stamp(a.stamp)) << name << ": \"" << a.stamp << '"';
  EXPECT_EQ(a.wgs, read_file(expected_path)) << name;
}

TEST(Golden, PointNetworksAndTheRecordScan) {
  // Lower, mixed and longer keywords; a blank before the dollar sign, no
  // dollar sign and a label are no keywords; other groups' numbers are
  // skipped; two groups of a kind in a row; odd rows, empty rows, no rows, a
  // negative row count, a short card, a name not left-aligned; a comma ends
  // a field of a row record; -0.00001 and -0. keep their sign; a value too
  // wide is asterisks; 0.03125 and 0.46875 round to even.
  expect_conversion(golden + "points.inp", golden + "points.wgs");
}

TEST(Golden, CircularSections) {
  // Angles 0, 90, 180, 270, 45 and -90 degrees; the name in columns 51-60 of
  // the header card; offsets; an empty angle list; an empty station list.
  expect_conversion(golden + "circular.inp", golden + "circular.wgs");
}

TEST(Golden, QuadrilateralNetworks) {
  // The unit square; parameters outside 0 to 1; no point parameters; no row
  // parameters.
  expect_conversion(golden + "quadrilateral.inp", golden + "quadrilateral.wgs");
}

TEST(Golden, EllipticSections) {
  // Three stations on two records; a half-width too wide for its field; an
  // ellipse that is a circle, off the axis; no stations.
  expect_conversion(golden + "elliptic.inp", golden + "elliptic.wgs");
}

TEST(Golden, TheExampleWithAllFourKinds) {
  expect_conversion(golden + "four-kinds.inp", golden + "four-kinds.wgs");
}

TEST(Golden, TheReferenceDerivesEveryGoldenFile) {
  std::vector<fs::path> decks;
  for (const auto& entry : fs::directory_iterator(golden))
    if (entry.path().extension() == ".inp") decks.push_back(entry.path());
  std::sort(decks.begin(), decks.end());
  ASSERT_GE(decks.size(), 5u);
  for (const fs::path& deck : decks) {
    testing_support::Workdir dir;
    const std::string command = "'" PYTHON_PATH "' '" + golden + "reference.py' '" + deck.string() + "' > '" +
                                (dir.path() / "derived.wgs").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(dir.read("derived.wgs"), read_file(fs::path(deck).replace_extension(".wgs"))) << deck.filename();
  }
}

}  // namespace
