#include "lawgs/scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace lawgs {
namespace {

TEST(Scanner, CountsLinesAndColumnsInBytes) {
  kit::MemorySource bytes("ab\r\n\t x,y\n");
  Scanner s(bytes);
  EXPECT_EQ(s.rest_of_line(10), "ab");  // the carriage return goes with the blanks
  s.skip_blanks();
  EXPECT_EQ(s.position().line, 2);
  EXPECT_EQ(s.position().column, 3);  // a tab is one column
  std::string token;
  s.token(token, 10);
  EXPECT_EQ(token, "x");
  EXPECT_EQ(s.get(), ',');
  s.token(token, 10);
  EXPECT_EQ(token, "y");
  s.skip_space();
  EXPECT_EQ(s.peek(), Scanner::end);
  EXPECT_EQ(s.position().line, 3);
  EXPECT_EQ(s.position().column, 1);
}

TEST(Scanner, KeepsWhatItIsToldAndConsumesTheRest) {
  const std::string text = "1234567890 next\n" + std::string(50, 'x') + "  \n";
  kit::MemorySource bytes(text);
  Scanner s(bytes);
  std::string token;
  s.token(token, 4);
  EXPECT_EQ(token, "1234");
  EXPECT_EQ(s.position().column, 11);
  s.skip_blanks();
  s.token(token, 4);
  EXPECT_EQ(token, "next");
  s.skip_space();
  EXPECT_EQ(s.rest_of_line(5), "xxxxx");
  EXPECT_EQ(s.position().line, 3);
}

}  // namespace
}  // namespace lawgs
