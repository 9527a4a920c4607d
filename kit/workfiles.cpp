#include "kit/workfiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kit/fault.h"

namespace kit {
namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<WorkFile>& files) {
  std::string text;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) text += i + 1 == files.size() ? " and " : ", ";
    text += files[i].name;
  }
  return text;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` still names the file open as `fd`.
bool still_named(int fd, const char* name) {
  struct stat held {}, now {};
  return ::fstat(fd, &held) == 0 && ::stat(name, &now) == 0 && same_file(held, now);
}

}  // namespace

WorkLock::~WorkLock() {
  struct stat held {};
  if (created_ && ::fstat(fd_, &held) == 0 && held.st_size == 0 && still_named(fd_, name_.c_str()))
    ::unlink(name_.c_str());
  ::close(fd_);
}

void refuse_work_file_input(const char* program, std::FILE* input, const std::string& input_name,
                            const std::vector<WorkFile>& files) {
  struct stat in {};
  if (::fstat(::fileno(input), &in) != 0) return;
  for (const WorkFile& file : files) {
    struct stat work {};
    if (::stat(file.name, &work) != 0 || !same_file(work, in)) continue;
    fail("the input " + input_name + " is " + (file.scratch ? "the scratch file " : "an output file ") + program +
         " itself writes; rename it");
  }
}

std::unique_ptr<WorkLock> lock_work_files(const char* program, const std::vector<WorkFile>& files) {
  const char* name = files.front().name;
  // Read-only and non-blocking: the lock needs no more, and a FIFO of that
  // name does not stall the run here.
  constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // A run that ends removes a file its lock made, so the file locked may
  // have lost its name meanwhile: then the lock is taken again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    bool created = true;
    int fd = ::open(name, flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = ::open(name, flags);
    }
    if (fd < 0) return nullptr;
    int result;
    do {
      result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK) {
      ::close(fd);  // the file is the other run's, whoever made it
      fail(std::string("another ") + program + " run is using " + listed(files) + " in this directory");
    }
    auto lock = std::make_unique<WorkLock>(fd, name, created);
    if (result != 0 || still_named(fd, name)) return lock;
  }
  return nullptr;
}

}  // namespace kit
