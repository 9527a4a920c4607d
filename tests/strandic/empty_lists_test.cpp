// The one record of an empty list is skipped whatever it holds, a label
// record included: the records after it keep their places.
#include <gtest/gtest.h>

#include <string>

#include "tests/strandic/a502_run.h"

namespace {

const std::string title = " Conversion of file deck.inp to WGS     ###############\r\n";
const std::string tail = "   0    0 0 0   0 0 0   1 1 1   1\r\n";

TEST(EmptyLists, ALabelAsTheRecordOfAnEmptyListIsThatRecord) {
  struct Case {
    const char* why;
    std::string deck;
    std::string wgs;  // after the title line
  };
  // A point group of one network, one row of one point, named "second".
  const std::string second = "$POINTS\n1.\n\n1.        1." + std::string(58, ' ') + "second\n1.,2.,3.\n";
  const std::string second_wgs = "'second    '\r\n  1  1  1" + tail + "       1.0000       2.0000       3.0000\r\n";
  const Case cases[] = {
      {"a row of no points",
       "$POINTS\n1.\n\n0.        1." + std::string(58, ' ') + "empty\n=skip me\n" + second,
       "'empty     '\r\n  1  1  0" + tail + "\r\n" + second_wgs},
      {"no meridians",
       "$CIRCULAR\n1.\n" + std::string(50, ' ') + "body\n0.\n1.\n0.        1.\n0.\n=no angles\n" + second,
       "'body      '\r\n  1  0  1" + tail + second_wgs},
      {"no stations and, with offsets, no offsets either",
       "$ELLIPTIC\n1.\n\n1.\n0.\n=no stations\n=no offsets\n1.\n0.\n" + second,
       "'          '\r\n  1  1  0" + tail + "\r\n" + second_wgs},
      {"no points in a row of a patch",
       "$QUADRILATERAL\n1.\n\n1.        1.        0.        0.        1.        0.\n"
       "0.        0.        0.        1.        0.        0.\n0.\n=none\n1.\n1.\n" + second,
       "'          '\r\n  1  1  0" + tail + "\r\n" + second_wgs},
  };
  for (const Case& c : cases) {
    strandic_tests::A502Run a = strandic_tests::convert("deck.inp", c.deck);
    EXPECT_EQ(a.run.status, 0) << c.why << a.run.err;
    EXPECT_EQ(a.wgs, title + c.wgs) << c.why;
  }
}

}  // namespace
