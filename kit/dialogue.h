// The opening every program shares: banner, finding the input (argument, or a
// prompt until a name opens), staging it into a scratch file, and creating the
// output file(s) with their title line. What differs between the programs is
// data, in a Profile.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "kit/records.h"
#include "kit/stream.h"

namespace kit {

enum class ReadingFrom { None, Trimmed, Padded };

struct Profile {
  const char* program_line;
  const char* version_line;
  const char* prompt;
  std::array<const char*, 2> extensions;  // tried after the answer as typed; null when unused
  const char* retry_message;
  bool takes_stamp;
  ReadingFrom reading_from;
  const char* scratch_name;  // null: an unnamed temporary file
  const char* output_name;
  const char* listing_name;  // null: no listing
  bool stages_in_welcome;    // false: the main routine stages after welcome returns
  // Failures to create the scratch or output file as a console message and a
  // normal stop, instead of an error report.
  const char* scratch_failure;
  const char* output_failure;
  const char* last_line;  // null: none
  std::string (*title)(const std::string& input_name, const std::string& stamp);
};

// A file opened for reading, closed when this goes.
class InputFile {
 public:
  InputFile(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  ~InputFile() { close(); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::FILE* get() const { return file_; }
  const std::string& name() const { return name_; }
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
  std::string name_;
};

// The staged copy of the input: written once, then read from its start as
// often as the program rewinds it. Faults in it are reported under the
// input's name, since its records are the input's.
class Scratch {
 public:
  // The named file is created or replaced; the unnamed one goes when closed.
  static std::unique_ptr<Scratch> create(const char* name, const std::string& input_name);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  OutStream& writer() { return *writer_; }
  RecordReader& records() { return *records_; }
  // Back to the first record.
  void rewind();
  void close();

 private:
  Scratch(std::FILE* file, std::string file_name, const std::string& input_name);
  std::FILE* file_;
  std::unique_ptr<FileOut> writer_;
  std::unique_ptr<FileSource> source_;
  std::unique_ptr<RecordReader> records_;
};

struct Session {
  std::string stamp;
  std::string input_name;  // as opened, without trailing blanks
  std::unique_ptr<InputFile> input;  // open until staged
  std::unique_ptr<FileOut> output;
  std::unique_ptr<FileOut> listing;
  std::unique_ptr<Scratch> scratch;
};

// The whole opening for a program; a blank answer or an orderly failure is a
// normal stop. The arguments are the command line's, program name first.
Session welcome(const Profile& profile, int argc, const char* const* argv);

// Creates the scratch file, copies the input into it, closes the input and
// rewinds the scratch file.
void stage(const Profile& profile, Session& session);

// Copies every record of `input` (at most 132 characters each, trailing
// blanks dropped) to `scratch` and writes the record count on the console.
void copydata(RecordReader& input, OutStream& scratch);

}  // namespace kit
