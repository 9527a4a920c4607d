#include "kit/stream.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "kit/fault.h"

namespace kit {
namespace {
constexpr std::size_t block_size = stream_block;
}

void OutStream::end_record() {
  buffer_ += "\r\n";
  if (flush_every_record_) flush();
  else if (composed_size_ + buffer_.size() >= block_size) send_blocks();
}

void OutStream::put_records(std::string_view records) {
  // The writers of whole records compose nowhere else: anything composed
  // before them joins the buffer.
  if (composed_size_ > 0) {
    buffer_.insert(0, composed_.get(), composed_size_);
    composed_size_ = 0;
  }
  if (flush_every_record_) {
    buffer_ += records;
    flush();
    return;
  }
  if (buffer_.size() >= block_size) send_blocks();
  if (buffer_.size() + records.size() < block_size) {
    buffer_ += records;
    return;
  }
  // The buffered bytes and the new ones up to the last block boundary go
  // together; only the rest is copied, to wait for the next block.
  const std::size_t whole = (buffer_.size() + records.size()) / block_size * block_size;
  const std::string_view sent = records.substr(0, whole - buffer_.size());
  const std::string_view rest = records.substr(sent.size());
  // What failed to go out is dropped, so that a later flush does not retry it.
  try {
    deliver(buffer_, sent);
  } catch (...) {
    buffer_.assign(rest);
    throw;
  }
  buffer_.assign(rest);
}

char* OutStream::composing_place() {
  if (!composed_) composed_.reset(new char[block_size + composing_room]);
  // What the other writers left comes first.
  if (!buffer_.empty()) {
    if (composed_size_ + buffer_.size() >= block_size) send_blocks();
    std::memcpy(composed_.get() + composed_size_, buffer_.data(), buffer_.size());
    composed_size_ += buffer_.size();
    buffer_.clear();
  }
  return composed_.get() + composed_size_;
}

void OutStream::composed(std::size_t size) {
  if (!buffer_.empty() || size > composing_room) throw std::logic_error("a record written within composed records");
  composed_size_ += size;
  if (flush_every_record_) flush();
  else if (composed_size_ >= block_size) send_blocks();
}

// Whole blocks only, so that every write but the last starts and ends on a
// block boundary of the file, which the system writes fastest; the rest
// stays for the next block.
void OutStream::send_blocks() {
  const std::size_t whole = (composed_size_ + buffer_.size()) / block_size * block_size;
  const std::size_t from_composed = std::min(whole, composed_size_);
  // What failed to go out is dropped, so that a later flush does not retry it.
  struct Drop {
    OutStream& out;
    std::size_t from_composed, from_buffer;
    ~Drop() { out.drop(from_composed, from_buffer); }
  } drop{*this, from_composed, whole - from_composed};
  deliver(std::string_view(composed_.get(), from_composed), std::string_view(buffer_).substr(0, whole - from_composed));
}

void OutStream::drop(std::size_t from_composed, std::size_t from_buffer) {
  if (from_composed > 0)
    std::memmove(composed_.get(), composed_.get() + from_composed, composed_size_ - from_composed);
  composed_size_ -= from_composed;
  buffer_.erase(0, from_buffer);
}

void OutStream::flush() {
  if (composed_size_ == 0 && buffer_.empty()) return;
  // What failed to go out is dropped, so that a later flush does not retry it.
  struct Drop {
    OutStream& out;
    ~Drop() { out.drop(out.composed_size_, out.buffer_.size()); }
  } drop{*this};
  deliver(std::string_view(composed_.get(), composed_size_), buffer_);
}

void OutStream::flush_quietly() noexcept {
  try {
    flush();
  } catch (...) {
  }
}

std::unique_ptr<FileOut> FileOut::create(const std::string& name) {
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) fail_file("Cannot create", name, errno);
  auto out = std::make_unique<FileOut>(file, name, false);
  out->owned_ = true;
  return out;
}

FileOut::FileOut(std::FILE* file, std::string name, bool flush_every_record)
    : OutStream(std::move(name)), file_(file) {
  flush_every_record_ = flush_every_record;
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

FileOut::~FileOut() {
  flush_quietly();
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

void FileOut::close() {
  flush();
  if (owned_ && file_ != nullptr) {
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) fail_file("Cannot write", name(), errno);
  }
}

void FileOut::deliver(std::string_view first, std::string_view second) {
  if (file_ == nullptr) return;
  if (!write_fully(::fileno(file_), first, second)) fail_file("Cannot write", name(), errno);
}

bool write_fully(int fd, std::string_view first, std::string_view second) {
  iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                     {const_cast<char*>(second.data()), second.size()}};
  iovec* next = pieces;
  int left = 2;
  for (;;) {
    while (left > 0 && next->iov_len == 0) {
      ++next;
      --left;
    }
    if (left == 0) return true;
    errno = 0;
    const ssize_t n = ::writev(fd, next, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    // A write the system took in part goes on from where it stopped.
    for (auto done = static_cast<std::size_t>(n); done > 0;) {
      const std::size_t taken = std::min(done, next->iov_len);
      next->iov_base = static_cast<char*>(next->iov_base) + taken;
      next->iov_len -= taken;
      done -= taken;
      if (next->iov_len == 0) {
        ++next;
        --left;
      }
    }
  }
}

void ByteSource::skip_line() {
  for (;;) {
    if (pos_ == end_ && !refill()) return;
    const void* lf = std::memchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_));
    if (lf != nullptr) {
      pos_ = static_cast<const unsigned char*>(lf) + 1;
      return;
    }
    pos_ = end_;
  }
}

std::size_t ByteSource::read(char* to, std::size_t size) {
  std::size_t done = 0;
  while (done < size && (pos_ != end_ || refill())) {
    const std::size_t n = std::min(size - done, static_cast<std::size_t>(end_ - pos_));
    std::memcpy(to + done, pos_, n);
    pos_ += n;
    done += n;
  }
  return done;
}

FileSource::FileSource(std::FILE* file, std::string name)
    : file_(file), name_(std::move(name)), block_(new unsigned char[block_size]) {
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

void FileSource::rewind() {
  errno = 0;
  if (std::fseek(file_, 0, SEEK_SET) != 0) fail_file("Cannot rewind", name_, errno);
  pos_ = end_ = nullptr;
}

bool FileSource::refill() {
  if (read_error_) fail_file("Cannot read", name_, *read_error_);
  errno = 0;
  std::size_t n = std::fread(block_.get(), 1, block_size, file_);
  if (std::ferror(file_)) {
    // The reason is the failed read's own: a later read may not set errno.
    // The bytes read before it are used first.
    read_error_ = errno;
    std::clearerr(file_);
    if (n == 0) fail_file("Cannot read", name_, *read_error_);
  }
  if (n == 0) return false;
  pos_ = block_.get();
  end_ = pos_ + n;
  return true;
}

std::size_t FileSource::read(char* to, std::size_t size) {
  std::size_t done = 0;
  if (pos_ != end_) {
    done = std::min(size, static_cast<std::size_t>(end_ - pos_));
    std::memcpy(to, pos_, done);
    pos_ += done;
  }
  // Large requests go straight in; a small rest, through the block. A
  // failed read is reported at the next call, after the bytes before it.
  constexpr std::size_t direct = 4096;
  while (size - done >= direct && !read_error_) {
    errno = 0;
    const std::size_t n = std::fread(to + done, 1, size - done, file_);
    done += n;
    if (std::ferror(file_)) {
      read_error_ = errno;
      std::clearerr(file_);
    } else if (n == 0) {
      return done;
    }
  }
  if (read_error_ && done > 0) return done;
  return done + ByteSource::read(to + done, size - done);
}

bool LineSource::refill() {
  line_.clear();
  int c;
  while ((c = std::getc(file_)) != EOF) {
    line_ += static_cast<char>(c);
    if (c == '\n') break;
  }
  if (line_.empty()) return false;
  pos_ = reinterpret_cast<const unsigned char*>(line_.data());
  end_ = pos_ + line_.size();
  return true;
}

bool MemorySource::refill() {
  if (used_ || bytes_.empty()) return false;
  used_ = true;
  pos_ = reinterpret_cast<const unsigned char*>(bytes_.data());
  end_ = pos_ + bytes_.size();
  return true;
}

}  // namespace kit
