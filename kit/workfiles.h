// The files a run writes in its working directory, held by that run alone:
// two runs of one program in one directory would write into each other's
// files, and an input that is one of them would be replaced before it is
// read.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kit/stream.h"

namespace kit {

struct WorkFile {
  const char* name;
  bool scratch;  // the staged copy; otherwise an output file
};

// An output file of the run, or its staged copy, written from its start: a
// file of that name is replaced. One that exists is not emptied when opened
// but cut to what the run writes at its first write (at its close when nothing
// is written); until then it holds the earlier bytes whole. Emptying a file
// of data when opening it costs more than the rest of a short run on ext4:
// its blocks are freed (with online discard, waiting for the device) and the
// new bytes written back when the file is closed.
class WorkFileOut final : public OutStream {
 public:
  // Ends the run with the system's reason when the file cannot be opened.
  // `readable`: open for reading as well (the staged copy).
  static std::unique_ptr<WorkFileOut> create(const std::string& name, bool readable = false);
  // Takes over a stream open on a new, empty file.
  WorkFileOut(std::FILE* file, std::string name);
  ~WorkFileOut() override;
  WorkFileOut(const WorkFileOut&) = delete;
  WorkFileOut& operator=(const WorkFileOut&) = delete;

  std::FILE* stream() const { return file_; }
  // Flushes, and the file holds what was written and nothing else; a
  // failure ends the run.
  void settle();
  // Settles and closes; a failure ends the run.
  void close();

 protected:
  void deliver(std::string_view first, std::string_view second) override;

 private:
  void cut();
  void cut_quietly() noexcept;
  std::FILE* file_;
  off_t written_ = 0;
  off_t earlier_ = 0;  // the size of the earlier file until it is cut
};

// An advisory lock, held while this lives; the system drops it with the
// process, however the run ends, so no lock outlives its run.
class WorkLock {
 public:
  // `created`: the file did not exist before the lock made it.
  WorkLock(int fd, std::string name, bool created) : fd_(fd), name_(std::move(name)), created_(created) {}
  // A file the lock made that the run never wrote into goes with the lock.
  ~WorkLock();
  WorkLock(const WorkLock&) = delete;
  WorkLock& operator=(const WorkLock&) = delete;

 private:
  int fd_;
  std::string name_;
  bool created_;
};

// Ends the run when `input` is one of `files`, under whatever name (the same
// device and inode), before any of them is opened.
void refuse_work_file_input(const char* program, std::FILE* input, const std::string& input_name,
                            const std::vector<WorkFile>& files);

// Locks the first of `files`, creating it when missing. When another run
// holds it, the run ends naming all of `files`, having touched nothing.
// Where no lock can be taken (a file that cannot be opened, a file system
// without locks), the run goes on unlocked and the creation of its files
// reports what it finds.
std::unique_ptr<WorkLock> lock_work_files(const char* program, const std::vector<WorkFile>& files);

}  // namespace kit
