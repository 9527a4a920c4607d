#include <gtest/gtest.h>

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

}  // namespace
}  // namespace strandic
