/*
 * Holds the field readers and writers to exact results by tables of short literal fields. The
 * readers turn a text into a value with a fault (parse_real, parse_integer), into a description of
 * its parts (scan_number), or into a plain yes or no with the value in an output argument
 * (plain_real). The writers append one field to a string, and their tests compare whole texts,
 * blanks included. The tests share no state, so they may run in any order or alone. Failure
 * messages of the table loops put the field in quotes, since leading and trailing blanks matter.
 */
#include "kit/fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kit {
namespace {

// One field and what parse_real makes of it. The value counts only where the fault is None; the
// loop does not look at it otherwise.
struct RealCase {
  const char* field;
  float value;
  FieldFault fault;
};

TEST(ParseReal, FollowsTheFieldRules) {
  const float inf = std::numeric_limits<float>::infinity();
  // Blanks are dropped wherever they stand between digits, so "1 2 3" is 123, but a tab is a fault
  // and so is a blank inside a word ("N aN"). A sign alone can start the exponent: "1.5-3" is 1.5
  // times 10^-3, or 0.0015. Too large a value such as 1e50 is an infinity without a fault, while
  // the exponent of "1E10000" is a fault; "1e-9999" is a plain zero.
  const RealCase cases[] = {
      {"12", 12.0f, FieldFault::None},          // a whole number, never 0.12
      {"1.5E2", 150.0f, FieldFault::None},      {"1.5e2", 150.0f, FieldFault::None},
      {"1.5D2", 150.0f, FieldFault::None},      {"1.5d2", 150.0f, FieldFault::None},
      {"1.5Q2", 150.0f, FieldFault::None},      {"1.5+2", 150.0f, FieldFault::None},
      {"1.5-3", 0.0015f, FieldFault::None},     {"1 2 3", 123.0f, FieldFault::None},
      {"  -1 . 5 E - 1 ", -0.15f, FieldFault::None},
      {"", 0.0f, FieldFault::None},             {"       ", 0.0f, FieldFault::None},
      {"E5", 0.0f, FieldFault::None},           {".", 0.0f, FieldFault::None},
      {"-", 0.0f, FieldFault::None},            {"+.e3", 0.0f, FieldFault::None},
      {".5", 0.5f, FieldFault::None},           {"5.", 5.0f, FieldFault::None},
      {"0.1", 0.1f, FieldFault::None},          {"1e-9999", 0.0f, FieldFault::None},
      {"1e50", inf, FieldFault::None},          {"-1e50", -inf, FieldFault::None},
      {"1e-50", 0.0f, FieldFault::None},        {"inf", inf, FieldFault::None},
      {" -Infinity ", -inf, FieldFault::None},  {"INF", inf, FieldFault::None},
      {"1.5+ ", 0.0f, FieldFault::BadReal},     {"1E- ", 0.0f, FieldFault::BadReal},
      {"1.5E", 0.0f, FieldFault::BadReal},      {"1E10000", 0.0f, FieldFault::BadReal},
      {"1.2.3", 0.0f, FieldFault::BadReal},     {"1\t2", 0.0f, FieldFault::BadReal},
      {"1.5x", 0.0f, FieldFault::BadReal},      {"1,5", 0.0f, FieldFault::BadReal},
      {"0x1", 0.0f, FieldFault::BadReal},       {"N aN", 0.0f, FieldFault::BadReal},
      {"infin", 0.0f, FieldFault::BadReal},     {"1e5e5", 0.0f, FieldFault::BadReal},
      {"--1", -0.0f, FieldFault::None},  // a sign, no mantissa, the exponent -1
  };
  for (const RealCase& c : cases) {
    RealValue v = parse_real(c.field);
    EXPECT_EQ(v.fault, c.fault) << '"' << c.field << '"';
    if (c.fault == FieldFault::None) {
      // Float equality takes -0 and 0 as equal and a NaN as equal to nothing, so the signs of
      // zeros and the NaNs have their own test below.
      EXPECT_EQ(v.value, c.value) << '"' << c.field << '"';
    }
  }
}

TEST(PlainReal, TakesOnlyThePlainShapeOfEightToNineteenCharacters) {
  struct Case {
    const char* field;
    bool plain;
    float value;  // when plain
  };
  // The digits, read as one integer without the point, may reach 2^24 and no more: "16777216"
  // passes, while "  5.00000000" makes 500000000 and is refused although its value is 5. At most
  // ten digits may follow the point. Float holds whole numbers up to 2^24 exactly, and powers of
  // ten up to 10^10, since 5^10 = 9765625 is below 2^24 and 5^11 is not.
  const Case cases[] = {
      {"  -1.23456", true, -1.23456f},       {"    0.00042", true, 0.00042f},
      {"12345678", true, 12345678.0f},       {"1234567.", true, 1234567.0f},
      {".1234567", true, 0.1234567f},        {"       +.5", true, 0.5f},
      {"        -0", true, -0.0f},            {"16777216", true, 16777216.0f},
      {"0000000000000001", true, 1.0f},      {"   0.0000000001", true, 1e-10f},
      {"   5.000000", true, 5.0f},       {"  12345.678", true, 12345.678f},
      {"1.5", false, 0},                     // short: the general path
      {"   00000000000000001", false, 0},    // twenty characters: the general path
      {"0000000000000000001", true, 1.0f},
      {"  16777217", false, 0},              // beyond 2^24: rounded the long way
      {"  5.00000000", false, 0},            // so are its zeros after the point
      {"0.00000000001", false, 0},           // eleven digits after the point
      {"  1.5     ", false, 0},              // blanks after the number
      {"  1 .5    ", false, 0},              {"  - 1.5   ", false, 0},
      {"  1.5E+02 ", false, 0},              {"  1.5,2.5 ", false, 0},
      {"  1.5\r\n  ", false, 0},            {"  1.2.3   ", false, 0},
      {"  --1.5   ", false, 0},              {"  -.      ", false, 0},
      {"        ", false, 0},                {"+-------", false, 0},
      {"   1.5\xb5", false, 0},              {"     inf", false, 0},
  };
  for (const Case& c : cases) {
    // 99 is the value of no row, so a refused field that still wrote to v would show.
    float v = 99.0f;
    EXPECT_EQ(plain_real(c.field, v), c.plain) << '"' << c.field << '"';
    if (!c.plain) {
      EXPECT_EQ(v, 99.0f) << '"' << c.field << '"';
      continue;
    }
    // Compared as bits, so that "-0" must give the negative zero, which == would not tell from 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(c.value)) << '"' << c.field << '"';
  }
}

TEST(ParseReal, SignsOfZeroAndNaNs) {
  EXPECT_TRUE(std::signbit(parse_real("-0").value));
  // The exponent must not lose the sign of a zero mantissa.
  EXPECT_TRUE(std::signbit(parse_real("-0.0E3").value));
  EXPECT_FALSE(std::signbit(parse_real("-").value));  // a sign alone is a plain zero
  EXPECT_TRUE(std::signbit(parse_real("-.").value));   // a sign with an empty mantissa is not
  EXPECT_TRUE(std::isnan(parse_real("NaN").value));
  // A NaN may carry text in parentheses, but they must be closed: the next line's "nan(a" is a
  // fault.
  EXPECT_TRUE(std::isnan(parse_real(" nan(abc) ").value));
  EXPECT_EQ(parse_real("nan(a").fault, FieldFault::BadReal);
}

// From 2^24 to 2^25 floats are 2 apart, so odd whole numbers are ties. The long field below also
// rules out rounding by way of double: that would drop the far digit, leave 16777217 and then tie
// down to 16777216.
TEST(ParseReal, RoundsToNearestTiesToEven) {
  // 16777217 lies halfway between two floats: the even one wins.
  EXPECT_EQ(parse_real("16777217").value, 16777216.0f);
  // Halfway between 16777218 and 16777220; halved, these are 8388609 and 8388610, and the even one
  // wins, here upwards.
  EXPECT_EQ(parse_real("16777219").value, 16777220.0f);
  // Halfway plus a little, far down the digits, rounds up.
  EXPECT_EQ(parse_real("16777217.000000000000000000000001").value, 16777218.0f);
  // The smallest subnormal, and half of it, which ties to zero.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(parse_real("1.5e-45").value), 1u);
  // The smallest subnormal is 2^-149, about 1.4013e-45, and half of it about 7.0065e-46; this
  // field lies just below that half.
  EXPECT_EQ(parse_real("7.006e-46").value, 0.0f);
}

TEST(ScanNumber, SaysWhatTheFieldHolds) {
  using Form = NumberScan::Form;
  struct Case {
    const char* field;
    Form form;
    // `sign` says that a sign is there, '+' as well as '-'. `spaced` is for blanks inside the
    // number, not around it: "- 5" has it, "  -1.50  " does not.
    bool sign, spaced, point;
    // The exponent's letter in lower case, '+' where a bare sign of either kind starts the
    // exponent ("1.5-3" too), and 0 without an exponent.
    char exponent_mark;
    // Digits of the mantissa on both sides of the point, without those of the exponent: 3 for
    // "-1.50".
    int digits;
    // The digits before the point as a number, which stays at UINT64_MAX when they exceed it, as
    // the 21 digits of the last row do.
    std::uint64_t whole;
  };
  const Case cases[] = {
      {"12", Form::Number, false, false, false, 0, 2, 12},
      {"  -1.50  ", Form::Number, true, false, true, 0, 3, 1},
      {"- 5", Form::Number, true, true, false, 0, 1, 5},
      {"1 2", Form::Number, false, true, false, 0, 2, 12},
      {"1.5E+3", Form::Number, false, false, true, 'e', 2, 1},
      {"1.5d3", Form::Number, false, false, true, 'd', 2, 1},
      {"1.5Q3", Form::Number, false, false, true, 'q', 2, 1},
      {"1.5-3", Form::Number, false, false, true, '+', 2, 1},
      {"1.5e 3", Form::Number, false, true, true, 'e', 2, 1},
      {".5", Form::Number, false, false, true, 0, 1, 0},
      {"+", Form::Blank, true, false, false, 0, 0, 0},
      {"", Form::Blank, false, false, false, 0, 0, 0},
      {"-inf", Form::Word, true, false, false, 0, 0, 0},
      {"1x", Form::Bad, false, false, false, 0, 1, 1},
      {"1.5e", Form::Bad, false, false, true, 'e', 2, 1},
      {"123456789012345678901", Form::Number, false, false, false, 0, 21, UINT64_MAX},
  };
  for (const Case& c : cases) {
    const NumberScan s = scan_number(c.field);
    EXPECT_EQ(s.form, c.form) << '"' << c.field << '"';
    // Checked before the Bad rows leave the loop, so the sign must be right even for a field that
    // is no number.
    EXPECT_EQ(s.sign, c.sign) << '"' << c.field << '"';
    if (c.form == Form::Bad) continue;  // the rest is undecided
    EXPECT_EQ(s.spaced, c.spaced) << '"' << c.field << '"';
    EXPECT_EQ(s.point, c.point) << '"' << c.field << '"';
    EXPECT_EQ(s.exponent_mark, c.exponent_mark) << '"' << c.field << '"';
    EXPECT_EQ(s.digits, c.digits) << '"' << c.field << '"';
    EXPECT_EQ(s.whole, c.whole) << '"' << c.field << '"';
  }
}

// Unlike in RealCase, the value is compared in every row, so a faulty field must also give 0.
struct IntegerCase {
  const char* field;
  std::int32_t value;
  FieldFault fault;
};

TEST(ParseInteger, FollowsTheFieldRules) {
  // Blanks are dropped as for reals and an empty field is 0, but a sign alone is a fault here,
  // where parse_real takes it as zero.
  const IntegerCase cases[] = {
      {"12", 12, FieldFault::None},
      {" 1 2 ", 12, FieldFault::None},
      {"", 0, FieldFault::None},
      {"   ", 0, FieldFault::None},
      {"-7", -7, FieldFault::None},
      {"+ 7", 7, FieldFault::None},
      {"2147483647", 2147483647, FieldFault::None},
      {"-2147483648", -2147483647 - 1, FieldFault::None},
      {"2147483648", 0, FieldFault::Overflow},
      {"-2147483649", 0, FieldFault::Overflow},
      {"99999999999x", 0, FieldFault::Overflow},  // the overflow shows before the letter
      {"+", 0, FieldFault::BadInteger},
      {" - ", 0, FieldFault::BadInteger},
      {"1.5", 0, FieldFault::BadInteger},
      {"1e3", 0, FieldFault::BadInteger},
      {"1\t", 0, FieldFault::BadInteger},
  };
  for (const IntegerCase& c : cases) {
    IntegerValue v = parse_integer(c.field);
    EXPECT_EQ(v.fault, c.fault) << '"' << c.field << '"';
    EXPECT_EQ(v.value, c.value) << '"' << c.field << '"';
  }
}

// Gives put_fixed a fresh string, because it appends; the result is then the one field.
std::string fixed(float v, int w, int d) {
  std::string s;
  put_fixed(s, v, w, d);
  return s;
}

TEST(PutFixed, RoundsTheExactValueAndFitsTheField) {
  // Scaled by 10^4 this is 312.5, which goes to 312; the 0.46875 below gives 4687.5, which goes to
  // 4688.
  EXPECT_EQ(fixed(0.03125f, 13, 4), "       0.0312");  // a tie goes to even
  EXPECT_EQ(fixed(0.46875f, 13, 4), "       0.4688");
  EXPECT_EQ(fixed(0.1f, 13, 4), "       0.1000");
  EXPECT_EQ(fixed(-0.00001f, 13, 4), "      -0.0000");  // a negative value keeps its sign
  EXPECT_EQ(fixed(-0.00004f, 13, 4), "      -0.0000");
  EXPECT_EQ(fixed(-0.0f, 13, 4), "      -0.0000");
  EXPECT_EQ(fixed(0.0f, 9, 4), "   0.0000");
  // 123456.000000 takes 13 columns, one more than the field has, so asterisks fill its whole
  // width.
  EXPECT_EQ(fixed(123456.0f, 12, 6), "************");
  EXPECT_EQ(fixed(123456789.0f, 13, 4), "*************");
  // The float nearest 99999.99 is 99999.9921875; its seventh decimal makes a tie, and the even
  // digit 8 ends the text. With a minus sign it would need 13 columns, hence the asterisks two
  // lines below.
  EXPECT_EQ(fixed(99999.99f, 12, 6), "99999.992188");
  EXPECT_EQ(fixed(-9999.99f, 12, 6), "-9999.990234");
  EXPECT_EQ(fixed(-99999.99f, 12, 6), "************");
  EXPECT_EQ(fixed(99999992.0f, 13, 4), "99999992.0000");
  EXPECT_EQ(fixed(-9999999.0f, 13, 4), "-9999999.0000");
  EXPECT_EQ(fixed(10000.0f, 9, 4), "*********");
  EXPECT_EQ(fixed(9999.5f, 9, 4), "9999.5000");
  // The leading zero goes when it is the one character too many.
  EXPECT_EQ(fixed(0.5f, 5, 4), ".5000");
  EXPECT_EQ(fixed(-0.5f, 6, 4), "-.5000");
  EXPECT_EQ(fixed(-0.5f, 7, 4), "-0.5000");
  // Rounding comes before the fit: 9999.6 ten-thousandths become 10000, and the leading digit is
  // now a 1, which may not be dropped.
  EXPECT_EQ(fixed(0.99996f, 6, 4), "1.0000");
  EXPECT_EQ(fixed(12.5f, 15, 5), "       12.50000");
  // With no decimals the point is still written, and the tie 2.5 goes to 2.
  EXPECT_EQ(fixed(2.5f, 4, 0), "  2.");
}

TEST(PutFixed, InfinitiesAndNaNsAsTheFortranRuntimeWritesThem) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(fixed(inf, 13, 4), "     Infinity");
  // "-Infinity" needs nine columns, so eight get the short form; three cannot hold "-Inf" either
  // and take asterisks.
  EXPECT_EQ(fixed(-inf, 8, 4), "    -Inf");
  EXPECT_EQ(fixed(-inf, 3, 1), "***");
  EXPECT_EQ(fixed(inf, 3, 1), "Inf");
  EXPECT_EQ(fixed(std::numeric_limits<float>::quiet_NaN(), 9, 4), "      NaN");
}

TEST(PutInteger, RightJustifiedZeroFilledOrAsterisks) {
  // `w` is the width and `m` the least number of digits, reached with zeros. The sign is not one
  // of them: -5 with m = 2 is "-05".
  auto integer = [](std::int32_t v, int w, int m) {
    std::string s;
    put_integer(s, v, w, m);
    return s;
  };
  EXPECT_EQ(integer(1000, 3, 0), "***");
  EXPECT_EQ(integer(-100, 3, 0), "***");
  EXPECT_EQ(integer(-99, 3, 0), "-99");
  EXPECT_EQ(integer(5, 2, 2), "05");
  EXPECT_EQ(integer(-5, 3, 2), "-05");
  EXPECT_EQ(integer(0, 4, 0), "   0");
  // The lowest value fills its eleven columns exactly. It is spelled as a difference because
  // 2147483648 alone does not fit a 32-bit int.
  EXPECT_EQ(integer(-2147483647 - 1, 11, 0), "-2147483648");
  // Counts below a thousand, as headers hold them, and their neighbours.
  EXPECT_EQ(integer(0, 3, 0), "  0");
  EXPECT_EQ(integer(7, 3, 1), "  7");
  EXPECT_EQ(integer(42, 3, 0), " 42");
  EXPECT_EQ(integer(999, 3, 0), "999");
  EXPECT_EQ(integer(100, 5, 0), "  100");
  EXPECT_EQ(integer(12, 3, 3), "012");
  EXPECT_EQ(integer(9, 2, 0), " 9");
  EXPECT_EQ(integer(-1, 3, 0), " -1");
  // A field of no width gets nothing, not even an asterisk.
  EXPECT_EQ(integer(5, 0, 0), "");
}

TEST(PutText, RightJustifiedOrCut) {
  std::string s;
  put_text(s, "ab", 4);
  put_text(s, "abcdef", 3);
  // Both calls append to one string: "  ab" is padded on the left, and "abc" keeps the first
  // characters of the longer text.
  EXPECT_EQ(s, "  ababc");
}

// Zero and magnitudes from 0.1f up to, but not including, 10^9 are written plainly, with four
// blanks where an exponent would stand; others take the exponent form. Nine significant digits are
// enough to tell any two floats apart.
TEST(PutFreeReal, NineDigitsInSixteenColumns) {
  auto free = [](float v) {
    std::string s;
    put_free_real(s, v);
    return s;
  };
  EXPECT_EQ(free(1.0f), "  1.00000000    ");
  EXPECT_EQ(free(0.5f), " 0.500000000    ");
  EXPECT_EQ(free(-123.456f), " -123.456001    ");
  EXPECT_EQ(free(0.01f), "  9.99999978E-03");
  EXPECT_EQ(free(0.0f), "  0.00000000    ");
  EXPECT_EQ(free(-0.0f), " -0.00000000    ");
  EXPECT_EQ(free(0.1f), " 0.100000001    ");
  // The float just below 0.1f, the first on that side to take an exponent.
  EXPECT_EQ(free(std::nextafter(0.1f, 0.0f)), "  9.99999940E-02");
  // The largest float below 10^9, where floats are 64 apart; its nine digits leave none after the
  // point.
  EXPECT_EQ(free(999999936.0f), "  999999936.    ");
  EXPECT_EQ(free(1e9f), "  1.00000000E+09");
  EXPECT_EQ(free(-3.4028235e38f), " -3.40282347E+38");
  EXPECT_EQ(free(1.0e-45f), "  1.40129846E-45");
  // Words are set against the right edge of all sixteen columns, without the four blanks of a
  // plain number.
  EXPECT_EQ(free(std::numeric_limits<float>::infinity()), "        Infinity");
  EXPECT_EQ(free(std::numeric_limits<float>::quiet_NaN()), "             NaN");
}

// Eleven columns are just what the longest 32-bit value, -2147483648, needs.
TEST(PutFreeInteger, ElevenColumns) {
  std::string s;
  put_free_integer(s, 7);
  EXPECT_EQ(s, "          7");
}

}  // namespace
}  // namespace kit
