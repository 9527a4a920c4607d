#include "lawgs/header.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lawgs/freefield.h"

namespace lawgs {
namespace {

// The values of an object: its header line, then text lines of the given
// numbers of values. A header value's column here is its place in the line.
struct Values {
  Values(const std::string& header_line, const std::vector<int>& lines) {
    std::istringstream in(header_line);
    std::string token;
    int column = 1;
    while (in >> token) {
      if (head.size() < header_units) head.push_back({token, {2, column++}, read_number(token).value});
      ++count;
    }
    starts.push_back(0);
    std::int64_t first = count;
    for (int n : lines) {
      if (n > 0) starts.push_back(first);
      first += n;
    }
    count = first;
  }
  Header read() const { return read_header({head, count, starts}, "w.wgs", {2, 1}, "NET"); }
  std::string fault() const {
    try {
      read();
    } catch (const ReadFault& f) {
      return f.what();
    }
    return "no fault";
  }

  std::vector<HeaderUnit> head;
  std::int64_t count = 0;
  std::vector<std::int64_t> starts;
};

// Text lines of an object of `lines` lines of `points` points, written
// `per_line` points to a text line, each object line starting a text line.
std::vector<int> layout(int lines, int points, int per_line) {
  std::vector<int> sizes;
  for (int l = 0; l < lines; ++l)
    for (int p = 0; p < points; p += per_line) sizes.push_back(3 * std::min(per_line, points - p));
  return sizes;
}

TEST(ReadHeader, ReadsFourteenValuesOverAsManyLinesAsTheyTake) {
  Header h = Values("7 2 3 1 90 0 -90 1.5 0 0 2 2 2 0", layout(2, 3, 1)).read();
  EXPECT_EQ(h.number, 7);
  EXPECT_EQ(h.lines, 2);
  EXPECT_EQ(h.points, 3);
  EXPECT_EQ(h.units, 14);
  EXPECT_EQ(h.transform.local, Mirror::XZ);
  EXPECT_EQ(h.transform.rotation, (std::array<float, 3>{90.0f, 0.0f, -90.0f}));
  EXPECT_EQ(h.transform.translation, (std::array<float, 3>{1.5f, 0.0f, 0.0f}));
  EXPECT_EQ(h.transform.scale, (std::array<float, 3>{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(h.transform.global, Mirror::None);
  EXPECT_TRUE(h.touching.empty());

  // A header wrapped over three lines, as a list-directed write does it.
  Values wrapped("1 2 2 3", {});
  for (const char* more : {"0. 0. 0. 0.", "0. 0. 1. 1.", "1. 2"}) {
    wrapped.starts.push_back(wrapped.count);
    std::istringstream in(more);
    std::string token;
    while (in >> token) {
      wrapped.head.push_back({token, {3, 1}, read_number(token).value});
      ++wrapped.count;
    }
  }
  wrapped.starts.push_back(wrapped.count);
  wrapped.count += 12;
  h = wrapped.read();
  EXPECT_EQ(h.lines, 2);
  EXPECT_EQ(h.transform.local, Mirror::YZ);
  EXPECT_EQ(h.transform.global, Mirror::XY);
}

TEST(ReadHeader, SplitsCountsThatTouch) {
  struct Case {
    const char* line;
    std::vector<int> text_lines;
    std::int32_t number, lines, points;
    const char* touching;
  };
  const Case cases[] = {
      // strandic int(3): 100 lines of 4 points, two points a text line
      {"  1100  4   0    0 0 0   0 0 0   1 1 1   1", layout(100, 4, 2), 1, 100, 4, "1100 4"},
      // all three counts touch
      {"  5100100   0    0 0 0   0 0 0   1 1 1   1", layout(100, 100, 2), 5, 100, 100, "5100100"},
      // the object number filled its column
      {"100  2  3   0    0 0 0   0 0 0   1 1 1   1", layout(2, 3, 2), 100, 2, 3, ""},
      {"  3  2100   0    0 0 0   0 0 0   1 1 1   1", layout(2, 100, 2), 3, 2, 100, "3 2100"},
      // plimset int(4): 1000 lines of 10 points, one point a text line
      {"   11000  10 0   0 0 0   0 0 0   1 1 1   0", layout(1000, 10, 1), 1, 1000, 10, "11000 10"},
      // 11 x 111 or 111 x 11: the text lines of an odd count of points tell
      {"  5 11111   0    0 0 0   0 0 0   1 1 1   1", layout(11, 111, 2), 5, 11, 111, "5 11111"},
      {"  5 11111   0    0 0 0   0 0 0   1 1 1   1", layout(111, 11, 2), 5, 111, 11, "5 11111"},
  };
  for (const Case& c : cases) {
    Header h = Values(c.line, c.text_lines).read();
    EXPECT_EQ(h.number, c.number) << c.line;
    EXPECT_EQ(h.lines, c.lines) << c.line;
    EXPECT_EQ(h.points, c.points) << c.line;
    EXPECT_EQ(h.touching, c.touching) << c.line;
    EXPECT_EQ(h.transform.global, c.line[std::string(c.line).size() - 1] == '1' ? Mirror::XZ : Mirror::None);
    EXPECT_EQ(h.transform.scale, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
  }
}

TEST(ReadHeader, ReportsWhatIsWrong) {
  struct Case {
    const char* line;
    std::vector<int> text_lines;
    const char* fault;
  };
  const Case cases[] = {
      {"1 2 3 0 0 0 0 0 0 0 1 1 1 0", {3, 3, 3, 3, 3},
       "w.wgs:2:1: the header announces 2 lines of 3 points (18 values), but 15 values follow (object 'NET')"},
      {"1 2 3", {}, "w.wgs:2:1: the header of object 'NET' holds 3 of its 14 values"},
      {"1 2 3 5 0 0 0 0 0 0 1 1 1 0", layout(2, 3, 1),
       "w.wgs:2:4: the local symmetry flag is 5; it is 0 (none), 1 (x-z plane), 2 (x-y plane) or 3 (y-z plane) "
       "(object 'NET')"},
      {"1 2 3 0 0 0 0 0 0 0 1 1 1 0.", layout(2, 3, 1),
       "w.wgs:2:14: expected an integer for the global symmetry flag, found \"0.\" (object 'NET')"},
      {"1 -2 3 0 0 0 0 0 0 0 1 1 1 0", {}, "w.wgs:2:2: the number of lines is negative (-2) (object 'NET')"},
      {"1 2 99999999999 0 0 0 0 0 0 0 1 1 1 0", {},
       "w.wgs:2:3: the number of points per line \"99999999999\" is beyond the 32-bit range (object 'NET')"},
      {"WING 2 3 0 0 0 0 0 0 0 1 1 1 0", {},
       "w.wgs:2:1: expected an integer for the object number, found \"WING\" (object 'NET')"},
      // one point a text line shows nothing of the split
      {"  5 11111   0    0 0 0   0 0 0   1 1 1   1", layout(11, 111, 1),
       "w.wgs:2:1: the header's counts touch (\"5 11111\") and can be read as 5 11 111 or 5 111 11; the points do "
       "not tell which (object 'NET')"},
      {"  1100  4   0    0 0 0   0 0 0   1 1 1   1", {6, 6},
       "w.wgs:2:1: the header's counts touch (\"1100 4\") and no split of them announces the values that follow "
       "(object 'NET')"},
  };
  for (const Case& c : cases) EXPECT_EQ(Values(c.line, c.text_lines).fault(), c.fault) << c.line;
}

}  // namespace
}  // namespace lawgs
