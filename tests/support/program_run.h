// Running the real executables in a fresh directory, for end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh directory for the files of one test, removed afterwards; the one
// temporary directory of every test.
class Workdir {
 public:
  Workdir();
  ~Workdir();
  Workdir(const Workdir&) = delete;
  Workdir& operator=(const Workdir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes the file `name` here and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

struct Run {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` in `dir` with `args`, giving it `input` on standard input
// (or a closed standard input when `close_input` is set).
Run run_program(const Workdir& dir, const std::string& program, const std::vector<std::string>& args,
                const std::string& input = "", bool close_input = false);
// The same with another working directory than `dir`, which then only holds
// the harness files.
Run run_program_in(const std::filesystem::path& cwd, const Workdir& dir, const std::string& program,
                   const std::vector<std::string>& args, const std::string& input = "");

// The lines of a text whose lines end with CR LF; a last line without its
// CR LF is returned with a marker so that tests notice it.
std::vector<std::string> crlf_lines(const std::string& text);

// Reads a whole file of the source tree.
std::string read_file(const std::filesystem::path& path);

}  // namespace testing_support
