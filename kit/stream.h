// Byte sources and record targets shared by every reader and writer.
//
// OutStream is the one output type: a named, buffered target to which writers
// append the characters of a record and then end it with CR LF. ByteSource is
// the one input type: bytes through a window that a file, the keyboard or a
// text in memory refills.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The size of the blocks in which files are read and written: every write of
// a file but its last starts and ends on a boundary of them, which the
// system writes fastest. At 256 KB a large file takes a quarter of the
// system calls of 64 KB blocks, and staging and the whole run go faster;
// a run's memory stays a few MB.
constexpr std::size_t stream_block = 1 << 18;

class OutStream {
 public:
  explicit OutStream(std::string name) : name_(std::move(name)) {}
  virtual ~OutStream() = default;
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;

  const std::string& name() const { return name_; }

  // The characters of the record being written; writers append to it.
  std::string& pending() { return buffer_; }
  // Ends the record with CR LF.
  void end_record();
  // Whole records, each already ended with CR LF. The whole blocks among
  // them go out straight from where they lie, after what is buffered.
  void put_records(std::string_view records);
  // Records composed straight into the stream's own buffer: the place after
  // everything written so far, with room for `composing_room` bytes, which
  // composed() then takes, at most that many. Nothing else is written to
  // the stream in between.
  static constexpr std::size_t composing_room = 8192;
  char* composing_place();
  void composed(std::size_t size);
  // Sends what is buffered; a failure ends the run naming this target.
  void flush();
  // Flushes, ignoring failure: for the way out of a run that already ends.
  void flush_quietly() noexcept;

 protected:
  // The bytes of `first`, then those of `second`, in one go where the
  // target can.
  virtual void deliver(std::string_view first, std::string_view second) = 0;
  bool flush_every_record_ = false;

 private:
  void send_blocks();
  // The first `from_composed` bytes composed and `from_buffer` buffered are
  // no longer the stream's.
  void drop(std::size_t from_composed, std::size_t from_buffer);
  std::string name_;
  // What is written is the bytes composed in place, then those buffered.
  std::unique_ptr<char[]> composed_;  // a block and the room to compose, once there is any
  std::size_t composed_size_ = 0;     // below a block between two calls
  std::string buffer_;
};

// A file written from the start; the C stream is used unbuffered so that every
// failure shows at our own flush, with the file's name.
class FileOut final : public OutStream {
 public:
  // Creates or replaces the file; ends the run with the system's reason on failure.
  static std::unique_ptr<FileOut> create(const std::string& name);
  // Wraps an open stream without owning it (standard output, a scratch file).
  FileOut(std::FILE* file, std::string name, bool flush_every_record);
  ~FileOut() override;
  // Flushes and closes; a failure ends the run.
  void close();

 protected:
  void deliver(std::string_view first, std::string_view second) override;

 private:
  std::FILE* file_;
  bool owned_ = false;
};

// Collects everything written, for texts in memory and for tests.
class StringOut final : public OutStream {
 public:
  explicit StringOut(std::string name = "memory") : OutStream(std::move(name)) {}
  ~StringOut() override { flush_quietly(); }
  const std::string& text() {
    flush();
    return text_;
  }
  void clear() {
    flush();
    text_.clear();
  }

 protected:
  void deliver(std::string_view first, std::string_view second) override {
    text_ += first;
    text_ += second;
  }

 private:
  std::string text_;
};

// Writes `first`, then `second`, to the file descriptor in one system call
// where the system takes them whole; false, with errno set, on failure.
bool write_fully(int fd, std::string_view first, std::string_view second);

class ByteSource {
 public:
  static constexpr int end = -1;
  virtual ~ByteSource() = default;

  int peek() {
    if (pos_ == end_ && !refill()) return end;
    return *pos_;
  }
  int get() {
    if (pos_ == end_ && !refill()) return end;
    return *pos_++;
  }
  // Skips up to and including the next line feed, or to the end.
  void skip_line();
  // Moves up to `size` bytes into `to`; fewer only at the end of the bytes.
  // For readers that scan a block at a time.
  virtual std::size_t read(char* to, std::size_t size);

 protected:
  friend class RecordReader;  // takes a field's bytes straight from the window
  // Makes [pos_, end_) non-empty, or returns false at the end of the bytes.
  virtual bool refill() = 0;
  const unsigned char* pos_ = nullptr;
  const unsigned char* end_ = nullptr;
};

// A file read in large blocks. Does not own the stream.
class FileSource final : public ByteSource {
 public:
  FileSource(std::FILE* file, std::string name);
  // Back to the first byte of the file.
  void rewind();
  // Straight from the file once the block is used up: one copy of the bytes.
  std::size_t read(char* to, std::size_t size) override;

 protected:
  bool refill() override;

 private:
  std::FILE* file_;
  std::string name_;
  std::unique_ptr<unsigned char[]> block_;
  std::optional<int> read_error_;  // of a read that still delivered bytes
};

// The keyboard: read a line at a time so that a prompt's answer never waits
// for more than its own line.
class LineSource final : public ByteSource {
 public:
  explicit LineSource(std::FILE* file) : file_(file) {}

 protected:
  bool refill() override;

 private:
  std::FILE* file_;
  std::string line_;
};

// Bytes held in memory.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  void rewind() { pos_ = end_ = nullptr; used_ = false; }

 protected:
  bool refill() override;

 private:
  std::string_view bytes_;
  bool used_ = false;
};

}  // namespace kit
