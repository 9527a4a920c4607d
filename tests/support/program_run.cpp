/*
 * Runs a program through the shell with its standard streams tied to files, and gives back its
 * exit status and what it wrote. Both public run functions end in run_command, which keeps those
 * files in a .harness directory inside the Workdir, reads them once the command has ended and then
 * deletes them. A Workdir must therefore outlive the runs made in it, and two runs at once in the
 * same one would overwrite each other's streams.
 */
#include "tests/support/program_run.h"

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

namespace {

// Within single quotes the shell takes every character literally except the quote itself, so that
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q(1, '\'');
  for (char c : s) {
    if (c == '\'') q.append("'\\''");
    else q.push_back(c);
  }
  q.push_back('\'');
  return q;
}

}  // namespace

Workdir::Workdir() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart, the counter the directories within one.
  path_ = fs::temp_directory_path() /
          ("lawgs-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

Workdir::~Workdir() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string Workdir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
  return (path_ / name).string();
}

std::string Workdir::read(const std::string& name) const { return read_file(path_ / name); }

// The link itself is examined, so a dangling symbolic link counts as existing.
bool Workdir::exists(const std::string& name) const { return fs::exists(fs::symlink_status(path_ / name)); }

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

Run run_command(const fs::path& cwd, const Workdir& dir, const std::string& program,
                const std::vector<std::string>& args, const std::string& input, bool close_input) {
  const fs::path harness = dir.path() / ".harness";
  fs::create_directories(harness);
  std::ofstream(harness / "stdin", std::ios::binary) << input;
  std::string command = "cd ";
  command.append(quoted(cwd.string())).append(" && ").append(quoted(program));
  for (const std::string& a : args) command.append(" ").append(quoted(a));
  // A closed descriptor makes reads fail, whereas an empty input file gives a normal end of file.
  if (close_input) command.append(" <&-");
  else command.append(" < ").append(quoted((harness / "stdin").string()));
  command.append(" > ").append(quoted((harness / "stdout").string()));
  command.append(" 2> ").append(quoted((harness / "stderr").string()));
  int raw = std::system(command.c_str());
  Run run;
  // An exit with 2 gives 2; death by signal 11 gives 139, as shells report it.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  run.out = read_file(harness / "stdout");
  run.err = read_file(harness / "stderr");
  fs::remove_all(harness);
  return run;
}

}  // namespace

Run run_program(const Workdir& dir, const std::string& program, const std::vector<std::string>& args,
                const std::string& input, bool close_input) {
  return run_command(dir.path(), dir, program, args, input, close_input);
}

Run run_program_in(const fs::path& cwd, const Workdir& dir, const std::string& program,
                   const std::vector<std::string>& args, const std::string& input) {
  return run_command(cwd, dir, program, args, input, false);
}

std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // "a\r\nb" gives "a" and "b<no CR LF>"; a lone line feed does not split a line.
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace testing_support
