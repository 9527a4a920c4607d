/*
 * Checks the LaWGS reader by feeding it texts held in memory and comparing the objects, notices
 * and fault messages it gives with exact expectations. Short literals and fixture files go through
 * read_text, which gathers the title and copies of the objects, or through fault_of, which turns a
 * thrown ReadFault into its message. Two tests drive a Reader directly, because they choose the
 * size of its buffer. The random tests seed their own generators, so no state passes from one test
 * to another.
 */
#include "lawgs/reader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace lawgs {
namespace {

// Binary mode keeps CR LF as it stands in the file on any platform; a text-mode stream may turn it
// into a bare LF, and the tests would no longer cover both line ends. LAWGS_FIXTURES must be
// defined by the build as the directory of the fixtures.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(LAWGS_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The result of reading one text to its end; the objects are copies, so they outlive the reader.
struct File {
  std::string title;
  std::vector<Object> objects;
};

// Reads the text twice: read_all hands out objects but no title, so a second Reader is built just
// for its constructor, which reads the title line. A fault in either pass leaves as an exception
// and fails the calling test.
File read_text(const std::string& text) {
  File file;
  // The copy is needed because the reference is lent for the length of the call, while the tests
  // look at the objects after the reading is over.
  read_all(text, [&](const Object& o) { file.objects.push_back(o); });
  kit::MemorySource bytes(text);
  // title() refers into the temporary Reader; the assignment copies the string before that Reader
  // is destroyed at the end of the statement.
  file.title = Reader(bytes, "memory").title();
  return file;
}

// Gives the message of the first fault, place included, or "no fault" when the text reads to its
// end, so that a missing fault shows up as a plain difference between two strings. An exception of
// another type is not caught here and fails the test.
std::string fault_of(const std::string& text) {
  try {
    read_all(text);
  } catch (const ReadFault& fault) {
    return fault.what();
  }
  return "no fault";
}

using Points = std::vector<float>;

TEST(Reader, ReadsTheCorvelLayout) {
  File f = read_text(fixture("corvel.wgs"));
  // The blank at the start of the title line belongs to the title and is kept.
  EXPECT_EQ(f.title, " Created by corvel from: wing.inp");
  ASSERT_EQ(f.objects.size(), 3u);
  const Object& upper = f.objects[0];
  EXPECT_EQ(upper.name, "WING UPPER");
  EXPECT_EQ(upper.number, 1);
  EXPECT_EQ(upper.lines, 2);
  EXPECT_EQ(upper.points, 3);
  EXPECT_EQ(upper.transform.local, Mirror::None);
  EXPECT_EQ(upper.transform.global, Mirror::XZ);
  EXPECT_FALSE(upper.transform.moves());
  // Coordinates stand line after line, x, y and z of each point together: 2 lines of 3 points give
  // 18 floats, and the second line begins at index 9 with 0.5, 4, 0. The values are exact in
  // binary, so comparing for equality is sound.
  EXPECT_EQ(upper.xyz, (Points{0, 0, 0, 1, 0, 0.125f, 2, 0, 0, 0.5f, 4, 0, 1.25f, 4, 0.0625f, 2, 4, 0}));
  EXPECT_EQ((Position{2, 2}).line, upper.name_at.line);
  EXPECT_EQ(upper.header_at.line, 3);
  EXPECT_EQ(upper.header_at.column, 12);
  // Index 5 is the z of the second point and index 14 (3 * 4 + 2) the z of the fifth. Both have
  // the opposite sign to the upper surface, which shows that the second object has its own points
  // and not those left from the first.
  EXPECT_EQ(f.objects[1].xyz[5], -0.125f);
  EXPECT_EQ(f.objects[1].xyz[14], -0.0625f);
  const Object& pod = f.objects[2];
  EXPECT_EQ(pod.name, "POD #           1");  // the blank before the apostrophe goes
  EXPECT_EQ(pod.number, 31);
  EXPECT_EQ(pod.transform.global, Mirror::None);
  EXPECT_EQ(pod.xyz, (Points{3, 1, 0, 3, 1, 0, 4, 1.5f, 0, 4, 1, 0.5f}));
  for (const Object& o : f.objects) EXPECT_TRUE(o.notices.empty());
}

TEST(Reader, ReadsThePlimsetLayout) {
  File f = read_text(fixture("plimset.wgs"));
  ASSERT_EQ(f.objects.size(), 3u);
  EXPECT_EQ(f.objects[0].name, "BODY");
  EXPECT_EQ(f.objects[0].number, 1);
  // The first line is one point written three times. Such a degenerate line must come through with
  // its three points, or the lines would no longer have equal length.
  EXPECT_EQ(f.objects[0].xyz, (Points{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, -1.5f, 10, 1.5f, 0, 10, 0, 1.5f}));
  EXPECT_EQ(f.objects[1].name, "WING");
  EXPECT_EQ(f.objects[1].number, 11);
  EXPECT_EQ(f.objects[1].lines, 2);
  EXPECT_EQ(f.objects[1].points, 2);
  EXPECT_EQ(f.objects[2].xyz, (Points{8, 0, 1.5f, 9, 0, 1.5f, 9, 0, 4, 9.5f, 0, 4}));
  EXPECT_EQ(f.objects[2].transform.global, Mirror::None);
}

TEST(Reader, ReadsTheStrandicLayouts) {
  File f = read_text(fixture("strandic.wgs"));
  ASSERT_EQ(f.objects.size(), 4u);
  EXPECT_EQ(f.objects[0].name, "NOSE");
  EXPECT_EQ(f.objects[0].number, 2);
  EXPECT_EQ(f.objects[0].points, 3);  // two points, then one, on each object line
  EXPECT_EQ(f.objects[0].xyz, (Points{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, -0.5f, 1, 0.5f, 0, 1, 0, 0.5f}));
  EXPECT_EQ(f.objects[0].transform.global, Mirror::XZ);
  EXPECT_EQ(f.objects[1].xyz, (Points{1, 0.5f, 0, 2, 0.5f, 0, 1, 1, 0, 2, 1.25f, 0}));
  EXPECT_EQ(f.objects[2].name, "TAIL");
  EXPECT_EQ(f.objects[2].xyz, (Points{5, 0, -0.25f, 5, 0.25f, 0, 6, 0, -0.125f, 6, 0.125f, 0}));
  EXPECT_EQ(f.objects[3].name, "EMPTY");
  // An object that announces 2 lines of 0 points is still handed out, with its counts as written
  // and no coordinates.
  EXPECT_EQ(f.objects[3].lines, 2);
  EXPECT_EQ(f.objects[3].points, 0);
  EXPECT_TRUE(f.objects[3].xyz.empty());
}

TEST(Reader, ReadsForeignLayouts) {
  File f = read_text(fixture("foreign.wgs"));
  ASSERT_EQ(f.objects.size(), 3u);
  const Object& fin = f.objects[0];
  EXPECT_EQ(fin.name, "FIN");
  EXPECT_EQ(fin.number, 5);
  EXPECT_EQ(fin.transform.rotation, (std::array<float, 3>{90, 0, 0}));
  EXPECT_EQ(fin.transform.translation, (std::array<float, 3>{15, 0, -1}));  // 1.5D1
  EXPECT_EQ(fin.transform.scale, (std::array<float, 3>{2, 2, 2}));
  EXPECT_EQ(fin.xyz, (Points{0, 0, 0, 1, 0, 0, 0, 1, 1.5f, 1, 1, 1.5f}));
  const Object& canard = f.objects[1];
  EXPECT_EQ(canard.name, "CANARD");  // in double quotes, values between commas
  EXPECT_EQ(canard.transform.local, Mirror::XZ);
  EXPECT_EQ(canard.transform.rotation[2], 180);
  // An exponent may stand without its letter when it has a sign, so 1.5+1 is one value, 1.5 times
  // 10, and not two numbers that touch.
  EXPECT_EQ(canard.xyz, (Points{15, 2, 0, 16, 2, 0, 17, 3, 0}));  // 1.5+1 is 15
  EXPECT_EQ(f.objects[2].name, "PILOT'S CAP");
  EXPECT_EQ(f.objects[2].transform.global, Mirror::YZ);
  EXPECT_EQ(f.objects[2].xyz, (Points{-1, 0.5f, 2}));
}

// What Python geometry builders for panel codes write: bare names, CR LF,
// one point a line, blanks in the header, every object numbered 1, and long
// wakes. The fixture's points follow the rule point(l, p) = base + l * along
// the lines + p * along the points.
TEST(Reader, ReadsBareNamesByTheirCounts) {
  // One row per object of the fixture, holding the rule that makes its points in place of the
  // points themselves.
  struct Expected {
    const char* name;
    int lines, points;
    std::array<float, 3> base, line_step, point_step;
    std::int64_t name_line;
  };
  const Expected expected[] = {
      {"fuselage", 4, 6, {0, 0, 0}, {0, 0.25f, 0.5f}, {2, 0, 0}, 2},
      {"wing_upper", 3, 5, {4, 0.5f, 0.5f}, {0.5f, 2, 0}, {0.5f, 0, 0.125f}, 28},
      {"wing_lower", 3, 5, {4, 0.5f, 0.5f}, {0.5f, 2, 0}, {0.5f, 0, -0.125f}, 45},
      {"wing tip", 2, 5, {5, 4.5f, 0.5f}, {0, 0, 0.125f}, {0.5f, 0, 0}, 62},
      {"htail_upper", 2, 4, {9, 0.25f, 1}, {0.25f, 1, 0}, {0.25f, 0, 0.0625f}, 74},
      {"htail_lower", 2, 4, {9, 0.25f, 1}, {0.25f, 1, 0}, {0.25f, 0, -0.0625f}, 84},
      {"vtail", 2, 4, {9, 0, 1}, {0.5f, 0, 1}, {0.25f, 0, 0}, 94},
      {"n_fb_up", 2, 3, {-1, 0, 0}, {0, 0.125f, 0}, {0.5f, 0, 0.25f}, 104},
      {"wake_wing", 3, 2, {6, 0.5f, 0.5f}, {0, 2, 0}, {994, 0, 0}, 112},
      {"wake_htail", 2, 2, {10, 0.25f, 1}, {0, 1, 0}, {990, 0, 0}, 120},
      {"wake_vtail", 2, 2, {10, 0, 1}, {0, 0, 1}, {990, 0, 0}, 126},
      {"wake_fuselage", 2, 2, {10, 0, 0}, {0, 0.75f, 0}, {990, 0, 0}, 132},
  };
  File f = read_text(fixture("bare.wgs"));
  EXPECT_EQ(f.title, "bare names, CR LF, one point a line");
  ASSERT_EQ(f.objects.size(), std::size(expected));
  for (std::size_t i = 0; i < f.objects.size(); ++i) {
    const Object& o = f.objects[i];
    const Expected& e = expected[i];
    EXPECT_EQ(o.name, e.name);
    EXPECT_EQ(o.number, 1);
    EXPECT_EQ(o.lines, e.lines) << e.name;
    EXPECT_EQ(o.points, e.points) << e.name;
    EXPECT_FALSE(o.transform.moves());
    // Builds the points in the reader's order, lines outside and points inside. For wing_upper, l
    // = 1 and p = 2 give (4 + 0.5 + 1, 0.5 + 2 + 0, 0.5 + 0 + 0.25) = (5.5, 2.5, 0.75). The steps
    // are multiples of 1/16, so the sums are exact and can be compared for equality.
    Points points;
    for (int l = 0; l < e.lines; ++l)
      for (int p = 0; p < e.points; ++p)
        for (std::size_t k = 0; k < 3; ++k)
          points.push_back(e.base[k] + static_cast<float>(l) * e.line_step[k] + static_cast<float>(p) * e.point_step[k]);
    EXPECT_EQ(o.xyz, points) << e.name;
    // A bare name is accepted but leaves one notice, placed at the line of the name; a second
    // notice here would mean that something else in the object was questioned.
    ASSERT_EQ(o.notices.size(), 1u) << e.name;
    EXPECT_EQ(o.notices[0].at.line, e.name_line);
    EXPECT_EQ(o.notices[0].message, "the name '" + std::string(e.name) +
                                        "' stands without apostrophes; readers that look for them drop the object");
  }
}

// Names of both forms in one file: a quoted object ends at its counts when a
// bare name follows, and a bare name may begin with a number.
TEST(Reader, ReadsQuotedAndBareNamesMixed) {
  // The last 11 of the 14 header values; each object below writes its own number, lines and points
  // in front of them.
  const std::string header = " 0 0 0 0 0 0 0 1 1 1 0\r\n";
  // "2 wake" can be told from data only because the object before it announces 1 line of 1 point,
  // which 7,8,9 fills. The blank line between them is passed over. Inside quotes a doubled quote
  // stands for one, so "QUOTED ""X""" ends at its last mark.
  File f = read_text("t\r\n'it''s      '\r\n1 1 2" + header + "1 2 3 4 5 6\r\nwake 1\r\n2 1 1" + header +
                     "7,8,9\r\n\r\n2 wake\r\n3 1 1" + header + "0. 0. 0.\r\n\"QUOTED \"\"X\"\"\"\r\n4 0 3" + header +
                     "last\r\n5 2 0" + header);
  ASSERT_EQ(f.objects.size(), 5u);
  EXPECT_EQ(f.objects[0].name, "it's");  // strandic's network name with its apostrophe doubled
  EXPECT_EQ(f.objects[0].xyz, (Points{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(f.objects[0].notices.empty());
  EXPECT_EQ(f.objects[1].name, "wake 1");
  EXPECT_EQ(f.objects[1].xyz, (Points{7, 8, 9}));
  EXPECT_EQ(f.objects[2].name, "2 wake");
  EXPECT_EQ(f.objects[2].number, 3);
  EXPECT_EQ(f.objects[3].name, "QUOTED \"X\"");
  // Its header says 0 lines of 3 points, so the product is zero and the next line, "last", is
  // taken as a name at once.
  EXPECT_EQ(f.objects[3].point_count(), 0);
  EXPECT_EQ(f.objects[4].name, "last");
  EXPECT_EQ(f.objects[4].lines, 2);
}

// r*c is r values of c, in the header as in the points.
TEST(Reader, ReadsRepeatCounts) {
  // The header expands to 7 2 1 0, then 0 0 0 for the rotation, 0 0 1 for the translation, 1 1 1
  // for the scale and a final 0. The run 2*0 therefore stops inside the translation, whose third
  // value is the plain 1. that follows it.
  File f = read_text("t\n'A'\n7 2 1 0 3*0. 2*0 1. 3*1. 0\n2*0.5 1\n3*-2.5E0\n");
  ASSERT_EQ(f.objects.size(), 1u);
  const Object& a = f.objects[0];
  EXPECT_EQ(a.number, 7);
  EXPECT_EQ(a.transform.translation, (std::array<float, 3>{0, 0, 1}));
  EXPECT_EQ(a.transform.scale, (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(a.xyz, (Points{0.5f, 0.5f, 1, -2.5f, -2.5f, -2.5f}));
  EXPECT_TRUE(a.notices.empty());
}

// strandic's int(3) counts of 100 or more, and fixed(12,6) values of -1000 or
// less, fill their columns and touch the field before them.
TEST(Reader, ReadsFieldsThatTouch) {
  // The header line has 13 tokens where 14 values are due, because 1100 holds two counts. The 300
  // values that follow settle the split: 1 and 100, with the separate 1 for the points, give 100 *
  // 1 * 3 = 300, while 11 and 00 or 110 and 0 would announce none.
  std::string text = "title\r\n'BIG       '\r\n  1100  1   0    0 0 0   0 0 0   1 1 1   1\r\n";
  for (int l = 0; l < 100; ++l) text += "-1000.500000-2000.250000    0.500000\r\n";
  File f = read_text(text);
  ASSERT_EQ(f.objects.size(), 1u);
  const Object& big = f.objects[0];
  EXPECT_EQ(big.lines, 100);
  EXPECT_EQ(big.points, 1);
  ASSERT_EQ(big.xyz.size(), 300u);
  EXPECT_EQ(big.xyz[0], -1000.5f);
  EXPECT_EQ(big.xyz[1], -2000.25f);
  EXPECT_EQ(big.xyz[299], 0.5f);
  ASSERT_EQ(big.notices.size(), 5u);
  EXPECT_EQ(big.notices[0].message, "the header's counts touch (\"1100 1\"); read as 1 100 1 from the points that follow");
  EXPECT_EQ(big.notices[0].at.line, 3);
  EXPECT_EQ(big.notices[0].at.column, 3);
  EXPECT_EQ(big.notices[1].message, "the numbers \"-1000.500000-2000.250000\" touch: one filled its column");
  EXPECT_EQ(big.notices[1].at.line, 4);
  EXPECT_EQ(big.notices[1].at.column, 1);
  EXPECT_EQ(big.notices[3].at.line, 6);
  EXPECT_EQ(big.notices[4].message, "97 more tokens of touching numbers in object 'BIG'");
}

// Objects of every form, many times over, read through a small buffer that
// is refilled in the middle of names, tokens and lines: each object as it
// reads alone.
TEST(Reader, ReadsAlikeThroughAnyBuffer) {
  std::vector<std::string> pieces;
  for (const char* name : {"corvel.wgs", "plimset.wgs", "strandic.wgs", "foreign.wgs", "bare.wgs"}) {
    const std::string text = fixture(name);
    // Drops the title line, since the joined text has a title of its own and a second one would be
    // read as a name.
    pieces.push_back(text.substr(text.find('\n') + 1));
  }
  std::string big = "'BIG       '\r\n  1100  1   0    0 0 0   0 0 0   1 1 1   1\r\n";
  // The third value changes from line to line, so a line lost or read twice at a refill shows in
  // the comparison.
  for (int l = 0; l < 100; ++l) big += "-1000.500000-2000.250000    0." + std::to_string(l) + "\r\n";
  pieces.push_back(big);
  pieces.push_back("'REPEATS'\n7 2 1 0 3*0. 2*0 1. 3*1. 0\n2*0.5 1\n3*-2.5E0\n");

  std::string text = "title\r\n";
  std::vector<Object> expected;
  for (int round = 0; round < 40; ++round)
    for (const std::string& piece : pieces) {
      text += piece;
      // Each piece is read alone under a short title to give the expected objects, in the same
      // order as the pieces are joined.
      read_all("t\n" + piece, [&](const Object& o) { expected.push_back(o); });
    }
  // Guards the test itself: with a text that fits the buffer no refill would happen and the
  // comparison would prove nothing.
  ASSERT_GT(text.size(), 5u * 4096);
  kit::MemorySource bytes(text);
  Reader reader(bytes, "memory", 4096);
  // One Object serves for the whole loop, so values or notices left over from the object before
  // would be seen as well.
  Object o;
  for (const Object& e : expected) {
    ASSERT_TRUE(reader.next(o));
    ASSERT_EQ(o.name, e.name);
    EXPECT_EQ(o.number, e.number);
    EXPECT_EQ(o.point_count(), e.point_count());
    EXPECT_EQ(o.xyz, e.xyz) << e.name;
    ASSERT_EQ(o.notices.size(), e.notices.size()) << e.name;
    // Notices are compared by message alone; their line numbers differ, because the joined text
    // puts each piece further down.
    for (std::size_t n = 0; n < o.notices.size(); ++n) EXPECT_EQ(o.notices[n].message, e.notices[n].message);
  }
  EXPECT_FALSE(reader.next(o));
}

// Seeded random values in every way a file may write a number, between any
// blanks, commas and line ends, in objects whose counts are plain or touch:
// each value is the float the C library rounds its digits to, through any
// buffer, and a fault after a million values is told at its place.
TEST(Reader, ReadsEveryValueAsTheCLibraryRoundsIt) {
  // The fixed seed repeats the same text from run to run. The standard leaves the method of
  // uniform_int_distribution to the library, so another standard library may produce other numbers
  // from it.
  std::mt19937_64 random(20261222);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string text = "random values\r\n";
  std::int64_t line = 2;
  std::int64_t column = 1;
  // Moves the column by the length of the text, so the text must hold no line end; end_line is
  // there for that.
  const auto put = [&](const std::string& t) {
    text += t;
    column += static_cast<std::int64_t>(t.size());
  };
  const auto end_line = [&] {
    text += pick(0, 1) != 0 ? "\r\n" : "\n";
    ++line;
    column = 1;
  };
  // A number as written, and as the C library reads it.
  const auto number = [&](std::string& canonical) {
    std::string t;
    if (pick(0, 9) == 0) {
      // Near the point halfway between two floats, in as many digits as
      // the plain numbers take.
      const float f = std::ldexp(static_cast<float>((random() >> 40) | 0x800000u), pick(-30, -16));
      char digits[64];
      // The midpoint of two neighbouring floats is exact in a double. Cutting it to 6 to 12
      // decimals moves it slightly to one side or leaves it a tie, where an error in the last
      // place of a conversion would change the float.
      std::snprintf(digits, sizeof digits, "%.*f", pick(6, 12),
                    (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * f))) / 2);
      t = digits;
    } else {
      // Draws 0 and 3 both write no sign, so half of the numbers are unsigned.
      const int sign = pick(0, 3);
      if (sign == 1) t += '-';
      if (sign == 2) t += '+';
      const int whole = pick(0, 9), fraction = pick(0, 10);
      for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + pick(0, 9));
      // Without whole digits the point is needed even when no fraction follows; the lone "." then
      // gets a 5 below and becomes ".5", since a point without digits is no number.
      if (fraction > 0 || whole == 0 || pick(0, 2) == 0) t += '.';
      for (int i = 0; i < fraction; ++i) t += static_cast<char>('0' + pick(0, 9));
      if (whole + fraction == 0) t += '5';
    }
    // From here the two spellings part: strtof does not know the exponent letter D, so the
    // canonical form takes a plain e.
    canonical = t;
    if (pick(0, 19) == 0) {
      // The range keeps values finite and normal: nine whole digits with e20 stay below 1e29, and
      // ten decimals with e-20 do not go below 1e-30 unless the value is zero.
      const std::string exponent = std::to_string(pick(-20, 20));
      const char mark = "EeDd"[pick(0, 3)];
      t += mark + exponent;
      canonical += 'e' + exponent;
    }
    return t;
  };
  // The values of an object, a few to many on each line.
  std::vector<Points> expected;
  // Writes count values and returns what they should read as. A line ends after lines_of values,
  // or earlier by a chance of 1 in 41, so line ends fall inside points and the reader cannot lean
  // on the layout.
  const auto values = [&](std::int64_t count, int lines_of) {
    Points xyz;
    int on_line = 0;
    for (std::int64_t v = 0; v < count; ++v) {
      std::string canonical;
      const std::string t = number(canonical);
      if (on_line > 0) put(pick(0, 9) == 0 ? std::string(pick(0, 1) != 0 ? ", " : "\t,") : std::string(1 + pick(0, 5), ' '));
      else put(std::string(pick(0, 6), ' '));
      put(t);
      xyz.push_back(std::strtof(canonical.c_str(), nullptr));
      if (++on_line == lines_of || pick(0, 40) == 0) {
        if (pick(0, 3) == 0) put(std::string(pick(1, 3), ' '));
        end_line();
        on_line = 0;
      }
    }
    // Closes a line left part full, so that the next name begins on a line of its own; an already
    // finished line gets no blank line after it.
    if (on_line > 0) end_line();
    return xyz;
  };
  for (int object = 1; object <= 48; ++object) {
    put("'OBJECT " + std::to_string(object) + "'");
    end_line();
    if (object % 3 == 0) {
      // Counts that touch: the values up to the next name decide them.
      put("  1100  2   0    0 0 0   0 0 0   1 1 1   1");
      end_line();
      // 1100 and 2 can announce 600 values only as 1 100 2, so exactly 3 * 100 * 2 are written;
      // one more or less would fit no split.
      expected.push_back(values(3 * 100 * 2, 6));
    } else {
      const int lines = pick(1, 60), points = pick(1, 700);
      put(std::to_string(object) + " " + std::to_string(lines) + " " + std::to_string(points) +
          " 0 0 0 0 0 0 0 1 1 1 0");
      end_line();
      expected.push_back(values(3 * static_cast<std::int64_t>(lines) * points, pick(1, 7)));
    }
  }
  put("'LAST'");
  end_line();
  put("1 1 40 0 0 0 0 0 0 0 1 1 1 0");
  end_line();
  put(" 1.5 2.5 3.5 4.5 ");
  // Taken before the faulty token is written, so line and column are where it begins: the 17
  // characters put just before bring the column to 18.
  const std::string fault = "memory:" + std::to_string(line) + ":" + std::to_string(column) +
                            ": expected a number, found \"1.5x\" (object 'LAST')";
  put("1.5x 2.5\n");
  text += std::string(100, ' ') + "\n";

  // The same text goes through a small buffer and the default one; values and the place of the
  // fault must not depend on where the refills fall.
  for (const std::size_t block : {std::size_t{4096}, Scanner::default_block}) {
    kit::MemorySource bytes(text);
    Reader reader(bytes, "memory", block);
    Object o;
    for (const Points& xyz : expected) {
      ASSERT_TRUE(reader.next(o));
      ASSERT_EQ(o.xyz.size(), xyz.size()) << o.name;
      // Comparing the bits is stricter than ==, which takes -0 and 0 as equal; a lost minus sign
      // on a zero is found this way.
      for (std::size_t i = 0; i < xyz.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(o.xyz[i]), std::bit_cast<std::uint32_t>(xyz[i])) << o.name << " value " << i;
    }
    try {
      reader.next(o);
      ADD_FAILURE() << "no fault";
    } catch (const ReadFault& f) {
      EXPECT_EQ(f.what(), fault);
    }
  }
}

TEST(Reader, NotesPointsOnTheHeaderLine) {
  // Fourteen values fill the header and the last three, on the same line, are the point. They are
  // read as usual, but a notice warns of other readers.
  File f = read_text("t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0 1 2 3\n");
  ASSERT_EQ(f.objects.size(), 1u);
  EXPECT_EQ(f.objects[0].xyz, (Points{1, 2, 3}));
  ASSERT_EQ(f.objects[0].notices.size(), 1u);
  EXPECT_EQ(f.objects[0].notices[0].message,
            "the points begin on the header line; a reader that skips the rest of the header line loses them");
}

TEST(Reader, TakesATitleAloneAndAnyLineEnds) {
  EXPECT_TRUE(read_text(" Created by corvel from: empty.inp\r\n").objects.empty());
  EXPECT_TRUE(read_text("no line end").objects.empty());
  // Blank lines may stand before a name, between header and points, and inside the space between
  // objects; a tab or a comma with blanks around it separates values. The last header ends the
  // file without a line end, and with counts of 0 its object is complete there.
  File f = read_text("t\n\n\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n\n1\t2 , 3\n\n\n'B'\r\n2 0 0 0 0 0 0 0 0 0 1 1 1 0");
  ASSERT_EQ(f.objects.size(), 2u);
  EXPECT_EQ(f.objects[0].xyz, (Points{1, 2, 3}));
  EXPECT_EQ(f.objects[1].name, "B");
  EXPECT_EQ(f.objects[1].point_count(), 0);
}

TEST(Reader, ReportsEveryFaultWithItsPlace) {
  const std::string header = "1 1 1 0 0 0 0 0 0 0 1 1 1 0\n";
  struct Case {
    std::string text;
    std::string fault;
  };
  // Two numbers in the table are derived. In "1 1 1 0 15*0." four values are read, so 10 of the
  // header and 3 of the point remain, which makes the 13 announced. In the case of 2000000*0. the
  // 44 bytes are those in front of the token: 6 for title and name lines, 38 for the header line.
  const Case cases[] = {
      {"", "memory:1:1: the file is empty; a LaWGS file begins with a title line"},
      {"t\n  WING\n", "memory:3:1: expected the header of object 'WING'"},
      {"t\n'WING\n1 1 1\n", "memory:2:1: the name has no closing apostrophe"},
      {" 'WING'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n",
       "memory:2:1: expected the name of an object, found the values \"1 1 1 0 0 0 0 0 0 0 1 1 1 0\"; the first "
       "line, which is the title, looks like a name: is the title line missing?"},
      {"t\n'WING' x\n", "memory:2:8: unexpected \"x\" after the name of object 'WING'"},
      {"t\n'JOE'S WING'\n", "memory:2:6: unexpected \"S\" after the name of object 'JOE'"},
      {"t\n'A'\n'B'\n", "memory:3:1: expected the header of object 'A'"},
      {"t\n'A'\n", "memory:3:1: expected the header of object 'A'"},
      {"t\n'A'\n" + header + "1 2 1.2.3\n", "memory:4:5: expected a number, found \"1.2.3\" (object 'A')"},
      {"t\n'A'\n" + header + "1 2 ********\n",
       "memory:4:5: a field of asterisks: its writer could not fit the number in its column (object 'A')"},
      {"t\n'A'\n" + header + "4*0.\n",
       "memory:4:1: the repeat count of \"4*0.\" makes more values than the 3 the header still announces (object "
       "'A')"},
      {"t\n'A'\n" + header + "1 NaN 3\n", "memory:4:3: \"NaN\" is not a finite 32-bit real (object 'A')"},
      {"t\n'A'\n" + header + "1 1e39 3\n", "memory:4:3: \"1e39\" is not a finite 32-bit real (object 'A')"},
      {"t\n'A'\n" + header + "1,,3\n", "memory:4:3: an empty value between two commas (object 'A')"},
      {"t\n'A'\n" + header + "1 2 3 4 5 6\n",
       "memory:3:1: the header announces 1 lines of 1 points (3 values), but 6 values follow (object 'A')"},
      {"t\n'A'\n" + header + "1 2\n'B'\n",
       "memory:3:1: the header announces 1 lines of 1 points (3 values), but 2 values follow (object 'A')"},
      {"t\n'A'\n" + header + "1 2 3 'B'\n", "memory:4:7: unexpected \"'B'\" after the last of the 3 values of object 'A'"},
      {"t\n'" + std::string(1001, 'N') + "'\n", "memory:2:1: the name is longer than 1000 characters"},
      {"t\n" + std::string(1001, 'N') + "\n", "memory:2:1: the name is longer than 1000 characters"},
      {"t\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n",
       "memory:2:1: expected the name of an object, found the values \"1 1 1 0 0 0 0 0 0 0 1 1 1 0\"; is the title line "
       "missing?"},
      // bare names: the counts end the object
      {"t\nwing\n" + header + "1 2 3\n4 5 6\nwing2\n" + header,
       "memory:3:1: the header announces 1 lines of 1 points (3 values), but 6 values follow (object 'wing')"},
      {"t\nwing\n1 1 2 0 0 0 0 0 0 0 1 1 1 0\n1 2 3\nwing2\n" + header,
       "memory:5:1: expected a number, found \"wing2\" after 3 of the 6 values that the header of object 'wing' "
       "announces"},
      {"t\nwing\nwing2\n", "memory:3:1: expected the header of object 'wing', found \"wing2\""},
      // a header line of 13 values lends the header the first value of the points
      {"t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1\n1 2 3\n", "memory:3:1: the header of object 'A' holds 13 of its 14 values"},
      {"t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1\n1.5 2 3\n", "memory:3:1: the header of object 'A' holds 13 of its 14 values"},
      {"t\nA\n1 1 1 0 0 0 0 0 0 0 1 1 1\nB\n", "memory:3:1: the header of object 'A' holds 13 of its 14 values"},
      // counts whose product no 64-bit signed integer holds are told as they stand
      {"t\n'A'\n1 2000000000 2000000000 0 0 0 0 0 0 0 1 1 1 0\n1 2 3\n",
       "memory:3:1: the header announces 2000000000 lines of 2000000000 points (12000000000000000000 values), but 3 "
       "values follow (object 'A')"},
      // counts that touch, and more values than any split announces
      {"t\n'BIG'\n  1100  1   0    0 0 0   0 0 0   1 1 1   1\n" + [] {
         // A lambda called in place builds the points: 101 rows of 3 make 303 values, while the
         // split 1 100 1 announces 300 and the others none. With 100 rows the text would read, as
         // in ReadsFieldsThatTouch.
         std::string points;
         for (int p = 0; p < 101; ++p) points += "   -1.000000   -2.000000    0.500000\n";
         return points;
       }(),
       "memory:3:3: the header's counts touch (\"1100 1\") and no split of them announces the values that follow "
       "(object 'BIG')"},
      // asterisks that touch a number, in the points and in the counts
      {"t\n'A'\n" + header + "1 0.00000***** 3\n",
       "memory:4:3: a field of asterisks: its writer could not fit the number in its column (object 'A')"},
      {"t\n'A'\n1***299 0 0 0 0 0 0 0 1 1 1 0\n",
       "memory:3:1: a field of asterisks: its writer could not fit the number in its column (object 'A')"},
      // repeat counts
      {"t\n'A'\n" + header + "0*5 1 2 3\n", "memory:4:1: the repeat count of \"0*5\" is zero (object 'A')"},
      {"t\n'A'\n" + header + "3*\n", "memory:4:1: \"3*\" repeats a null value, which is not read (object 'A')"},
      {"t\n'A'\n" + header + "3*x\n", "memory:4:1: expected a number, found \"3*x\" (object 'A')"},
      {"t\n'A'\n" + header + "3*1e39\n", "memory:4:1: \"1e39\" is not a finite 32-bit real (object 'A')"},
      {"t\n'A'\n1 1 1 0 15*0.\n",
       "memory:3:9: the repeat count of \"15*0.\" makes more values than the 13 the header still announces (object "
       "'A')"},
      {"t\n'A'\n1 100000 100000 0 0 0 0 0 0 0 1 1 1 0\n2000000*0.\n",
       "memory:4:1: the repeat count of \"2000000*0.\" makes more values than the file could hold: 2000000 repeated "
       "values in 44 bytes (object 'A')"},
      {"t\n'A'\n" + header + "1 2 " + std::string(2000, '3') + "\n",
       "memory:4:5: expected a number, found \"" + std::string(40, '3') + "...\" (object 'A')"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the input is printed with it, since
  // the expected message alone may not tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(fault_of(c.text), c.fault) << c.text;
}

// Any bytes end in objects or in a fault, never in a crash, a hang or another
// exception; run in the sanitizer build as well.
TEST(Reader, SurvivesAnyBytes) {
  const std::string seeds[] = {fixture("corvel.wgs"),  fixture("plimset.wgs"), fixture("strandic.wgs"),
                               fixture("foreign.wgs"), fixture("bare.wgs"),
                               "t\n'A'\n7 2 1 0 3*0. 2*0 1. 3*1. 0\n2*0.5 1\n3*-2.5E0\n"};
  // Characters that mean something to the reader: digits, signs, exponent letters, quotes,
  // separators, line ends, the star of repeat counts and letters of NaN. Replacing with these
  // reaches deeper than random bytes, which would mostly spoil a token at once.
  const char alphabet[] = "0123456789.+-eEdD'\" ,\t\r\n*/NaI";
  std::mt19937 random(11);
  int faults = 0, reads = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = seeds[static_cast<std::size_t>(i) % std::size(seeds)];
    const int edits = 1 + static_cast<int>(random() % 8);
    // The check for an empty text comes before each edit because an erase may have removed the
    // last byte, and the remainder by a size of 0 is undefined.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 4) {
        // The -1 leaves out the zero byte that ends the literal.
        case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1 + random() % 20); break;
        case 2: text.insert(at, 1, static_cast<char>(random() % 256)); break;
        // Copies up to 39 bytes of the text to another place in it, so that well-formed names,
        // headers and values turn up where they do not belong.
        default: text.insert(at, text.substr(random() % text.size(), random() % 40)); break;
      }
    }
    try {
      read_all(text);
      ++reads;
    } catch (const ReadFault&) {
      ++faults;
    }
  }
  // Both outcomes must be frequent: a reader that refused everything, or accepted everything,
  // would also survive the loop without showing anything.
  EXPECT_GT(faults, 1000);
  EXPECT_GT(reads, 100);
}

}  // namespace
}  // namespace lawgs
