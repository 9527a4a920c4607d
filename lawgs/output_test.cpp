/*
 * Checks OutputFiles against a real scratch directory: what the targets hold before and after a
 * commit, which message a failure gives, and, by counting directory entries, that no temporary
 * file stays behind.
 */
#include "lawgs/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/fault.h"
#include "tests/support/lawgs_files.h"

namespace lawgs {
namespace {

// The iterator also gives names that begin with a dot, so temporary files are counted.
std::size_t entries(const std::filesystem::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(OutputFiles, AppearOnlyWhenEveryOneIsComplete) {
  test_files::Workdir scratch;
  const std::string a = (scratch.path() / "a.txt").string(), b = (scratch.path() / "b.txt").string();
  scratch.write("a.txt", "old");
  {
    // The inner scope ends without a commit, so the destructor has to drop all three files, two of
    // them for the same target.
    OutputFiles files;
    files.create(a).pending() += "new a";
    files.create(b).pending() += "new b";
    files.create(a).flush();  // written, but the set is left unfinished
  }
  EXPECT_EQ(scratch.read("a.txt"), "old");
  EXPECT_EQ(entries(scratch.path()), 1u);  // no temporary file left
  OutputFiles files;
  files.create(a).pending() += "new a";
  files.create(b).end_record();
  files.commit();
  EXPECT_EQ(scratch.read("a.txt"), "new a");
  EXPECT_EQ(scratch.read("b.txt"), "\r\n");
  EXPECT_EQ(entries(scratch.path()), 2u);
}

TEST(OutputFiles, NameTheTargetWhenTheyCannotBeMade) {
  test_files::Workdir scratch;
  std::filesystem::create_directory(scratch.path() / "dir");
  // The directory "no" does not exist, so fopen fails with something other than EEXIST and create
  // gives up at its first attempt.
  const std::string missing = (scratch.path() / "no" / "x.svg").string();
  OutputFiles files;
  try {
    files.create(missing);
    FAIL() << "created in a directory that is not there";
  } catch (const kit::Fault& f) {
    EXPECT_EQ(f.what, "Cannot create " + missing + ": No such file or directory");
  }
  // A directory where the file should go: found at the rename, and the
  // written file removed.
  const std::string dir = (scratch.path() / "dir").string();
  OutputFiles other;
  other.create(dir).pending() += "x";
  try {
    other.commit();
    FAIL() << "replaced a directory";
  } catch (const kit::Fault& f) {
    // Compares only the text before the colon that follows the path, leaving out the system's
    // reason.
    EXPECT_EQ(f.what.substr(0, f.what.find(':', dir.size() + 8)), "Cannot create " + dir);
  }
  // The one entry left is the directory "dir" itself.
  EXPECT_EQ(entries(scratch.path()), 1u);
}

}  // namespace
}  // namespace lawgs
