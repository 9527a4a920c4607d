// The files a run writes in its working directory, held by that run alone:
// two runs of one program in one directory would write into each other's
// files, and an input that is one of them would be replaced before it is
// read.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kit {

struct WorkFile {
  const char* name;
  bool scratch;  // the staged copy; otherwise an output file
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
