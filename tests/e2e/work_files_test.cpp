// A run holds its working directory's files alone: a second run of the same
// program there is refused and touches nothing, a run of another program is
// not held up, a killed run holds nothing, and an input that is one of the
// run's own files is refused before it is replaced.
//
// The first run reads its deck from a FIFO that the test fills only at the
// end, so that it is in the middle of its run while the second one starts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::Workdir;

struct Program {
  const char* name;
  const char* path;
  std::string deck;
  const char* output;
  const char* files;  // as the refusal names them
};

std::vector<Program> programs() {
  const std::string examples = std::string(SOURCE_DIR) + "/examples/";
  return {
      {"corvel", CORVEL_PATH, read_file(examples + "corvel/complete.inp"), "ond.wgs",
       "ond.wgs, corvel.dbg and corvel.tmp"},
      {"plimset", PLIMSET_PATH, read_file(examples + "plimset/searshaack-body-wing.inp"), "qrl.wgs",
       "qrl.wgs and plimset.tmp"},
      {"strandic", STRANDIC_PATH, read_file(examples + "strandic/four-kinds.inp"), "a502.wgs", "a502.wgs"},
  };
}

// Every file of a directory with its bytes, the harness's own aside.
std::map<std::string, std::string> contents(const Workdir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename() != ".harness" && entry.path().filename() != "held.out")
      files[entry.path().filename().string()] = entry.is_regular_file() ? read_file(entry.path()) : "(not a file)";
  return files;
}

// Whether the process holds an advisory lock, as the system lists it:
// "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF".
bool holds_a_lock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, holder;
    fields >> number >> kind >> mode >> access >> holder;
    if (holder == std::to_string(pid)) return true;
  }
  return false;
}

// A run of `p` on the FIFO "held.inp", started in the background and held in
// the middle of its staging, with its lock taken, until release().
class HeldRun {
 public:
  HeldRun(const Workdir& dir, const Program& p) : dir_(dir), p_(p) {
    fifo_path_ = (dir.path() / "held.inp").string();
    EXPECT_EQ(::mkfifo(fifo_path_.c_str(), 0600), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      const int out = ::open("held.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int in = ::open("/dev/null", O_RDONLY);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execl(p.path, p.path, "held.inp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The write end opens once the run has opened its input.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto waiting = [&] { return std::chrono::steady_clock::now() < deadline; };
    while ((fifo_ = ::open(fifo_path_.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && waiting())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    while (fifo_ >= 0 && !holds_a_lock(pid_) && waiting())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    held_ = fifo_ >= 0 && holds_a_lock(pid_);
  }
  ~HeldRun() {
    if (fifo_ >= 0) ::close(fifo_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool held() const { return held_; }
  std::string console() const {
    std::error_code error;
    return fs::exists(dir_.path() / "held.out", error) ? read_file(dir_.path() / "held.out") : "";
  }
  // Gives the run its deck and waits for its end; its exit status.
  int release() {
    ::fcntl(fifo_, F_SETFL, 0);
    const std::string& deck = p_.deck;
    std::size_t done = 0;
    while (done < deck.size()) {
      const ssize_t n = ::write(fifo_, deck.data() + done, deck.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fifo_);
    fifo_ = -1;
    return wait();
  }
  int kill() {
    ::kill(pid_, SIGKILL);
    return wait();
  }

 private:
  int wait() {
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    pid_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  const Workdir& dir_;
  const Program& p_;
  std::string fifo_path_;
  pid_t pid_ = -1;
  int fifo_ = -1;
  bool held_ = false;
};

// The output of a run with the stamp that ends the title line, if any,
// masked.
std::string output_of(const Workdir& dir, const Program& p) {
  std::string text = dir.read(p.output);
  const std::size_t title_end = text.find("\r\n");
  if (std::string(p.name) != "corvel" && title_end != std::string::npos && title_end >= 15)
    text.replace(title_end - 15, 15, std::string(15, '#'));
  return text;
}

TEST(WorkFiles, ASecondRunOfTheProgramInTheDirectoryIsRefusedAndTouchesNothing) {
  if (!fs::exists("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see the first run's lock in";
  ::signal(SIGPIPE, SIG_IGN);
  const std::vector<Program> all = programs();
  for (const Program& p : all) {
    Workdir dir;
    dir.write("other.inp", p.deck);
    HeldRun first(dir, p);
    ASSERT_TRUE(first.held()) << p.name << ": the first run took no lock: " << first.console();
    const auto before = contents(dir);
    auto second = run_program(dir, p.path, {"other.inp"});
    EXPECT_EQ(second.status, 2) << p.name;
    EXPECT_EQ(second.err, std::string(p.name) + ": another " + p.name + " run is using " + p.files +
                              " in this directory\r\n");
    EXPECT_EQ(contents(dir), before) << p.name;

    // The other programs, whose files are their own, go on meanwhile.
    for (const Program& other : all) {
      if (&other == &p) continue;
      const std::string deck = std::string("own-") + other.name + ".inp";
      dir.write(deck, other.deck);
      auto run = run_program(dir, other.path, {deck});
      EXPECT_EQ(run.status, 0) << other.name << " beside " << p.name << ": " << run.err;
    }

    // The first run converts its own deck, as a run alone does.
    EXPECT_EQ(first.release(), 0) << p.name << first.console();
    Workdir alone;
    alone.write("held.inp", p.deck);
    EXPECT_EQ(run_program(alone, p.path, {"held.inp"}).status, 0);
    EXPECT_EQ(output_of(dir, p), output_of(alone, p)) << p.name;
  }
}

TEST(WorkFiles, AKilledRunHoldsNothing) {
  if (!fs::exists("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see the first run's lock in";
  for (const Program& p : programs()) {
    Workdir dir;
    dir.write("other.inp", p.deck);
    {
      HeldRun first(dir, p);
      ASSERT_TRUE(first.held()) << p.name << ": the first run took no lock: " << first.console();
      EXPECT_EQ(first.kill(), 128 + SIGKILL);
    }
    auto next = run_program(dir, p.path, {"other.inp"});
    EXPECT_EQ(next.status, 0) << p.name << next.err;
  }
}

// The files of a run in a directory that holds longer ones of an earlier
// run, as they are in a fresh directory: each holds what this run wrote and
// nothing of the earlier bytes, on a normal end and when a fault ends the run.
TEST(WorkFiles, LongerFilesOfAnEarlierRunAreReplacedWhole) {
  const std::vector<Program> all = programs();
  std::vector<Program> runs = all;
  for (const Program& p : all) {
    Program faulting = p;
    faulting.deck = p.deck.substr(0, p.deck.size() / 2);  // ends in the middle of its cards
    runs.push_back(faulting);
  }
  const std::map<std::string, std::vector<std::string>> files = {
      {"corvel", {"ond.wgs", "corvel.dbg", "corvel.tmp"}},
      {"plimset", {"qrl.wgs", "plimset.tmp"}},
      {"strandic", {"a502.wgs"}},
  };
  const std::string earlier(200000, 'z');
  for (const Program& p : runs) {
    Workdir fresh;
    fresh.write("deck.inp", p.deck);
    const testing_support::Run alone = run_program(fresh, p.path, {"deck.inp"});
    Workdir dir;
    dir.write("deck.inp", p.deck);
    for (const std::string& name : files.at(p.name)) dir.write(name, earlier);
    const testing_support::Run again = run_program(dir, p.path, {"deck.inp"});
    EXPECT_EQ(again.status, alone.status) << p.name;
    EXPECT_EQ(again.err, alone.err) << p.name;
    for (const std::string& name : files.at(p.name)) {
      if (name == p.output) EXPECT_EQ(output_of(dir, p), output_of(fresh, p)) << p.name;
      else EXPECT_EQ(dir.read(name), fresh.read(name)) << p.name << " " << name;
    }
  }
}

TEST(WorkFiles, AnInputThatIsOneOfTheRunsOwnFilesIsRefusedUntouched) {
  struct Case {
    const char* program;
    const char* path;
    const char* file;  // the run's own file that the input is
    const char* argument;
    bool link;  // the input is a second name of that file
    const char* says;
  };
  const Case cases[] = {
      {"corvel", CORVEL_PATH, "corvel.tmp", "corvel.tmp", false, "the input corvel.tmp is the scratch file"},
      {"corvel", CORVEL_PATH, "corvel.tmp", "./corvel.tmp", false, "the input ./corvel.tmp is the scratch file"},
      {"corvel", CORVEL_PATH, "ond.wgs", "ond.wgs", false, "the input ond.wgs is an output file"},
      {"corvel", CORVEL_PATH, "corvel.dbg", "deck.inp", true, "the input deck.inp is an output file"},
      {"plimset", PLIMSET_PATH, "plimset.tmp", "plimset.tmp", false, "the input plimset.tmp is the scratch file"},
      {"plimset", PLIMSET_PATH, "qrl.wgs", "deck.inp", true, "the input deck.inp is an output file"},
      {"strandic", STRANDIC_PATH, "a502.wgs", "a502.wgs", false, "the input a502.wgs is an output file"},
  };
  const std::string deck = "TITLE\r\n  0  0  0  0  0  0  0\r\n";
  for (const Case& c : cases) {
    Workdir dir;
    dir.write(c.file, deck);
    if (c.link) fs::create_hard_link(dir.path() / c.file, dir.path() / c.argument);
    auto run = run_program(dir, c.path, {c.argument});
    EXPECT_EQ(run.status, 2) << c.argument;
    EXPECT_EQ(run.err, std::string(c.program) + ": " + c.says + " " + c.program + " itself writes; rename it\r\n");
    EXPECT_EQ(dir.read(c.file), deck) << c.argument;
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) entries += entry.path().filename() != ".harness";
    EXPECT_EQ(entries, c.link ? 2u : 1u) << c.argument << ": nothing else is created";
  }
}

}  // namespace
