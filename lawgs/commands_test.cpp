/*
 * Runs the whole program in process through lawgs_main, with strings for its two streams and real
 * files in a scratch directory. The tests compare the exit status and the exact text, line ends
 * included.
 */
#include "lawgs/commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lawgs/output.h"
#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

// Binary mode keeps each "\r\n" as written, so the comparison sees the true line ends.
std::string testing_read(const test_files::Workdir& dir, const std::string& name) {
  std::ifstream in(dir.path() / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Ran {
  int status;
  std::string out, err;
};

Ran run(std::vector<std::string> args) {
  std::vector<const char*> argv{"lawgs"};
  // The pointers lead into the strings of args, which live until run returns.
  for (const std::string& a : args) argv.push_back(a.c_str());
  kit::StringOut out, err;
  const int status = lawgs_main(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.text(), err.text()};
}

TEST(Commands, EndWithTheStatusOfWhatHappened) {
  test_files::Workdir dir;
  const std::string good = dir.write("good.wgs", "t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 2 3\n");
  // The x is the fifth character of the fourth line, hence 4:5 in the reports below.
  const std::string bad = dir.write("bad.wgs", "t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 2 x\n");
  EXPECT_EQ(run({"--version"}).out, "lawgs 1.0\r\n");
  EXPECT_EQ(run({"check", good}).status, 0);
  Ran r = run({"check", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, bad + ":4:5: error: expected a number, found \"x\" (object 'A')\r\n");
  // export gives the same report as check, since its first pass reads the input before anything is
  // written.
  r = run({"export", "--to=obj", bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, bad + ":4:5: error: expected a number, found \"x\" (object 'A')\r\n");
  r = run({"svg", (dir.path() / "none.wgs").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lawgs: Cannot open " + (dir.path() / "none.wgs").string() + ": No such file or directory\r\n");
  r = run({"check"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "lawgs: check needs a FILE\r\nTry 'lawgs --help' for more information.\r\n");
  r = run({"export", "--to=obj", good});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(testing_read(dir, "good.obj").starts_with("# written by lawgs from a LaWGS file: t\r\no A\r\ng A\r\nv 1 2 3\r\n"));
}

TEST(PutLines, EndsEveryLineAsARecord) {
  kit::StringOut out;
  // The empty line becomes a record of its own, and the last line is ended although it has no
  // newline.
  put_lines(out, "a\nb\n\nc");
  EXPECT_EQ(out.text(), "a\r\nb\r\n\r\nc\r\n");
}

}  // namespace
}  // namespace lawgs
