#include "lawgs/reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace lawgs {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(LAWGS_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct File {
  std::string title;
  std::vector<Object> objects;
};

File read_text(const std::string& text) {
  File file;
  read_all(text, [&](const Object& o) { file.objects.push_back(o); });
  kit::MemorySource bytes(text);
  file.title = Reader(bytes, "memory").title();
  return file;
}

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
  EXPECT_EQ(upper.xyz, (Points{0, 0, 0, 1, 0, 0.125f, 2, 0, 0, 0.5f, 4, 0, 1.25f, 4, 0.0625f, 2, 4, 0}));
  EXPECT_EQ((Position{2, 2}).line, upper.name_at.line);
  EXPECT_EQ(upper.header_at.line, 3);
  EXPECT_EQ(upper.header_at.column, 12);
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
  EXPECT_EQ(canard.xyz, (Points{15, 2, 0, 16, 2, 0, 17, 3, 0}));  // 1.5+1 is 15
  EXPECT_EQ(f.objects[2].name, "PILOT'S CAP");
  EXPECT_EQ(f.objects[2].transform.global, Mirror::YZ);
  EXPECT_EQ(f.objects[2].xyz, (Points{-1, 0.5f, 2}));
}

// strandic's int(3) counts of 100 or more, and fixed(12,6) values of -1000 or
// less, fill their columns and touch the field before them.
TEST(Reader, ReadsFieldsThatTouch) {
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

TEST(Reader, NotesPointsOnTheHeaderLine) {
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
  };
  for (const Case& c : cases) EXPECT_EQ(fault_of(c.text), c.fault) << c.text;
}

// Any bytes end in objects or in a fault, never in a crash, a hang or another
// exception; run in the sanitizer build as well.
TEST(Reader, SurvivesAnyBytes) {
  const std::string seeds[] = {fixture("corvel.wgs"), fixture("plimset.wgs"), fixture("strandic.wgs"),
                               fixture("foreign.wgs")};
  const char alphabet[] = "0123456789.+-eEdD'\" ,\t\r\n*/NaI";
  std::mt19937 random(11);
  int faults = 0, reads = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = seeds[static_cast<std::size_t>(i) % 4];
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1 + random() % 20); break;
        case 2: text.insert(at, 1, static_cast<char>(random() % 256)); break;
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
  EXPECT_GT(faults, 1000);
  EXPECT_GT(reads, 100);
}

}  // namespace
}  // namespace lawgs
