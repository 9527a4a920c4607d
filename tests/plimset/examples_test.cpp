// The examples and fixtures converted by the real plimset, against golden
// files that the Fortran reference beside them derives independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/plimset/console.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf_lines;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::Workdir;

const fs::path source_dir = SOURCE_DIR;
// Built from source_dir, so it has to stay below it: within one source file, such constants are
// initialized in the order of their definitions.
const fs::path golden_dir = source_dir / "tests/plimset/golden";

struct Input {
  std::string name;  // without ".inp"
  fs::path path;
};

std::vector<Input> inputs() {
  std::vector<Input> found;
  for (const auto& entry : fs::directory_iterator(golden_dir))
    if (entry.path().extension() == ".inp") found.push_back({entry.path().stem().string(), entry.path()});
  // A directory is listed in no promised order; sorting makes each run take the inputs in the same
  // one.
  std::sort(found.begin(), found.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
  return found;
}

// The lines of a golden file, which ends its lines with plain line feeds.
std::vector<std::string> golden_lines(const std::string& name) {
  std::string text;
  // crlf_lines splits text that ends its lines with CR LF, so a CR is put before each line feed
  // first.
  for (char c : read_file(golden_dir / (name + ".wgs"))) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return crlf_lines(text);
}

// hh:mm, the day in three columns, the month's letters, the year.
bool looks_like_stamp(const std::string& s) {
  // The length check comes first because the fixed positions below would otherwise run past the
  // end. "09:05  7Dec2008" has the 15 characters wanted.
  if (s.size() != 15) return false;
  auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(s[i])) != 0; };
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // The month must start at a multiple of 3: "anF" also occurs in the joined names, at 1, and is
  // no month.
  const std::size_t month = months.find(s.substr(8, 3));
  return digit(0) && digit(1) && s[2] == ':' && digit(3) && digit(4) && s[5] == ' ' &&
         (s[6] == ' ' || digit(6)) && digit(7) && month != std::string::npos && month % 3 == 0 && digit(11) &&
         digit(12) && digit(13) && digit(14);
}

TEST(Golden, TheReferenceDerivesEveryGoldenFile) {
  const auto all = inputs();
  // Without a least number of inputs, an empty directory would pass both tests with nothing
  // checked.
  ASSERT_GE(all.size(), 7u);
  for (const Input& input : all) {
    Workdir dir;
    // The quotes keep a path with blanks in one piece when the shell splits the command.
    const std::string command = "'" REFERENCE_PATH "' '" + input.path.string() + "' '" +
                                (dir.path() / "derived.wgs").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << input.name;
    EXPECT_EQ(dir.read("derived.wgs"), read_file(golden_dir / (input.name + ".wgs"))) << input.name;
  }
}

TEST(Examples, EachConvertsToItsGoldenFileWithTheFullDialogue) {
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.name);
    Workdir dir;
    const std::string file = input.name + ".inp";
    const std::string text = read_file(input.path);
    dir.write(file, text);
    auto run = run_program(dir, PLIMSET_PATH, {file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    EXPECT_EQ(crlf_lines(run.out), plimset_e2e::clean_console(file, text));

    auto lines = crlf_lines(dir.read("qrl.wgs"));
    ASSERT_FALSE(lines.empty());
    const std::string title = " Created by plimset from " + file + "    ";
    EXPECT_EQ(lines[0].substr(0, title.size()), title);
    // substr throws when its start is past the end, so min keeps a title line that is too short an
    // ordinary failure.
    EXPECT_TRUE(looks_like_stamp(lines[0].substr(std::min(title.size(), lines[0].size())))) << lines[0];
    // The title holds the time of the run, so it is checked by its form above and dropped here;
    // the golden files begin after it.
    lines.erase(lines.begin());
    EXPECT_EQ(lines, golden_lines(input.name));
  }
}

}  // namespace
