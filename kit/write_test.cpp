#include "kit/write.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/lawgs.h"

namespace kit {
namespace {

TEST(Write, StopsWhereTheValuesRunOut) {
  StringOut out;
  write(out, layout(out::integer(5), out::text(), out::integer(9), out::text()), 42, " total input records ");
  write(out, layout(out::integer(5), out::text(), out::integer(9), out::text()), 5, "abc");
  EXPECT_EQ(out.text(), "   42 total input records \r\n    5abc\r\n");
}

TEST(Write, ReusesTheLayoutOnANewLine) {
  StringOut out;
  std::array<float, 15> values{};
  for (int i = 0; i < 15; ++i) values[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
  write(out, layout(6 * out::fixed(13, 4)), std::span<const float>(values));
  const std::string six = "       1.0000       2.0000       3.0000       4.0000       5.0000       6.0000\r\n";
  std::string text = out.text();
  EXPECT_EQ(text.substr(0, six.size()), six);
  EXPECT_EQ(text.substr(text.size() - 41), "      13.0000      14.0000      15.0000\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(Write, NoValuesGiveAnEmptyLine) {
  StringOut out;
  write(out, layout(6 * out::fixed(13, 4)));
  EXPECT_EQ(out.text(), "\r\n");
}

TEST(Write, SkipsStandBetweenFields) {
  StringOut out;
  write(out, layout(out::skip(8), out::text(), out::skip(8), out::text(), out::skip(5), out::text()), "x", "y");
  write(out, layout(out::text(), out::integer(2), out::text(), out::integer(2)), "Airfoil #", 1, "  of ", 20);
  EXPECT_EQ(out.text(), "        x        y\r\nAirfoil # 1  of 20\r\n");
}

TEST(Write, AValueAgainstAFieldOfAnotherTypeIsAProgrammingError) {
  StringOut out;
  EXPECT_THROW(write(out, layout(out::fixed(9, 4)), 3), std::logic_error);
}

// A run that ends in the middle of an object line keeps the points given so
// far in the unfinished record, those held back for composing included.
TEST(Write, AnObjectLineLeftEarlyKeepsItsPoints) {
  StringOut out;
  {
    lawgs::PointLine line(out, lawgs::strandic_elliptic_points);
    line.point(1.0f, -2.5f, 0.125f);
    line.point(100.0f, 0.0f, -0.0000004f);
  }
  EXPECT_EQ(out.pending(),
            "    1.000000   -2.500000    0.125000\r\n"
            "  100.000000    0.000000   -0.000000");
}

// Lines through one statement: each ended line is one object line, an
// empty one included; no line ended writes nothing.
TEST(Write, ObjectLinesOfOneStatementEachStartARecord) {
  StringOut out;
  {
    lawgs::PointLines lines(out, lawgs::strandic_points);
    lines.point(1.0f, 2.0f, 3.0f);
    lines.point(4.0f, 5.0f, 6.0f);
    lines.point(-7.5f, 1234.5f, 0.00005f);
    lines.end_line();
    lines.end_line();
    lines.point(0.25f, 0.0f, -1.0f);
    lines.end_line();
    lines.close();
  }
  {
    lawgs::PointLines none(out, lawgs::strandic_points);
    none.close();
  }
  EXPECT_EQ(out.text(),
            "       1.0000       2.0000       3.0000       4.0000       5.0000       6.0000\r\n"
            "      -7.5000    1234.5000       0.0000\r\n"
            "\r\n"
            "       0.2500       0.0000      -1.0000\r\n");
}

// Values whose texts were worked out from their exact binary values, each
// rounded to nearest, ties to even: ties, the largest magnitudes that fit,
// the first that do not, zeros and tiny values of either sign, a denormal,
// a NaN and an infinity. Sixteen that fit both fields come first, so that
// vectors of eight take them; the last eight have some that do not.
struct WorkedValue {
  float value;
  const char* points;      // fixed(13,4)
  const char* elliptic;    // fixed(12,6)
};
const WorkedValue worked_values[] = {
    {0.03125f, "       0.0312", "    0.031250"},
    {0.46875f, "       0.4688", "    0.468750"},
    {-0.00004f, "      -0.0000", "   -0.000040"},
    {-0.0f, "      -0.0000", "   -0.000000"},
    {1.0f, "       1.0000", "    1.000000"},
    {99999.9921875f, "   99999.9922", "99999.992188"},
    {-9999.9990234375f, "   -9999.9990", "-9999.999023"},
    {0.00005f, "       0.0000", "    0.000050"},
    {12345.6789f, "   12345.6787", "12345.678711"},
    {0.99995f, "       0.9999", "    0.999950"},
    {9999.99995f, "   10000.0000", "10000.000000"},
    {-0.0000005f, "      -0.0000", "   -0.000000"},
    {99.99995f, "      99.9999", "   99.999947"},
    {-1234.5678f, "   -1234.5677", "-1234.567749"},
    {5e-45f, "       0.0000", "    0.000000"},
    {7.25f, "       7.2500", "    7.250000"},
    {99999992.0f, "99999992.0000", "************"},
    {-9999999.0f, "-9999999.0000", "************"},
    {1e8f, "*************", "************"},
    {-1e7f, "*************", "************"},
    {-99999.99f, "  -99999.9922", "************"},
    {std::numeric_limits<float>::quiet_NaN(), "          NaN", "         NaN"},
    {-std::numeric_limits<float>::infinity(), "    -Infinity", "   -Infinity"},
    {3.0000005f, "       3.0000", "    3.000000"},
};

// Every way of composing lines of points writes them, a line a record.
TEST(Write, PointLinesOfEveryVectorWidthWriteTheWorkedValues) {
  using Vectors = FixedWriteStatement::Vectors;
  for (const bool elliptic : {false, true}) {
    const OutLayout& fields = elliptic ? lawgs::strandic_elliptic_points : lawgs::strandic_points;
    const auto per_line = static_cast<std::size_t>(fields.size());
    std::vector<float> values;
    std::vector<std::uint16_t> line_ends;
    std::string expected;
    for (const WorkedValue& v : worked_values) {
      values.push_back(v.value);
      expected += elliptic ? v.elliptic : v.points;
      if (values.size() % per_line == 0) {
        line_ends.push_back(static_cast<std::uint16_t>(values.size()));
        expected += "\r\n";
      }
    }
    for (const Vectors vectors : {Vectors::widest, Vectors::narrow, Vectors::none}) {
      StringOut out;
      FixedWriteStatement statement(out, fields, vectors);
      statement.put(values, line_ends);
      statement.close();
      EXPECT_EQ(out.text(), expected) << (elliptic ? "fixed(12,6)" : "fixed(13,4)") << ", vectors "
                                      << static_cast<int>(vectors);
    }
  }
}

TEST(Write, AWholeLineLongerThanTheLinesHoldIsAProgrammingError) {
  StringOut out;
  lawgs::PointLines lines(out, lawgs::strandic_points);
  EXPECT_THROW(lines.lines(1, lawgs::PointLines::line_capacity + 1), std::logic_error);
  lines.close();
  EXPECT_EQ(out.text(), "");
}

TEST(Freeform, SeparatesValuesButNotTwoTexts) {
  StringOut out;
  freeform(out, "a", "b");
  freeform(out, 7);
  freeform(out, "'POD #", 3, "'");
  freeform(out, 1.0f, 2.0f, 3.0f);
  freeform(out, 12, " wing panels");
  EXPECT_EQ(out.text(),
            " ab\r\n"
            "           7\r\n"
            " 'POD #           3 '\r\n"
            "   1.00000000       2.00000000       3.00000000    \r\n"
            "          12  wing panels\r\n");
}

TEST(WriteText, FillsATextInMemory) {
  EXPECT_EQ(write_text(6, layout(out::integer(2, 2), out::text(1)), 5, ":"), "05:   ");
  EXPECT_THROW(write_text(2, layout(out::integer(1)), 1, 2), std::logic_error);
}

}  // namespace
}  // namespace kit
