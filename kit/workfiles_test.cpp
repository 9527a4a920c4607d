/*
 * Checks when and how an output work file replaces what stood at its path. The tests first place
 * something at the path, then write through the stream and look at what is on disk. Records gather
 * in memory, so the file is read only after a flush, a close or the stream's destruction.
 */
#include "kit/workfiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kit {
namespace {

namespace fs = std::filesystem;

class WorkFileOutTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("workfiles_test." + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  void put(const char* name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the caller goes on.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const char* name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(WorkFileOutTest, AnEarlierFileStaysWholeUntilTheFirstWriteCutsItToTheNewBytes) {
  const std::string earlier(100000, 'z');
  put("out.wgs", earlier);
  auto out = WorkFileOut::create(path("out.wgs"));
  out->pending() += "title";
  out->end_record();
  EXPECT_EQ(read("out.wgs"), earlier);  // nothing is written yet
  out->flush();
  EXPECT_EQ(read("out.wgs"), "title\r\n");
  out->pending() += "more";
  out->end_record();
  out->close();
  EXPECT_EQ(read("out.wgs"), "title\r\nmore\r\n");
}

TEST_F(WorkFileOutTest, WhatIsWrittenIsAllTheFileHoldsWhateverItHeldBefore) {
  const std::string written(70000, 'n');  // more than a block: written in two parts
  // Empty, shorter and longer than the 70000 bytes written: without a cut, the longest would leave
  // 130000 old bytes behind.
  for (const std::string& earlier : {std::string(), std::string(10, 'z'), std::string(200000, 'z')}) {
    put("out.wgs", earlier);
    auto out = WorkFileOut::create(path("out.wgs"));
    out->put_records(written);
    out->close();
    EXPECT_EQ(read("out.wgs"), written) << earlier.size();
  }
}

TEST_F(WorkFileOutTest, NothingWrittenLeavesAnEmptyFileAtTheCloseOrWhenItGoes) {
  put("out.wgs", "earlier");
  WorkFileOut::create(path("out.wgs"))->close();
  EXPECT_EQ(read("out.wgs"), "");
  put("out.wgs", "earlier");
  // The returned temporary is destroyed here, so its destructor alone must empty the file.
  WorkFileOut::create(path("out.wgs"));
  EXPECT_EQ(read("out.wgs"), "");
}

TEST_F(WorkFileOutTest, AFileThatIsNoRegularOneIsWrittenAsItIs) {
  fs::create_symlink("/dev/null", dir_ / "out.wgs");
  auto out = WorkFileOut::create(path("out.wgs"));
  out->pending() += "title";
  out->end_record();
  out->close();
  // Still a link: the output went through it and did not put a regular file in its place.
  EXPECT_TRUE(fs::is_symlink(dir_ / "out.wgs"));
}

}  // namespace
}  // namespace kit
