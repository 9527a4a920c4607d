#include "kit/workfiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kit/fault.h"

namespace kit {
namespace {

// A block of the output and the record that crosses its end.
constexpr std::size_t buffer_room = stream_block + 4096;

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

// The size of the open file when it is a regular one; 0 otherwise, since
// only a regular file keeps bytes to be cut.
off_t regular_size(std::FILE* file) {
  struct stat st {};
  return ::fstat(::fileno(file), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

}  // namespace

std::unique_ptr<WorkFileOut> WorkFileOut::create(const std::string& name, bool readable) {
  errno = 0;
  const int fd = ::open(name.c_str(), (readable ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) fail_file("Cannot create", name, errno);
  std::FILE* file = ::fdopen(fd, readable ? "w+b" : "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    fail_file("Cannot create", name, error);
  }
  auto out = std::make_unique<WorkFileOut>(file, name);
  out->earlier_ = regular_size(file);
  return out;
}

WorkFileOut::WorkFileOut(std::FILE* file, std::string name) : OutStream(std::move(name)), file_(file) {
  std::setvbuf(file_, nullptr, _IONBF, 0);
  // Room for a block from the start: the records of a short run are not
  // copied again and again as the buffer grows.
  pending().reserve(buffer_room);
}

WorkFileOut::~WorkFileOut() {
  if (file_ == nullptr) return;
  flush_quietly();
  cut_quietly();
  std::fclose(file_);
}

void WorkFileOut::deliver(std::string_view first, std::string_view second) {
  if (file_ == nullptr) return;
  if (!write_fully(::fileno(file_), first, second)) {
    const int error = errno;
    // What did reach the file stays, as after any failed write.
    written_ = std::max(written_, ::lseek(::fileno(file_), 0, SEEK_CUR));
    cut_quietly();
    fail_file("Cannot write", name(), error);
  }
  written_ += static_cast<off_t>(first.size() + second.size());
  cut();
}

// Written from its start, the file ends where the bytes of this run end.
void WorkFileOut::cut() {
  const bool longer = earlier_ > written_;
  earlier_ = 0;
  errno = 0;
  if (longer && ::ftruncate(::fileno(file_), written_) != 0) fail_file("Cannot write", name(), errno);
}

void WorkFileOut::cut_quietly() noexcept {
  try {
    cut();
  } catch (...) {
  }
}

void WorkFileOut::settle() {
  flush();
  cut();
}

void WorkFileOut::close() {
  if (file_ == nullptr) return;
  settle();
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  if (std::fclose(file) != 0) fail_file("Cannot write", name(), errno);
}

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
