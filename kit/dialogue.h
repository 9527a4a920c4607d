// The opening every program shares, as steps each main routine calls in the
// order of its run: announce (banner, finding the input: argument, or a prompt
// until a name opens), claim the run's files, stage (the input copied into a
// staged file), open each output file with its title line. What differs
// between the programs is data, in a Profile that each program keeps in its
// own folder.
#pragma once

#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "kit/records.h"
#include "kit/staging.h"
#include "kit/stream.h"
#include "kit/workfiles.h"

namespace kit {

enum class ReadingFrom { None, Trimmed, Padded };

struct Profile {
  const char* program;  // its name, as the reports give it
  const char* help;  // what --help shows before the options, lines ended by line feeds
  const char* program_line;
  const char* version_line;
  const char* prompt;
  std::array<const char*, 2> extensions;  // tried after the answer as typed; null when unused
  const char* retry_message;
  bool takes_stamp;
  ReadingFrom reading_from;
  const char* scratch_name;  // null: an unnamed temporary file
  // The console lines that come before the error report when the staged or
  // an output file cannot be created; null: none.
  const char* scratch_failure;
  std::string (*output_failure)(const char* output_name);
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
  // The named file is created or replaced; the unnamed one, in TMPDIR, has
  // no name from the start and goes when closed.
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
  Scratch(std::unique_ptr<WorkFileOut> file, const std::string& input_name);
  std::unique_ptr<WorkFileOut> writer_;
  std::unique_ptr<FileSource> source_;
  std::unique_ptr<RecordReader> records_;
};

struct Session {
  std::unique_ptr<WorkLock> lock;  // first, so that it goes last
  std::string stamp;
  // As opened, without trailing blanks, in the form every line echoes it
  // (printable_name); the file itself is `input`.
  std::string input_name;
  std::unique_ptr<InputFile> input;  // open until staged
  std::unique_ptr<Scratch> scratch;  // from stage on
};

// The banner, the input chosen and opened, and its name on the console; a
// blank answer is a normal stop. The arguments are the command line's, program
// name first; a first argument "--help" or "--version" is answered before
// anything else and stops the run, and any other one that begins with "--"
// and opens no file is a usage fault.
Session announce(const Profile& profile, int argc, const char* const* argv);

// Before any file is created: ends the run when the input is one of the
// run's own files (`outputs`, in the order the reports name them, then the
// named staged file), or when another run of the program is using them;
// otherwise holds them for the rest of the run.
void claim_work_files(const Profile& profile, Session& session, std::initializer_list<const char*> outputs);

// Creates the staged file, copies the input into it, closes the input and
// rewinds the staged file.
void stage(const Profile& profile, Session& session);

// Creates (or replaces) the output file `name` and writes its title line.
std::unique_ptr<WorkFileOut> open_output(const Profile& profile, const Session& session, const char* name);

}  // namespace kit
