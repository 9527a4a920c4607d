/*
 * Checks that name patterns match as shell wildcards do, and that a selection built from them
 * decides which objects are surveyed and read. The matcher is tried alone first, on a table of
 * edge cases and then against fnmatch on random input. The selection's own answers come next, and
 * last a two-pass read, in which the survey and the second pass must leave out the same object.
 */
#include "lawgs/selection.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

TEST(Pattern, MatchesAsTheShellDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A ']' right after "[" or "[!" is a member of the set, a '[' that is not closed stands for
  // itself, and case counts.
  const Case cases[] = {
      {"*", "", true},          {"*", "WING", true},         {"W*", "WING", true},       {"*G", "WING", true},
      {"W?NG", "WING", true},   {"W?NG", "WIING", false},    {"WING", "wing", false},    {"*WAKE*", "N_WAKE_2", true},
      {"*WAKE*", "WAK", false}, {"[WF]*", "FUSE", true},     {"[!WF]*", "FUSE", false},  {"[a-c]x", "bx", true},
      {"[a-c]x", "dx", false},  {"[]]", "]", true},          {"[!]]", "a", true},        {"a[", "a[", true},
      {"\\*", "*", true},       {"\\*", "a", false},         {"*a*b", "xaybzb", true},   {"*a*b", "xaybz", false},
      {"wake *", "wake  1", true}, {"", "", true},           {"", "a", false},           {"?", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pattern_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// The same answers as the C library's fnmatch, for patterns built of '*',
// '?', sets and letters, on names of a few letters.
TEST(Pattern, AgreesWithFnmatch) {
  // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(12345);
  const char* pieces[] = {"a", "b", "c", "*", "?", "[ab]", "[!a]", "[a-b]", " "};
  for (int round = 0; round < 20000; ++round) {
    std::string pattern, name;
    const int length = static_cast<int>(random() % 6);
    for (int i = 0; i < length; ++i) pattern += pieces[random() % std::size(pieces)];
    const int letters = static_cast<int>(random() % 7);
    // The index stops at 3, short of the literal's final null, which would end the name early for
    // fnmatch.
    for (int i = 0; i < letters; ++i) name += "abc "[random() % 4];
    ASSERT_EQ(pattern_matches(pattern, name), fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
        << "'" << pattern << "' '" << name << "'";
  }
}

TEST(Selection, TakesTheOnlyPatternsAndLeavesTheExcluded) {
  Selection all;
  EXPECT_TRUE(all.takes("anything"));
  Selection s{{"WING*", "FUSE"}, {"*WAKE*"}};
  EXPECT_TRUE(s.takes("WING UPPER"));
  EXPECT_TRUE(s.takes("FUSE"));
  EXPECT_FALSE(s.takes("FUSELAGE"));
  EXPECT_FALSE(s.takes("WING WAKE"));  // excluded, though it is one of the only
  // An empty first list takes whatever the second does not exclude.
  Selection exclude_only{{}, {"*wake*"}};
  EXPECT_TRUE(exclude_only.takes("wing"));
  EXPECT_FALSE(exclude_only.takes("wing wake"));
}

TEST(Selection, FramesWhatItTakes) {
  // Were 'B WAKE' framed too, the box would reach x = 90 instead of 1.
  test_files::TwoPasses file("t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 2 3\n'B WAKE'\n2 1 1 0 0 0 0 0 0 0 1 1 1 0\n90 2 3\n",
                          {{}, {"*WAKE"}});
  ASSERT_EQ(file.survey().objects().size(), 1u);
  EXPECT_EQ(file.survey().box().max[0], 1);
  Object object;
  ASSERT_TRUE(file.objects().next(object));
  EXPECT_EQ(object.name, "A");
  EXPECT_FALSE(file.objects().next(object));
}

}  // namespace
}  // namespace lawgs
