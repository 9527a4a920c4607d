/*
 * Checks how one token is read: as a number, as an r*c repeat, as a run of numbers that touch, or
 * as a plain word. Tables of tokens pin the borders between these readings, because what
 * read_number refuses may still be taken by split_repeat or split_touching. A random comparison
 * then holds read_number to the results of kit::parse_real. The tests share no state, so their
 * order does not matter.
 */
#include "lawgs/freefield.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "kit/fields.h"

namespace lawgs {
namespace {

// A number too small for a 32-bit real, such as 1e-50, still counts as a Number and reads as zero;
// only the other end of the range is refused.
TEST(ReadNumber, TakesTheFormsUsersWrite) {
  struct Case {
    const char* token;
    float value;
  };
  const Case cases[] = {
      {"12", 12.0f},     {"0.", 0.0f},      {"-1", -1.0f},      {".5", 0.5f},        {"+2.25", 2.25f},
      {"1.5E2", 150.0f}, {"1.5e2", 150.0f}, {"1.5D2", 150.0f},  {"1.5d+2", 150.0f},  {"1.5Q2", 150.0f},
      {"1.5+2", 150.0f}, {"1.5-3", 0.0015f}, {"-7.25E-1", -0.725f}, {"1e-50", 0.0f}, {"0.1", 0.1f},
      {"16777217", 16777216.0f},  // the nearest 32-bit real, ties to even
  };
  for (const Case& c : cases) {
    Number n = read_number(c.token);
    EXPECT_EQ(n.kind, NumberKind::Number) << c.token;
    EXPECT_EQ(n.value, c.value) << c.token;
  }
  // Zero compares equal to minus zero, so the table could not show a lost sign.
  EXPECT_TRUE(std::signbit(read_number("-0.").value));
}

// The kind matters as much as the refusal. 1.5* and 3*0. hold one asterisk after a digit, so they
// are NotANumber here and 3*0. is left to split_repeat; two asterisks together, or one in front,
// mean a field that overflowed.
TEST(ReadNumber, RefusesWhatIsNoNumber) {
  struct Case {
    const char* token;
    NumberKind kind;
  };
  const Case cases[] = {
      {"", NumberKind::NotANumber},       {"-", NumberKind::NotANumber},       {".", NumberKind::NotANumber},
      {"E5", NumberKind::NotANumber},     {"1.2.3", NumberKind::NotANumber},   {"1.5E", NumberKind::NotANumber},
      {"1.5E+", NumberKind::NotANumber},  {"0x10", NumberKind::NotANumber},    {"abc", NumberKind::NotANumber},
      {"'WING'", NumberKind::NotANumber}, {"1.5*", NumberKind::NotANumber},    {"3*0.", NumberKind::NotANumber},
      {"*", NumberKind::Asterisks},       {"*************", NumberKind::Asterisks},
      {"0.00000*****", NumberKind::Asterisks}, {"1***299", NumberKind::Asterisks}, {"**1.5", NumberKind::Asterisks},
      {"+", NumberKind::NotANumber},      {"-.E3", NumberKind::NotANumber},    {"wing", NumberKind::NotANumber},
      {"NaN", NumberKind::NotFinite},     {"-Infinity", NumberKind::NotFinite}, {"inf", NumberKind::NotFinite},
      {"1e50", NumberKind::NotFinite},    {"-3.5E+39", NumberKind::NotFinite},
  };
  for (const Case& c : cases) EXPECT_EQ(read_number(c.token).kind, c.kind) << '"' << c.token << '"';
}

// The quick path must give what the field rules give, to the bit.
TEST(ReadNumber, AgreesWithTheFieldRules) {
  // The fixed seed lets a failure be repeated with the same standard library.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  const char* formats[] = {"%.9g", "%.4f", "%.6f", "%.3e", "%.8E", "%.0f", "%.1f"};
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread the values over all exponents, where a uniform range of reals
    // would hardly touch the small ones.
    const float v = std::bit_cast<float>(bits(random));
    if (!std::isfinite(v)) continue;
    for (const char* format : formats) {
      // The longest token comes from %.6f: a sign, 39 digits, the point and 6 decimals make 47
      // characters.
      char token[128];
      std::snprintf(token, sizeof token, format, static_cast<double>(v));
      const std::string t = token;
      if (t.size() > 60) continue;
      const Number n = read_number(t);
      const kit::RealValue expected = kit::parse_real(t);
      ASSERT_EQ(expected.fault, kit::FieldFault::None) << t;
      // Rounding in print can leave the range: the largest 32-bit real, about 3.40282e38, prints
      // as 3.403e+38 with %.3e, which no longer fits.
      if (!std::isfinite(expected.value)) {
        EXPECT_EQ(n.kind, NumberKind::NotFinite) << t;
        continue;
      }
      ASSERT_EQ(n.kind, NumberKind::Number) << t;
      // Comparing bits also tells minus zero from zero and catches an error in the last place.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(n.value), std::bit_cast<std::uint32_t>(expected.value)) << t;
      ++compared;
    }
  }
  // Guards against a loop that skips nearly everything and passes without comparing; 20000 values
  // in 7 formats give at most 140000 comparisons.
  EXPECT_GT(compared, 50000);
}

TEST(SplitRepeat, TakesDigitsAStarAndTheValue) {
  struct Case {
    const char* token;
    std::uint64_t count;
    const char* value;
  };
  // The cut is at the first star, so 1*2*3 gives count 1 and the text 2*3, which is not judged
  // here. A count of zero and an empty value are both accepted.
  const Case repeats[] = {{"3*0.", 3, "0."}, {"12*-1.5E2", 12, "-1.5E2"}, {"2*", 2, ""}, {"0*5", 0, "5"}, {"1*2*3", 1, "2*3"}};
  for (const Case& c : repeats) {
    const std::optional<Repeat> r = split_repeat(c.token);
    ASSERT_TRUE(r) << c.token;
    EXPECT_EQ(r->count, c.count) << c.token;
    EXPECT_EQ(r->value, c.value) << c.token;
  }
  // Digits stop being added once the count has passed 32 bits, so it stays far below the limit of
  // 64.
  EXPECT_GT(split_repeat("99999999999999999999999*1")->count, std::uint64_t{0xffffffff});  // saturated, no wrap
  for (const char* no : {"*5", "1.5*2", "-3*1", "3**", "1***299", "3", "x*1"}) EXPECT_FALSE(split_repeat(no)) << no;
}

// What tells a line of values from a bare name.
TEST(ReadsAsValues, TellsValuesFromWords) {
  // Values that cannot be used, such as ***** or 1e50, still count as values; otherwise a damaged
  // line of points would pass for a name.
  for (const char* values : {"2", "-1.5D2", "3*0.", "2*", "1.0-2.0", "*****", "NaN", "1e50", "0.00000*****"})
    EXPECT_TRUE(reads_as_values(values)) << values;
  for (const char* words : {"wing", "nose", "n_fb_up", "E5", "1.2.3", "wake1", "'A'", ""})
    EXPECT_FALSE(reads_as_values(words)) << words;
}

TEST(SplitTouching, CutsBeforeASignThatBeginsANumberWithItsPoint) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(split_touching("1.000000-1500.000000"), (Pieces{"1.000000", "-1500.000000"}));
  EXPECT_EQ(split_touching("-1.5000-2.2500-3.7500"), (Pieces{"-1.5000", "-2.2500", "-3.7500"}));
  EXPECT_EQ(split_touching("1.5E+3-2.5"), (Pieces{"1.5E+3", "-2.5"}));
  // The first sign is no cut because -3 has no point of its own; the second is, because -2.0 has
  // one.
  EXPECT_EQ(split_touching("1.0-3-2.0"), (Pieces{"1.0-3", "-2.0"}));  // 1.0E-3, then -2.0
  EXPECT_EQ(split_touching("2.-3."), (Pieces{"2.", "-3."}));
  EXPECT_TRUE(split_touching("1.5-3").empty());       // an exponent
  EXPECT_TRUE(split_touching("-5.0").empty());        // one number
  EXPECT_TRUE(split_touching("5-2.0").empty());       // no point in 5: not a fixed field
  EXPECT_TRUE(split_touching("10000.00000020000.000000").empty());  // no sign tells where
  // One bad piece voids the whole split, so the caller gets no half-read run.
  EXPECT_TRUE(split_touching("1.0-2.x").empty());
}

}  // namespace
}  // namespace lawgs
