#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kit/fields.h"
#include "kit/run.h"
#include "strandic/strandicprocedures.h"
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

// Random groups of patches: corners of magnitudes from 1e-8 to 1e9,
// parameters mostly within 0 to 1 but also far outside, now and then a
// denormal, a value beyond the float range, an infinity or a NaN; rows of no
// point up to the longest a list holds, patches of no row up to many. The
// expected text is the scalar formula, each end of a row a float before the
// points between, written by the field writer. Both ways of forming the
// points give it, and raise the same floating-point flags.
class RandomPatches {
 public:
  explicit RandomPatches(unsigned seed) : random_(seed) {}

  // A group of `networks` patches; the expected output beside it.
  void group(int networks) {
    deck_ = field(static_cast<float>(networks)) + "\n\n";
    expected_.clear();
    for (int k = 0; k < networks; ++k) patch(networks);
  }
  const std::string& deck() const { return deck_; }
  const std::string& expected() const { return expected_; }

 private:
  struct Point {
    float x, y, z;
  };

  // The field's text in 10 columns, and the float it holds.
  std::string field(float wanted) {
    char text[32];
    std::snprintf(text, sizeof text, "%-10.3e", static_cast<double>(wanted));
    std::string f(text);
    if (f.size() > 10) {
      std::snprintf(text, sizeof text, "%-10.2e", static_cast<double>(wanted));
      f = text;
    }
    return f.substr(0, 10);
  }
  float value_of(const std::string& f) { return kit::parse_real(f).value; }

  float any_value(bool parameter) {
    const auto pick = [&](int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); };
    const double sign = pick(2) == 0 ? 1.0 : -1.0;
    switch (pick(40)) {
      case 0: return 1e-40f;
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return -3e38f;
      case 3: return 0.0f;
      case 4: return -0.0f;
      default: break;
    }
    if (parameter && pick(4) != 0) return static_cast<float>(std::uniform_real_distribution<double>(-0.5, 1.5)(random_));
    return static_cast<float>(sign * std::pow(10.0, std::uniform_real_distribution<double>(-8.0, 9.0)(random_)));
  }

  // A list of `count` values, six fields a record; one record where there
  // is none. The values as the deck holds them.
  std::vector<float> list(int count, bool parameter) {
    std::vector<float> values;
    std::string record;
    for (int i = 0; i < count; ++i) {
      std::string f = field(any_value(parameter));
      if (random_() % 200 == 0) f = "nan       ";
      values.push_back(value_of(f));
      record += f;
      if (i % 6 == 5 || i + 1 == count) deck_ += record + "\n", record.clear();
    }
    if (count <= 0) deck_ += "\n";
    return values;
  }

  int count() {
    switch (random_() % 20) {
      case 0: return 0;
      case 1: return 300;
      case 2: return static_cast<int>(random_() % 300);
      default: return static_cast<int>(random_() % 7);
    }
  }

  void patch(int networks) {
    const std::vector<float> c = list(12, false);
    const std::array<Point, 4> p = {Point{c[0], c[1], c[2]}, {c[3], c[4], c[5]}, {c[6], c[7], c[8]}, {c[9], c[10], c[11]}};
    const int ns = count();
    deck_ += field(static_cast<float>(ns)) + "\n";
    const std::vector<float> s = list(ns, true);
    const int nt = count() % 40;
    deck_ += field(static_cast<float>(nt)) + "\n";
    const std::vector<float> t = list(nt, true);
    char header[64];
    std::snprintf(header, sizeof header, "%3d%3d%3d   0    0 0 0   0 0 0   1 1 1   1\r\n", networks, nt, ns);
    expected_ += std::string("'          '\r\n") + header;
    const auto blend = [](float w, float a, float b) {
      const double wd = w;
      return static_cast<float>(wd * a + (1.0 - wd) * b);
    };
    for (const float tj : t) {
      const Point a = {blend(tj, p[0].x, p[3].x), blend(tj, p[0].y, p[3].y), blend(tj, p[0].z, p[3].z)};
      const Point b = {blend(tj, p[1].x, p[2].x), blend(tj, p[1].y, p[2].y), blend(tj, p[1].z, p[2].z)};
      for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && i % 2 == 0) expected_ += "\r\n";
        for (const float v : {blend(s[i], a.x, b.x), blend(s[i], a.y, b.y), blend(s[i], a.z, b.z)})
          kit::put_fixed(expected_, v, 13, 4);
      }
      expected_ += "\r\n";
    }
  }

  std::mt19937 random_;
  std::string deck_, expected_;
};

TEST(Quadrilateral, RandomPatchesGiveTheScalarFormulaBothWays) {
  RandomPatches patches(1957);
  std::size_t written = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    patches.group(1 + trial % 4);
    std::string flags[2];
    int way = 0;
    for (const auto convert : {quadtonets, quadtonets_narrow}) {
      kit::clear_exceptions();
      Conversion r = run_in_memory(patches.deck(), convert);
      flags[way++] = kit::signalling_exceptions();
      ASSERT_EQ(r.end, Conversion::End::Completed) << trial << r.fault.where;
      ASSERT_EQ(r.output, patches.expected()) << "trial " << trial << " way " << way;
    }
    ASSERT_EQ(flags[0], flags[1]) << trial;
    written += patches.expected().size();
  }
  kit::clear_exceptions();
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

}  // namespace
}  // namespace strandic
