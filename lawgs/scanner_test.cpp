#include "lawgs/scanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace lawgs {
namespace {

// Takes the token ahead and gives its text.
std::string take_token(Scanner& s) {
  const Scanner::Ahead token = s.token_ahead();
  std::string text(token.text);
  s.take(token);
  return text;
}

TEST(Scanner, CountsLinesAndColumnsInBytes) {
  kit::MemorySource bytes("ab\r\n\t x,y\n");
  Scanner s(bytes);
  EXPECT_EQ(s.rest_of_line(10), "ab");  // the carriage return goes with the blanks
  s.skip_blanks();
  EXPECT_EQ(s.position().line, 2);
  EXPECT_EQ(s.position().column, 3);  // a tab is one column
  EXPECT_EQ(take_token(s), "x");
  EXPECT_EQ(s.get(), ',');
  EXPECT_EQ(take_token(s), "y");
  EXPECT_TRUE(s.skip_space());
  EXPECT_EQ(s.peek(), Scanner::end);
  EXPECT_EQ(s.position().line, 3);
  EXPECT_EQ(s.position().column, 1);
}

TEST(Scanner, KeepsWhatItIsToldAndConsumesTheRest) {
  const std::string text = "1234567890 next\n" + std::string(50, 'x') + "  \n";
  kit::MemorySource bytes(text);
  Scanner s(bytes);
  EXPECT_EQ(take_token(s), "1234567890");
  EXPECT_EQ(s.position().column, 11);
  s.skip_blanks();
  EXPECT_EQ(take_token(s), "next");
  s.skip_space();
  EXPECT_EQ(s.rest_of_line(5), "xxxxx");
  EXPECT_EQ(s.position().line, 3);
}

// A small buffer, refilled many times: tokens and lines are seen whole across
// every refill, and the places stay right.
TEST(Scanner, SeesTokensAndLinesWholeAcrossRefills) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += std::to_string(i * 7919) + (i % 9 == 8 ? "\r\n" : " ,  ");
  const std::string long_token(Scanner::token_limit + 10, '7');
  text += "\n" + long_token + " after\nlast line without end";
  kit::MemorySource bytes(text);
  Scanner s(bytes, 4096);
  std::int64_t line = 1;
  for (int i = 0; i < 2000; ++i) {
    s.skip_space();
    if (s.peek() == ',') s.get();
    s.skip_blanks();
    EXPECT_EQ(s.position().line, line) << i;
    const Scanner::Ahead token = s.token_ahead();
    ASSERT_TRUE(token.whole);
    ASSERT_EQ(token.text, std::to_string(i * 7919));
    s.take(token);
    if (i % 9 == 8) ++line;
  }
  s.skip_blanks();
  EXPECT_EQ(s.get(), ',');
  s.skip_space();
  const Scanner::Ahead line_ahead = s.line_ahead();
  EXPECT_FALSE(line_ahead.whole);
  EXPECT_EQ(line_ahead.text.size(), Scanner::line_limit);
  const Scanner::Ahead cut = s.token_ahead();
  EXPECT_FALSE(cut.whole);
  EXPECT_EQ(cut.text, long_token.substr(0, Scanner::token_limit));
  s.take(cut);
  EXPECT_EQ(s.position().column, static_cast<std::int64_t>(long_token.size()) + 1);
  s.skip_blanks();
  EXPECT_EQ(take_token(s), "after");
  s.skip_space();
  EXPECT_EQ(s.line_ahead().text, "last line without end");
  EXPECT_TRUE(s.line_ahead().whole);
  EXPECT_EQ(s.rest_of_line(100), "last line without end");
  EXPECT_EQ(s.peek(), Scanner::end);
  EXPECT_TRUE(s.token_ahead().text.empty());
}

// Plain numbers are taken up to what else stands, or up to the count asked
// for; the scanner is then where the general way goes on: the token ahead,
// its line and column, whether a line began, a comma after a value.
TEST(Scanner, TakesPlainNumbersUpToWhatElseStands) {
  const std::string padding(40, ' ');
  struct Case {
    std::string text;
    std::size_t most;
    std::vector<float> values;
    std::vector<std::size_t> lines;  // the numbers taken before each line start
    std::string next;                // the token the general way meets
    Position at;
    bool line_start;
  };
  const Case cases[] = {
      {"  1.5 -2 +.25\r\n 7. 3\n\t1e5 x" + padding, 100, {1.5f, -2, 0.25f, 7, 3}, {3}, "1e5", {3, 2}, true},
      {"  1.5 -2 +.25\r\n 7. 3\n\t1e5 x" + padding, 2, {1.5f, -2}, {}, "+.25", {1, 10}, false},
      {"1 2 ,3 4" + padding, 100, {1, 2}, {}, "3", {1, 6}, false},
      {"0.5 12345678 9" + padding, 100, {0.5f}, {}, "12345678", {1, 5}, false},
      {"-0. 1.2.3" + padding, 100, {-0.0f}, {}, "1.2.3", {1, 5}, false},
      {"1 2\n'NAME'" + padding, 100, {1, 2}, {}, "'NAME'", {2, 1}, true},
      {"1 2 3" + std::string(20, ' '), 100, {}, {}, "1", {1, 1}, false},  // the file's last bytes
  };
  for (const Case& c : cases) {
    kit::MemorySource bytes(c.text);
    Scanner s(bytes);
    bool line_start = false;
    std::vector<float> values;
    std::vector<std::size_t> lines;
    const std::size_t taken = s.plain_numbers(
        c.most, line_start, [&](float v) { values.push_back(v); }, [&](std::size_t n) { lines.push_back(n); });
    EXPECT_EQ(taken, values.size()) << c.text;
    ASSERT_EQ(values.size(), c.values.size()) << c.text;
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(c.values[i])) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(line_start, c.line_start) << c.text;
    const Scanner::Next next = s.next();
    EXPECT_EQ(next.token.text, c.next) << c.text;
    EXPECT_EQ(s.position().line, c.at.line) << c.text;
    EXPECT_EQ(s.position().column, c.at.column) << c.text;
  }
}

}  // namespace
}  // namespace lawgs
