// Whole conversions against files written by an independent Fortran
// reference (golden/reference.f90): the console, "ond.wgs" and "corvel.dbg",
// byte for byte, for a deck of each component kind and for the examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf_lines;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::Workdir;

const fs::path golden_dir = fs::path(SOURCE_DIR) / "tests" / "corvel" / "golden";
const fs::path examples_dir = fs::path(SOURCE_DIR) / "examples" / "corvel";

std::vector<fs::path> decks_in(const fs::path& dir) {
  std::vector<fs::path> decks;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".inp") decks.push_back(entry.path());
  std::sort(decks.begin(), decks.end());
  return decks;
}

struct Conversion {
  std::string console, wgs, dbg, err;
};

// Runs `program` on a copy of `deck`, named as the deck is.
Conversion convert(const std::string& program, const fs::path& deck, const std::string& line_end) {
  Workdir dir;
  const std::string name = deck.filename().string();
  dir.write(name, read_file(deck));
  auto run = run_program(dir, program, {name});
  EXPECT_EQ(run.status, 0) << run.err;
  auto with_crlf = [&](std::string text) {
    if (line_end == "\r\n") return text;
    std::string out;
    for (char c : text) {
      if (c == '\n') out += "\r\n";
      else out += c;
    }
    return out;
  };
  return {with_crlf(run.out), with_crlf(dir.read("ond.wgs")), with_crlf(dir.read("corvel.dbg")), run.err};
}

Conversion corvel(const fs::path& deck) { return convert(CORVEL_PATH, deck, "\r\n"); }
Conversion reference(const fs::path& deck) { return convert(CORVEL_REFERENCE_PATH, deck, "\n"); }

// Standard error is empty unless NAME.err says otherwise: the note on the
// floating-point exceptions of a normal end, which the reference does not write.
Conversion golden(const fs::path& deck) {
  auto file = [&](const char* extension) { return read_file(fs::path(deck).replace_extension(extension)); };
  const bool noted = fs::exists(fs::path(deck).replace_extension(".err"));
  return {file(".out"), file(".wgs"), file(".dbg"), noted ? file(".err") : ""};
}

// Line by line, so that a difference shows where it is.
void expect_same(const std::string& actual, const std::string& expected, const std::string& what) {
  if (actual == expected) return;
  auto a = crlf_lines(actual), e = crlf_lines(expected);
  for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "<none>", right = i < e.size() ? e[i] : "<none>";
    if (left != right) {
      ADD_FAILURE() << what << ", line " << i + 1 << ":\n  got      \"" << left << "\"\n  expected \"" << right << "\"";
      return;
    }
  }
  ADD_FAILURE() << what << ": the same lines, yet other bytes";
}

void expect_same(const Conversion& actual, const Conversion& expected, const std::string& deck) {
  expect_same(actual.console, expected.console, deck + ", console");
  expect_same(actual.wgs, expected.wgs, deck + ", ond.wgs");
  expect_same(actual.dbg, expected.dbg, deck + ", corvel.dbg");
}

TEST(CorvelGolden, EachComponentKindAndTheListing) {
  const auto decks = decks_in(golden_dir);
  ASSERT_GE(decks.size(), 7u);
  for (const fs::path& deck : decks) {
    const Conversion run = corvel(deck), expected = golden(deck);
    expect_same(run, expected, deck.filename().string());
    EXPECT_EQ(run.err, expected.err) << deck.filename();
  }
}

TEST(CorvelGolden, TheGoldenFilesAreWhatTheFortranReferenceWrites) {
  for (const fs::path& deck : decks_in(golden_dir)) expect_same(reference(deck), golden(deck), deck.filename().string());
}

TEST(CorvelExamples, ConvertAsTheFortranReferenceDoes) {
  const auto decks = decks_in(examples_dir);
  ASSERT_GE(decks.size(), 4u);
  for (const fs::path& deck : decks) {
    const Conversion run = corvel(deck);
    expect_same(run, reference(deck), deck.filename().string());
    EXPECT_EQ(run.err, "") << deck.filename();
  }
}

// The worked values, read off the golden files so that a reader sees them.
TEST(CorvelGolden, HoldTheWorkedValues) {
  auto wgs = crlf_lines(read_file(golden_dir / "wing.wgs"));
  ASSERT_GT(wgs.size(), 8u);
  // Section 1 at 25 % of chord: x 2 + 25 x 0.04, upper z 0.5 + 3 x 0.04 + 0.1.
  EXPECT_EQ(wgs[8], "   3.00000000       0.00000000      0.720000029    ");
  // 1 + 2 x (2 + 3 x 11) lines.
  EXPECT_EQ(wgs.size(), 71u);
  auto dbg = crlf_lines(read_file(golden_dir / "fins-and-canards-own-cards.dbg"));
  // Fin 2, station 2, chord 2 at both ends, half-thickness 5: root y -0.1
  // and 0.1, tip y 0.4 and 0.6.
  ASSERT_GT(dbg.size(), 21u);
  EXPECT_EQ(dbg[21], "  2   8.6000  -0.1000   0.1000   1.0000     9.1000   0.4000   0.6000   1.8000");
  auto pods = crlf_lines(read_file(golden_dir / "circular-fuselage-and-pods.out"));
  // One pod on the plane of symmetry, one off it, 10 stations: 6 x 9 x 3.
  EXPECT_NE(std::find(pods.begin(), pods.end(), "         162  pod panels"), pods.end());
}

}  // namespace
