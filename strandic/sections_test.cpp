#include "strandic/sections.h"

#include <gtest/gtest.h>

#include "kit/run.h"
#include "strandic/strandicprocedures.h"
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

}  // namespace
}  // namespace strandic
