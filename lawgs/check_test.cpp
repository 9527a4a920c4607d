/*
 * Runs check_files on fixtures and on small files written for the test, and compares what it puts
 * on the two streams. Each test goes through check(), which gathers the streams as separate texts,
 * so the order of lines within a stream is tested but not the order between the two. Where
 * strictness matters, the same file is checked again with it on.
 */
#include "lawgs/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

using test_files::fixture_path;

struct Checked {
  bool sound;
  std::string out, err;
};

Checked check(const std::vector<std::string>& files, bool strict = false) {
  kit::StringOut out, err;
  const bool sound = check_files(files, {strict}, out, err);
  return {sound, out.text(), err.text()};
}

TEST(Check, ListsEachObjectWithItsPlaceAndImages) {
  // The totals follow from the object lines: 6 + 6 + 4 = 16 points as read. The two wings have a
  // global image and count twice, the pod once, giving 12 + 12 + 4 = 28.
  const std::string file = fixture_path("corvel.wgs");
  Checked c = check({file});
  EXPECT_TRUE(c.sound);
  // The ranges take in the images: mirroring in x-z changes the sign of y, hence y -4 .. 4.
  EXPECT_EQ(c.out, file + ": title \" Created by corvel from: wing.inp\"\r\n"
                   "  object 1 'WING UPPER': 2 x 3 points, x 0 .. 2, y -4 .. 4, z 0 .. 0.125, global image in x-z\r\n"
                   "  object 2 'WING LOWER': 2 x 3 points, x 0 .. 2, y -4 .. 4, z -0.125 .. 0, global image in x-z\r\n"
                   "  object 31 'POD #           1': 2 x 2 points, x 3 .. 4, y 1 .. 1.5, z 0 .. 0.5, no image\r\n" +
                       file + ": sound: 3 objects, 16 points, 28 with the images\r\n");
  EXPECT_EQ(c.err, "");
}

// FIN: turned 90 degrees about x, moved by (15, 0, -1), then scaled 2.
// CANARD: turned 180 degrees about z, with its local image.
// PILOT'S CAP: (-1, 0.5, 2) and its global image in y-z.
TEST(Check, PlacesObjectsByTheirTransform) {
  const std::string file = fixture_path("foreign.wgs");
  Checked c = check({file});
  EXPECT_TRUE(c.sound);
  // Shows that the move comes before the scaling: x values of 0 and 1 become (0 + 15) * 2 = 30 and
  // (1 + 15) * 2 = 32. Scaled first, they would end at 15 and 17.
  EXPECT_NE(c.out.find("  object 5 'FIN': 2 x 2 points, x 30 .. 32, y -3 .. 0, z -2 .. 0, no image\r\n"),
            std::string::npos) << c.out;
  EXPECT_NE(c.out.find("  object 6 'CANARD': 1 x 3 points, x -17 .. -15, y -3 .. 3, z 0 .. 0, local image in x-z\r\n"),
            std::string::npos) << c.out;
  // The image in y-z changes the sign of x, so a single point at x = -1 spans -1 .. 1 while y and
  // z stay flat.
  EXPECT_NE(c.out.find("  object 7 'PILOT'S CAP': 1 x 1 points, x -1 .. 1, y 0.5 .. 0.5, z 2 .. 2, global image in y-z"),
            std::string::npos) << c.out;
}

TEST(Check, WarnsOfSharedNamesAndCountsTheWarnings) {
  const std::string file = fixture_path("plimset.wgs");
  Checked c = check({file});
  EXPECT_TRUE(c.sound);
  // The warning stands at the later object and points back to the earlier one by number and line.
  EXPECT_EQ(c.err, file + ":16:1: warning: the name 'WING' is also that of object 11 at line 10\r\n");
  // No object here has an image, so the summary leaves out the "with the images" part.
  EXPECT_NE(c.out.find(file + ": sound: 3 objects, 14 points, 1 warning\r\n"), std::string::npos);
  Checked strict = check({file}, true);
  EXPECT_FALSE(strict.sound);
  EXPECT_NE(strict.out.find(file + ": unsound under --strict: 3 objects, 14 points, 1 warning\r\n"), std::string::npos);
}

// Strict readers drop objects whose names stand without apostrophes: a
// warning, so that --strict still means safe for every reader.
TEST(Check, WarnsOfBareNames) {
  const std::string file = fixture_path("bare.wgs");
  Checked c = check({file});
  EXPECT_TRUE(c.sound);
  // Only the start of the text is compared: the first warning in full and the beginning of the
  // second. The summary below covers the rest by its count, 12 warnings for 12 objects.
  EXPECT_TRUE(c.err.starts_with(file + ":2:1: warning: the name 'fuselage' stands without apostrophes; readers that "
                                       "look for them drop the object\r\n" +
                                file + ":28:1: warning: the name 'wing_upper' stands"))
      << c.err;
  EXPECT_NE(c.out.find("  object 1 'wake_wing': 3 x 2 points, x 6 .. 1000, y 0.5 .. 4.5, z 0.5 .. 0.5, no image\r\n"),
            std::string::npos) << c.out;
  EXPECT_TRUE(c.out.ends_with(file + ": sound: 12 objects, 112 points, 12 warnings\r\n")) << c.out;
  Checked strict = check({file}, true);
  EXPECT_FALSE(strict.sound);
  EXPECT_TRUE(strict.out.ends_with(file + ": unsound under --strict: 12 objects, 112 points, 12 warnings\r\n"));
}

// A scale of 1e30 on a value of 1e30 overflows 32 bits: an error the other
// commands refuse the file for, while the check lists the objects after it.
TEST(Check, CallsUnsoundAPlacementBeyondTheRangeAndGoesOn) {
  test_files::Workdir dir;
  // The header of 'A' is the third line of the file, which is where the error is placed. 'A' has 1
  // x 2 points and 'B' has 1 x 1, so the summary counts 3.
  const std::string huge = dir.write("huge.wgs",
                                     "t\r\n'A'\r\n1 1 2 0 0 0 0 0 0 0 1e30 1 1 0\r\n1e30 0 0 1 1 1\r\n"
                                     "'B'\r\n2 1 1 0 0 0 0 0 0 0 1 1 1 0\r\n1 2 3\r\n");
  // The outcome is the same both ways, because errors settle the verdict before strictness is
  // looked at.
  for (bool strict : {false, true}) {
    Checked c = check({huge}, strict);
    EXPECT_FALSE(c.sound);
    EXPECT_EQ(c.err, huge + ":3:1: error: the transform of object 'A' places points beyond the range of 32-bit reals\r\n");
    EXPECT_NE(c.out.find("  object 2 'B': 1 x 1 points, x 1 .. 1, y 2 .. 2, z 3 .. 3, no image\r\n"), std::string::npos);
    EXPECT_TRUE(c.out.ends_with(huge + ": unsound: 2 objects, 3 points, 1 error\r\n")) << c.out;
  }
}

TEST(Check, ReportsTheFaultAndGoesOnWithTheNextFile) {
  test_files::Workdir dir;
  // The header asks for 1 x 2 points of 3 values each, so 6, and the file ends after 3. The object
  // is never completed, hence "0 objects read before the fault".
  const std::string bad = dir.write("bad.wgs", "t\r\n'A'\r\n1 1 2 0 0 0 0 0 0 0 1 1 1 0\r\n1 2 3\r\n");
  const std::string good = fixture_path("strandic.wgs");
  const std::string missing = (dir.path() / "missing.wgs").string();
  // The faulty file comes first, so the later results prove that the check went on after it.
  Checked c = check({bad, good, missing});
  EXPECT_FALSE(c.sound);
  // The whole text is compared, so the messages must come in the order of the files. The missing
  // file has no line or column to name, so its message starts with "lawgs: ".
  EXPECT_EQ(c.err, bad + ":3:1: error: the header announces 1 lines of 2 points (6 values), but 3 values follow "
                         "(object 'A')\r\n" +
                       good + ":8:1: warning: the name 'NOSE' is also that of object 2 at line 2\r\n" +
                       "lawgs: Cannot open " + missing + ": No such file or directory\r\n");
  EXPECT_NE(c.out.find(bad + ": title \"t\"\r\n" + bad + ": unsound: 0 objects read before the fault\r\n"),
            std::string::npos);
  EXPECT_NE(c.out.find(good + ": sound: 4 objects, 14 points, 28 with the images, 1 warning\r\n"), std::string::npos);
  // An object without points is still listed and counted, with "empty" in place of its ranges.
  EXPECT_NE(c.out.find("  object 1 'EMPTY': 2 x 0 points, empty, global image in x-z\r\n"), std::string::npos);
  EXPECT_NE(c.out.find(missing + ": unsound: it cannot be read\r\n"), std::string::npos);
  EXPECT_TRUE(c.out.ends_with("3 files: 1 sound, 2 unsound\r\n"));
}

}  // namespace
}  // namespace lawgs
