#include "lawgs/survey.h"

#include <gtest/gtest.h>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

TEST(Survey, CountsTheObjectsTheirImagesAndTheNamesMetBefore) {
  test_files::TwoPasses file(
      "t\n'A'\n1 1 2 1 0 0 0 0 0 0 1 1 1 1\n0 0 0 1 1 1\n"
      "'B'\n2 2 0 0 0 0 0 0 0 0 1 1 1 0\n"
      "'A  '\n3 1 1 0 0 0 0 0 0 0 1 1 1 0\n5 5 5\n");
  const Survey& s = file.survey();
  ASSERT_EQ(s.objects().size(), 3u);
  EXPECT_EQ(s.objects()[0].copies, 4);
  EXPECT_EQ(s.points(), 3);
  EXPECT_EQ(s.placed_points(), 9);
  EXPECT_EQ(s.filled_copies(), 5);  // the object of no point is no copy to export
  EXPECT_EQ(s.box().min[1], -1);
  EXPECT_EQ(s.box().max[0], 5);
  ASSERT_EQ(s.objects()[2].notices.size(), 1u);  // trailing blanks do not make a name
  EXPECT_EQ(s.objects()[2].notices[0].message, "the name 'A' is also that of object 1 at line 2");
  EXPECT_EQ(s.objects()[2].notices[0].at.line, 7);
}

}  // namespace
}  // namespace lawgs
