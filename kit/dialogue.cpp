#include "kit/dialogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "kit/datetime.h"
#include "kit/fault.h"
#include "kit/write.h"

namespace kit {
namespace {

// The version of the whole set of programs, beside each program's own.
constexpr const char* project_version = LAWGS_PROJECT_VERSION;

std::string trim_right(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

// A name that did not open, with the system's reason.
struct Refusal {
  std::string name;
  int reason;
};

// An existing file, opened for reading; a directory is not one. On failure,
// `reason` holds the system's error number.
std::FILE* open_existing(const std::string& name, int& reason) {
  reason = EINVAL;  // an empty name, or one the system cannot take
  if (name.empty() || name.find('\0') != std::string::npos) return nullptr;
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  reason = errno;
  // A directory is told as one, whether it opens or not.
  struct stat st {};
  const bool directory = file != nullptr ? ::fstat(::fileno(file), &st) == 0 && S_ISDIR(st.st_mode)
                                         : ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (!directory) return file;
  if (file != nullptr) std::fclose(file);
  reason = EISDIR;
  return nullptr;
}

// The file of that name, or null; a refusal is added to `refused` when given.
std::unique_ptr<InputFile> try_open(const std::string& name, std::vector<Refusal>* refused = nullptr) {
  int reason = 0;
  std::FILE* file = open_existing(name, reason);
  if (file != nullptr) return std::make_unique<InputFile>(file, name);
  if (refused != nullptr) refused->push_back({name, reason});
  return nullptr;
}

// The answer as typed, then with each default extension.
std::unique_ptr<InputFile> open_answer(const Profile& profile, const std::string& answer,
                                       std::vector<Refusal>& refused) {
  if (auto input = try_open(answer, &refused)) return input;
  for (const char* extension : profile.extensions) {
    if (extension == nullptr) continue;
    if (auto input = try_open(answer + extension, &refused)) return input;
  }
  return nullptr;
}

// On standard error, every name tried, those of one reason together:
// "cannot open wing1, wing1.inp: No such file or directory", and
// "cannot open wing: Is a directory; wing.inp: No such file or directory".
void tell_refusals(const Profile& profile, const std::vector<Refusal>& refused) {
  std::string message = "cannot open ";
  for (std::size_t i = 0; i < refused.size(); ++i) {
    message += printable_name(refused[i].name);
    if (i + 1 < refused.size() && refused[i + 1].reason == refused[i].reason) {
      message += ", ";
    } else {
      message += ": " + system_reason(refused[i].reason);
      if (i + 1 < refused.size()) message += "; ";
    }
  }
  note(profile.program, message);
}

// Each line of a text ended by line feeds as a console record.
void write_lines(std::string_view text) {
  OutStream& out = console();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    out.pending().append(text.substr(0, end));
    out.end_record();
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// "--help" and "--version" as the first argument, whatever files there are: a
// file of such a name is given as ./--help.
void answer_options(const Profile& profile, int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) return;
  const std::string argument = trim_right(argv[1]);
  if (!argument.starts_with("--")) return;
  if (argument == "--help") {
    write_lines(profile.help);
    write_lines(std::string("\nOptions:\n"
                            "  --help       show this help and exit\n"
                            "  --version    show the version and exit\n\n"
                            "Manual page: man ") +
                profile.program + ". README.md in the project's sources tells more.\n");
    stop();
  }
  if (argument == "--version") {
    write_lines(std::string(profile.program) + " (LaWGS converters) " + project_version + "\n" + profile.program_line +
                "\n" + profile.version_line + "\n");
    stop();
  }
  if (try_open(argument) != nullptr) return;
  fail("unknown option '" + printable_name(argument) + "'",
       std::string("  ") + profile.program + " --help tells what it takes");
}

std::unique_ptr<InputFile> choose_input(const Profile& profile, int argc, const char* const* argv) {
  // The argument is tried only as it stands. Why it failed goes to standard
  // error; the console shows the prompt as it would without an argument.
  if (argc > 1 && argv[1] != nullptr) {
    std::string argument = trim_right(argv[1]);
    std::vector<Refusal> refused;
    if (!argument.empty()) {
      if (auto input = try_open(argument, &refused)) return input;
      tell_refusals(profile, refused);
    }
  }
  static constexpr auto answer_line = layout(in::text(4096));
  for (;;) {
    freeform(console(), profile.prompt);
    std::string answer;
    keyboard().read(answer_line, "the answer to the prompt", answer);
    answer = trim_right(answer);
    if (answer.empty()) stop();
    std::vector<Refusal> refused;
    if (auto input = open_answer(profile, answer, refused)) return input;
    tell_refusals(profile, refused);
    freeform(console(), profile.retry_message);
  }
}

// Runs `create`; when it fails, the program's own console line for the
// failure, if it has one, comes before the error report.
template <class Create>
auto create_saying(const std::string& failure_message, Create&& create) {
  try {
    return create();
  } catch (const Fault&) {
    if (!failure_message.empty()) freeform(console(), failure_message);
    throw;
  }
}

// An unnamed file in TMPDIR (or /tmp): its name goes as soon as it is made,
// so that no run, however it ends, leaves it behind.
std::FILE* create_unnamed() {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string dir = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  std::string path = dir + "/staged-input-XXXXXX";
  errno = 0;
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) fail_file("Cannot create", "a temporary file in " + dir, errno);
  std::FILE* file = nullptr;
  if (::unlink(path.c_str()) == 0) file = ::fdopen(fd, "w+b");
  if (file == nullptr) {
    const int error = errno;
    ::unlink(path.c_str());
    ::close(fd);
    fail_file("Cannot create", "a temporary file in " + dir, error);
  }
  return file;
}

}  // namespace

Scratch::Scratch(std::unique_ptr<WorkFileOut> file, const std::string& input_name)
    : writer_(std::move(file)),
      source_(std::make_unique<FileSource>(writer_->stream(), writer_->name())),
      records_(std::make_unique<RecordReader>(*source_, input_name)) {}

std::unique_ptr<Scratch> Scratch::create(const char* name, const std::string& input_name) {
  auto file = name == nullptr ? std::make_unique<WorkFileOut>(create_unnamed(), "the temporary file")
                              : WorkFileOut::create(name, true);
  return std::unique_ptr<Scratch>(new Scratch(std::move(file), input_name));
}

Scratch::~Scratch() = default;

void Scratch::rewind() {
  writer_->settle();
  source_->rewind();
  records_->restart();
}

void Scratch::close() { writer_->close(); }

void stage(const Profile& profile, Session& session) {
  std::unique_ptr<Scratch> scratch =
      create_saying(profile.scratch_failure != nullptr ? profile.scratch_failure : "",
                    [&] { return Scratch::create(profile.scratch_name, session.input_name); });
  {
    FileSource bytes(session.input->get(), session.input_name);
    copydata(bytes, scratch->writer());
  }
  session.input.reset();
  scratch->rewind();
  session.scratch = std::move(scratch);
}

Session announce(const Profile& profile, int argc, const char* const* argv) {
  answer_options(profile, argc, argv);
  Session session;
  if (profile.takes_stamp) session.stamp = getdatetimestr();
  freeform(console(), profile.program_line);
  freeform(console(), profile.version_line);
  session.input = choose_input(profile, argc, argv);
  session.input_name = printable_name(session.input->name());

  if (profile.reading_from == ReadingFrom::Trimmed) {
    freeform(console(), "Reading from ", session.input_name);
  } else if (profile.reading_from == ReadingFrom::Padded) {
    std::string padded = session.input_name;
    if (padded.size() < 132) padded.resize(132, ' ');
    freeform(console(), "Reading from ", padded);
  }
  return session;
}

void claim_work_files(const Profile& profile, Session& session, std::initializer_list<const char*> outputs) {
  std::vector<WorkFile> files;
  for (const char* name : outputs) files.push_back({name, false});
  if (profile.scratch_name != nullptr) files.push_back({profile.scratch_name, true});
  refuse_work_file_input(profile.program, session.input->get(), session.input_name, files);
  session.lock = lock_work_files(profile.program, files);
}

std::unique_ptr<WorkFileOut> open_output(const Profile& profile, const Session& session, const char* name) {
  std::unique_ptr<WorkFileOut> output = create_saying(
      profile.output_failure != nullptr ? profile.output_failure(name) : "", [&] { return WorkFileOut::create(name); });
  freeform(*output, profile.title(session.input_name, session.stamp));
  return output;
}

}  // namespace kit
