// The cost of a short run: corvel and plimset on their largest example decks,
// beside C programs that do only the least such a run must do: start and exit
// (linked as C programs usually are, and linked as the converters are), and
// start, read the deck, write the same console text, create the same files
// with as many bytes as the run writes there, and exit (run_bench_files, its
// files emptied when opened or written over in place). Each figure is the
// time of one run (fork, exec, wait), the mean of a round of runs, the best of
// three rounds. Not a test.
//
//   run_bench [runs per round, default 200] [directory for the runs, default /tmp]
//
// On a shared machine, pin it to one core: taskset -c 3 build/kit/run_bench.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Program {
  const char* name;
  const char* path;
  const char* deck;  // in the examples' folder
  std::vector<const char*> files;  // that a run writes in its directory
};

const Program programs[] = {
    {"corvel", CORVEL_PATH, "corvel/complete.inp", {"ond.wgs", "corvel.dbg", "corvel.tmp"}},
    {"plimset", PLIMSET_PATH, "plimset/mixed-groups.inp", {"qrl.wgs", "plimset.tmp"}},
    {"plimset", PLIMSET_PATH, "plimset/searshaack-body-wing.inp", {"qrl.wgs", "plimset.tmp"}},
};

// Runs `args` in `dir` once, its standard output into `out` (or nowhere);
// its exit status.
int run_once(const fs::path& dir, const std::vector<std::string>& args, const char* out = "/dev/null") {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int console = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int none = ::open("/dev/null", O_RDWR);
    if (console < 0 || none < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(none, 0);
    ::dup2(console, 1);
    ::dup2(none, 2);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// What is timed: a line of the table and the command.
struct Case {
  std::string label;
  std::vector<std::string> args;
  double best_ms = 1e300;
};

// Milliseconds a run of each case, the best of three rounds; the cases take
// turns within a round, so that a change in the machine's load weighs on all.
void time_cases(const fs::path& dir, std::vector<Case>& cases, int runs) {
  for (int round = 0; round < 3; ++round) {
    for (Case& c : cases) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < runs; ++i) {
        if (run_once(dir, c.args) != 0) {
          std::fprintf(stderr, "run_bench: %s failed\n", c.args[0].c_str());
          std::exit(1);
        }
      }
      const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
      c.best_ms = std::min(c.best_ms, spent.count() / runs);
    }
  }
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const fs::path dir = base / ("run_bench." + std::to_string(::getpid()));
  fs::create_directories(dir);

  std::vector<Case> cases = {
      {"C program that starts and exits (linked dynamically)", {EMPTY_PATH}},
      {"C program that starts and exits (linked as the converters)", {EMPTY_STATIC_PATH}},
  };
  for (const Program& p : programs) {
    const fs::path deck = dir / fs::path(p.deck).filename();
    fs::copy_file(fs::path(EXAMPLES_DIR) / p.deck, deck, fs::copy_options::overwrite_existing);
    // One run tells the console text and the size of each file.
    const fs::path console = dir / "console.txt";
    if (run_once(dir, {p.path, deck.filename().string()}, console.c_str()) != 0) {
      std::fprintf(stderr, "run_bench: %s %s failed\n", p.name, p.deck);
      return 1;
    }
    std::vector<std::string> files = {deck.filename().string(), read_all(console)};
    fs::remove(console);
    for (const char* name : p.files) {
      files.push_back(name);
      files.push_back(std::to_string(fs::file_size(dir / name)));
    }
    auto with = [&](const char* how) {
      std::vector<std::string> args = {FILES_PATH, how};
      args.insert(args.end(), files.begin(), files.end());
      return args;
    };
    const std::string title = std::string(p.name) + " " + p.deck + " (" + std::to_string(fs::file_size(deck)) +
                              " bytes)";
    cases.push_back({title, {p.path, deck.filename().string()}});
    cases.push_back({"  C program writing the same files, emptied when opened", with("truncate")});
    cases.push_back({"  C program writing the same files, in place", with("in-place")});
  }
  time_cases(dir, cases, runs);
  fs::remove_all(dir);

  std::printf("Time of a run, the best of three rounds of %d runs; x: times the first line\n", runs);
  for (const Case& c : cases)
    std::printf("%-60s %6.3f ms  %5.2f x\n", c.label.c_str(), c.best_ms, c.best_ms / cases.front().best_ms);
  return 0;
}
