#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/lawgs.h"
#include "kit/run.h"
#include "strandic/strandicprocedures.h"
#include "tests/support/random_deck.h"
#include "tests/support/strandic_deck.h"

namespace strandic {
namespace {

// The last point line a conversion wrote.
std::string last_line(const std::string& output) { return output.substr(output.rfind("\r\n", output.size() - 3) + 2); }

TEST(Quadrilateral, EachParameterPairPicksItsCorner) {
  // (s, t) = (1, 1) gives P1, (0, 1) P2, (0, 0) P3, (1, 0) P4.
  const std::string deck =
      "1.\n\n"
      "1.        2.        3.        4.        5.        6.\n"
      "7.        8.        9.        10.       11.       12.\n"
      "2.\n1.        0.\n2.\n1.        0.\n";
  Conversion r = run_in_memory(deck, quadtonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(r.output,
            "'          '\r\n  1  2  2   0    0 0 0   0 0 0   1 1 1   1\r\n"
            "       1.0000       2.0000       3.0000       4.0000       5.0000       6.0000\r\n"
            "      10.0000      11.0000      12.0000       7.0000       8.0000       9.0000\r\n");
}

TEST(Quadrilateral, PointsAreFormedInDoubleAndRoundedOnce) {
  // t = 0.1 from P1 = 0 to P4 = 1142: (1 - t) * 1142 is 1027.7999983 in
  // double, whose nearest float is 1027.800048828125; in float arithmetic
  // 1 - t rounds first and the point lands on 1027.7999267578125.
  const std::string deck =
      "1.\n\n"
      "0.        0.        0.        0.        0.        0.\n"
      "0.        0.        0.        1142.     0.        0.\n"
      "1.\n1.\n1.\n0.1\n";
  Conversion r = run_in_memory(deck, quadtonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(last_line(r.output), "    1027.8000       0.0000       0.0000\r\n");
}

TEST(Quadrilateral, EachEndOfARowIsRoundedToAFloatBeforeThePointsBetween) {
  // t = 368369.92 (the float 368369.90625): the row's end A has y =
  // t * 5.7 + (1 - t) * -0.00224, which rounds to the float 2100533.5, and
  // B has y = (1 - t) * 2.785 = -1025907.4375; at s = 4.71 the point's y is
  // then 13699629 (in double from those floats, rounded once; x and z
  // overflow their columns). Taken from the
  // ends' double values before their rounding, it would land a float above.
  const std::string deck =
      "1.\n\n"
      "-0.00799  5.7       -0.1      -1.610    0.        50.523\n"
      "-54357.   2.785     0.0169    437.657   -2.240e-3 -1.885e-4\n"
      "1.\n4.71\n1.\n368369.920\n";
  Conversion r = run_in_memory(deck, quadtonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(last_line(r.output), "*************13699629.0000*************\r\n");
}

// Random groups of patches: rows of no point up to the longest a list holds,
// patches of no row up to many. The expected text is the scalar formula,
// each end of a row a float before the points between, written by the field
// writer. Both ways of forming the points give it, and raise the same
// floating-point flags.
class RandomPatches : public RandomGroup {
 public:
  using RandomGroup::RandomGroup;

  void group(int networks) {
    start(networks);
    for (int k = 0; k < networks; ++k) patch(networks);
  }

 private:
  struct Point {
    float x, y, z;
  };

  int count() {
    switch (deck.pick(20)) {
      case 0: return 0;
      case 1: return 300;
      case 2: return deck.pick(300);
      default: return deck.pick(7);
    }
  }

  void patch(int networks) {
    const std::vector<float> c = deck.list(12, RandomDeck::Kind::Magnitude);
    const std::array<Point, 4> p = {Point{c[0], c[1], c[2]}, {c[3], c[4], c[5]}, {c[6], c[7], c[8]}, {c[9], c[10], c[11]}};
    const int ns = count();
    deck.count(ns);
    const std::vector<float> s = deck.list(ns, RandomDeck::Kind::Parameter);
    // Many rows only of a few points: the test stays quick.
    const int nt = ns <= 6 ? count() : count() % 40;
    deck.count(nt);
    const std::vector<float> t = deck.list(nt, RandomDeck::Kind::Parameter);
    object(networks, nt, ns);
    const auto blend = [](float w, float a, float b) {
      const double wd = w;
      return rounded(wd * a + (1.0 - wd) * b);
    };
    for (const float tj : t) {
      const Point a = {blend(tj, p[0].x, p[3].x), blend(tj, p[0].y, p[3].y), blend(tj, p[0].z, p[3].z)};
      const Point b = {blend(tj, p[1].x, p[2].x), blend(tj, p[1].y, p[2].y), blend(tj, p[1].z, p[2].z)};
      std::vector<float> row;
      for (const float si : s) row.insert(row.end(), {blend(si, a.x, b.x), blend(si, a.y, b.y), blend(si, a.z, b.z)});
      line(row, kit::lawgs::strandic_points);
    }
  }
};

TEST(Quadrilateral, RandomPatchesGiveTheScalarFormulaBothWays) {
  RandomPatches patches(1957);
  std::size_t written = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    patches.group(1 + trial % 4);
    ASSERT_TRUE(same_both_ways(patches.deck.text, patches.expected, quadtonets, quadtonets_narrow)) << trial;
    written += patches.expected.size();
  }
  EXPECT_GT(written, std::size_t{30'000'000});
}

// The corners and the point parameters are widened for the rows: where there
// is none, a denormal among them raises no flag (reading it raises only
// underflow).
TEST(Quadrilateral, APatchOfNoRowsWidensNothing) {
  const std::string no_rows =
      "1.\n\n"
      "1e-40     0.        0.        0.        0.        0.\n"
      "0.        0.        0.        0.        0.        0.\n"
      "2.\n1e-40     1.\n0.\n\n";
  const std::string one_row = no_rows.substr(0, no_rows.size() - 4) + "1.\n0.5\n";
  for (const auto convert : {quadtonets, quadtonets_narrow}) {
    kit::clear_exceptions();
    EXPECT_EQ(run_in_memory(no_rows, convert).end, Conversion::End::Completed);
    EXPECT_EQ(kit::signalling_exceptions(), " IEEE_UNDERFLOW_FLAG");
    kit::clear_exceptions();
    EXPECT_EQ(run_in_memory(one_row, convert).end, Conversion::End::Completed);
    EXPECT_EQ(kit::signalling_exceptions(), " IEEE_UNDERFLOW_FLAG IEEE_DENORMAL");
  }
  kit::clear_exceptions();
}

// Each row's ends are formed even where the row has no point to read them:
// t = Inf makes t P1 + (1 - t) P4 = Inf - Inf, which raises the invalid flag.
TEST(Quadrilateral, ARowOfNoPointsStillFormsItsEnds) {
  const std::string deck =
      "1.\n\n"
      "1.        1.        1.        1.        1.        1.\n"
      "1.        1.        1.        1.        1.        1.\n"
      "0.\n\n1.\nInf\n";
  for (const auto convert : {quadtonets, quadtonets_narrow}) {
    kit::clear_exceptions();
    const Conversion r = run_in_memory(deck, convert);
    EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
    EXPECT_EQ(r.output, "'          '\r\n  1  1  0   0    0 0 0   0 0 0   1 1 1   1\r\n\r\n");
    EXPECT_EQ(kit::signalling_exceptions(), " IEEE_INVALID_FLAG");
  }
  kit::clear_exceptions();
}

}  // namespace
}  // namespace strandic
