// Inputs made of random pieces of groups and random bytes: both conversions
// always finish, and every object they write announces exactly its points.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plimset/plimsetprocedures.h"
#include "tests/support/plimset_conversions.h"

namespace plimset {
namespace {

const char* const pieces[] = {
    "&body", "&wing", "$body", "$wing", "&end", "$END", "/", "&", "$", "!", "\n", "\r", " ", "\t", ",", ";", "=",
    "(", ")", ":", "*", "nb", "nxbody", "bcode", "ntab", "x", "r", "z", "rows", "cols", "type", "f", "g", "p",
    "shear", "tipy", "rooty", "lnose", "ltail", "lbody", "radius", "rbase", "0", "1", "2", "-1", "3", "51", "52",
    "101", "2147483647", "2147483648", "-2147483648", "1.5", "1e39", "1e-45", "0.0", ".", "e", "3*", "2*1.0",
    "2147483647*0.5", "x(0)", "x(51)", "f(2:50:3)", "p(51:1:-1)", "nan", "inf", "\x01", "\xff",
};

// Each object: a name line, a header whose counts are followed by exactly
// that many point lines of three 15-column numbers.
void expect_well_formed(const std::vector<std::string>& lines, const std::string& input, int& objects) {
  std::size_t at = 0;
  while (at < lines.size()) {
    ASSERT_TRUE(lines[at] == " 'BODY'" || lines[at] == "'WING'") << input << "\nline " << at << ": " << lines[at];
    ASSERT_LT(at + 1, lines.size()) << input;
    const std::string& header = lines[at + 1];
    ASSERT_EQ(header.size(), 42u) << input << "\n" << header;
    const int count = std::stoi(header.substr(4, 4)) * std::stoi(header.substr(8, 4));
    ASSERT_GE(count, 1) << header;
    ++objects;
    at += 2;
    for (int k = 0; k < count; ++k, ++at) {
      ASSERT_LT(at, lines.size()) << input;
      ASSERT_EQ(lines[at].size(), 45u) << input << "\n" << lines[at];
    }
  }
}

TEST(Robustness, RandomInputsAlwaysConvertIntoWellFormedObjects) {
  std::mt19937 random(20081202);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 120);
  std::uniform_int_distribution<int> byte(0, 255);
  int objects = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string input;
    for (int i = length(random); i > 0; --i) {
      if (i % 17 == 0) input += static_cast<char>(byte(random));
      else input += pieces[piece(random)];
      if (i % 3 == 0) input += ' ';
    }
    bodygroup body;
    auto converted = conversions::convert(bodytowgs, input, body);
    expect_well_formed(converted.output, input, objects);
    winggroup wing;
    converted = conversions::convert(wingstowgs, input, wing);
    expect_well_formed(converted.output, input, objects);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(objects, 1000);  // the inputs do hold groups that close
}

}  // namespace
}  // namespace plimset
