#include "strandic/sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/run.h"
#include "strandic/strandicprocedures.h"
#include "tests/support/random_deck.h"
#include "tests/support/strandic_deck.h"

namespace strandic {
namespace {

const std::string header_1_1 = "  2  1  1   0    0 0 0   0 0 0   1 1 1   1\r\n";

TEST(Sections, CentresOffTheAxisLastOnlyForTheirNetwork) {
  // The first network's offset must not carry over to the second, whose flag is zero.
  const std::string deck =
      "2.\n\n"
      "1.\n1.\n0.        2.\n7.\n1.\n0.\n"
      "0.\n1.\n0.        2.\n1.\n0.\n";
  Conversion r = run_in_memory(deck, circtonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(r.output, "'          '\r\n" + header_1_1 + "       0.0000       2.0000       7.0000\r\n" +
                          "'          '\r\n" + header_1_1 + "       0.0000       2.0000       0.0000\r\n");
}

TEST(Sections, AFlagThatIsNotANumberIsNotZero) {
  // NaN reads the offsets; a negative zero does not.
  Conversion r = run_in_memory("1.\n\nNaN\n1.\n0.        1.        1.\n-5.\n1.\n0.\n", elltonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(r.output,
            "'          '\r\n  1  1  1   0    0 0 0   0 0 0   1 1 1   1\r\n"
            "    0.000000    1.000000   -5.000000\r\n");
  r = run_in_memory("1.\n\n-0.\n1.\n0.        1.        1.\n1.\n0.\n", elltonets);
  EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
  EXPECT_EQ(r.output,
            "'          '\r\n  1  1  1   0    0 0 0   0 0 0   1 1 1   1\r\n"
            "    0.000000    1.000000    0.000000\r\n");
}

TEST(Sections, ACircleAndAnEllipseOfEqualSemiAxesGiveTheSamePoints) {
  Conversion circle = run_in_memory("1.\n\n0.\n1.\n3.        2.5\n1.\n30.\n", circtonets);
  Conversion ellipse = run_in_memory("1.\n\n0.\n1.\n3.        2.5       2.5\n1.\n30.\n", elltonets);
  // 2.5 cos 30 and 2.5 sin 30, to four and to six decimals: the float
  // cosine times 2.5 is 2.16506338, below the exact 2.16506351.
  EXPECT_EQ(circle.output.substr(circle.output.rfind("\r\n", circle.output.size() - 3) + 2),
            "       3.0000       2.1651       1.2500\r\n");
  EXPECT_EQ(ellipse.output.substr(ellipse.output.rfind("\r\n", ellipse.output.size() - 3) + 2),
            "    3.000000    2.165063    1.250000\r\n");
}

TEST(Sections, AMeridianOfNoPointsStillFormsItsSineAndCosine) {
  // The sine of an infinite angle is an invalid operation, reported at the
  // run's end whether or not a station takes the value.
  for (const char* stations : {"0.\n\n", "1.\n0.        1.\n"}) {
    kit::clear_exceptions();
    Conversion r = run_in_memory(std::string("1.\n\n0.\n") + stations + "1.\nInf\n", circtonets);
    EXPECT_EQ(r.end, Conversion::End::Completed) << r.fault.where;
    EXPECT_NE(kit::signalling_exceptions().find(" IEEE_INVALID_FLAG"), std::string::npos) << stations;
  }
  kit::clear_exceptions();
}

// Random groups of sections, circular or elliptic: up to the most stations a
// list holds, and meridians of any angle. The expected text is the scalar
// formula written by the field writer; both ways of forming the points give
// it, and raise the same floating-point flags.
class RandomSections : public RandomGroup {
 public:
  using RandomGroup::RandomGroup;

  void group(const SectionKind& kind, int networks) {
    start(networks);
    for (int k = 0; k < networks; ++k) network(kind, networks);
  }

 private:
  void network(const SectionKind& kind, int networks) {
    const char* const flags[] = {"0.", "1.", "nan", "-0."};
    const std::string flag = flags[deck.pick(4)];
    deck.text += flag + "\n";
    const int n = deck.pick(10) == 0 ? 300 - deck.pick(3) : deck.pick(12);
    deck.count(n);
    const auto per = static_cast<std::size_t>(kind.values_per_station);
    const std::vector<float> stations = deck.list(n * kind.values_per_station, RandomDeck::Kind::Magnitude);
    std::vector<float> heights(static_cast<std::size_t>(n), 0.0f);
    if (flag == "1." || flag == "nan") heights = deck.list(n, RandomDeck::Kind::Magnitude);
    const int m = deck.pick(6);
    deck.count(m);
    const std::vector<float> angles = deck.list(m, RandomDeck::Kind::Angle);
    object(networks, m, n);
    for (const float theta : angles) {
      const float ang = rounded(static_cast<double>(theta) * 3.14159274f / 180.0f);
      const float sn = rounded(std::sin(static_cast<double>(ang)));
      const float cs = rounded(std::cos(static_cast<double>(ang)));
      std::vector<float> meridian;
      for (std::size_t i = 0; i < heights.size(); ++i) {
        const float x = stations[per * i], a = stations[per * i + 1], b = stations[per * i + per - 1];
        meridian.insert(meridian.end(), {x, rounded(static_cast<double>(a) * cs),
                                         rounded(static_cast<double>(heights[i]) + static_cast<double>(b) * sn)});
      }
      line(meridian, *kind.points);
    }
  }
};

TEST(Sections, RandomSectionsGiveTheScalarFormulaBothWays) {
  RandomSections sections(1958);
  std::size_t written = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    const SectionKind& kind = trial % 2 == 0 ? circular_sections : elliptic_sections;
    sections.group(kind, 1 + trial % 3);
    const auto way = [&](bool narrow) {
      return [&kind, narrow](kit::RecordReader& scratch, kit::OutStream& output) {
        sectionstonets(scratch, output, kind, narrow);
      };
    };
    ASSERT_TRUE(same_both_ways(sections.deck.text, sections.expected, way(false), way(true))) << trial;
    written += sections.expected.size();
  }
  EXPECT_GT(written, std::size_t{10'000'000});
}

}  // namespace
}  // namespace strandic
