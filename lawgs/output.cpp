/*
 * Writes text as records and makes a set of files appear together. Each create opens a stream
 * under a random hidden name and keeps it in files_; the caller fills the output it gets back, and
 * commit closes the whole set before the first rename. The destructor cleans up whatever a File
 * still records, so commit blanks each field once it is dealt with.
 */
#include "lawgs/output.h"

#include <cerrno>
#include <random>

#include "kit/fault.h"

namespace lawgs {
namespace {

// A name beside `path` (same directory, so that the rename stays on one file
// system), hidden and unlikely to be taken.
std::string temporary_beside(const std::string& path, unsigned token) {
  const std::size_t slash = path.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  static constexpr char digits[] = "0123456789abcdef";
  std::string tag;
  // The lowest four bits come first: token 0x12 gives the tag 21000000.
  for (int i = 0; i < 8; ++i, token >>= 4) tag += digits[token & 15];
  return path.substr(0, base) + "." + path.substr(base) + "." + tag + ".tmp";
}

}  // namespace

// A final '\n' opens one more, empty record, so "a\n" gives two records; empty text gives one.
void put_lines(kit::OutStream& out, std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    out.pending() += text.substr(0, end);
    out.end_record();
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

OutputFiles::~OutputFiles() {
  for (File& f : files_) {
    if (f.out) f.out.reset();  // FileOut flushes quietly; nothing of it is kept
    if (f.stream != nullptr) std::fclose(f.stream);
    if (!f.temporary.empty()) std::remove(f.temporary.c_str());
  }
}

kit::OutStream& OutputFiles::create(const std::string& path) {
  static std::random_device seed;
  static std::minstd_rand tokens(seed());
  File f;
  f.target = path;
  // "x": never open a file that is already there; try another name instead.
  for (int attempt = 0; attempt < 100 && f.stream == nullptr; ++attempt) {
    f.temporary = temporary_beside(path, static_cast<unsigned>(tokens()));
    errno = 0;
    f.stream = std::fopen(f.temporary.c_str(), "wbx");
    if (f.stream == nullptr && errno != EEXIST) break;
  }
  if (f.stream == nullptr) kit::fail_file("Cannot create", path, errno);
  f.out = std::make_unique<kit::FileOut>(f.stream, path, false);
  files_.push_back(std::move(f));
  // The FileOut lives on the heap, so this reference outlasts the growth of files_, but not the
  // commit.
  return *files_.back().out;
}

void OutputFiles::commit() {
  for (File& f : files_) {
    f.out->flush();
    f.out.reset();
    std::FILE* stream = f.stream;
    // Cleared before the close, so that the destructor does not close the stream again when fclose
    // fails.
    f.stream = nullptr;
    errno = 0;
    if (std::fclose(stream) != 0) kit::fail_file("Cannot write", f.target, errno);
  }
  for (File& f : files_) {
    errno = 0;
    if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0) {
      // Saved first, since remove may change errno and clear destroys the File that holds the
      // target.
      const int error = errno;
      const std::string target = f.target;
      for (File& left : files_)
        if (!left.temporary.empty()) std::remove(left.temporary.c_str());
      files_.clear();
      kit::fail_file("Cannot create", target, error);
    }
    f.temporary.clear();
  }
}

}  // namespace lawgs
