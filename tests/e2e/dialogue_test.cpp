// The opening dialogue of the three programs, driven through their real
// executables with scripted standard input.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

// A deck that every program takes without complaint: corvel finds no
// component in it, plimset no group, strandic no keyword.
const std::string harmless = "TITLE\r\n  0  0  0  0  0  0  0\r\n";

// Only wing.inp exists. The argument "wing" therefore fails, while the same word typed at the
// prompt succeeds through the added extension.
TEST(Dialogue, AnArgumentNamingAMissingFileLeadsToThePromptWithoutAConsoleMessage) {
  Workdir dir;
  dir.write("wing.inp", harmless);
  // The argument is tried as it stands only; the typed answer gets ".inp".
  auto run = run_program(dir, CORVEL_PATH, {"wing"}, "wing\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // Only the argument is reported. The typed "wing" did not open as it stands either, but wing.inp
  // did, and an answer that leads to a file leaves no complaint.
  EXPECT_EQ(run.err, "corvel: cannot open wing: No such file or directory\r\n");
  auto lines = crlf_lines(run.out);
  // An assertion, since the checks below index the first four lines. The prompt comes straight
  // after the banner, with no line about the failed argument between them.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], " corvel - convert ond configuration to WGS");
  EXPECT_EQ(lines[1], " Version 2.3 (2 December 2008)");
  EXPECT_EQ(lines[2], " Enter the name of the Ondara input file: ");
  EXPECT_EQ(lines[3], "    2 total input records ");
  // The opening carries the name that was opened, not the one that was typed.
  EXPECT_EQ(crlf_lines(dir.read("ond.wgs"))[0], " Created by corvel from: wing.inp");
}

// Drives the three programs from the prompt, with no argument, and compares the lines between the
// banner and the record count.
TEST(Dialogue, EachProgramTriesItsOwnNamesAndRetries) {
  struct Case {
    const char* program;
    const char* existing;
    const char* answers;
    std::vector<std::string> prompt_lines;  // console lines after the banner, up to the count line
  };
  // The extensions differ. corvel finds neither "nothing" nor nothing.inp and asks again; plimset
  // reaches wing.nml from "wing"; strandic adds no extension, so "wing" fails and the full name
  // must be typed. Its echo pads the name to 132 columns: 8 characters and 124 blanks.
  const Case cases[] = {
      {CORVEL_PATH, "wing.inp", "nothing\nwing\n",
       {" Enter the name of the Ondara input file: ", "  Unable to open this file. Try again",
        " Enter the name of the Ondara input file: "}},
      {PLIMSET_PATH, "wing.nml", "wing\n", {" Enter the name of the Quorlin input file: ", " Reading from wing.nml"}},
      {STRANDIC_PATH, "wing.inp", "wing\nwing.inp\n",
       {" Enter the name of the input file: ", " Unable to open this file. Try again.",
        " Enter the name of the input file: ", " Reading from wing.inp" + std::string(124, ' ')}},
  };
  for (const Case& c : cases) {
    Workdir dir;
    dir.write(c.existing, harmless);
    auto run = run_program(dir, c.program, {}, c.answers);
    EXPECT_EQ(run.status, 0) << c.program << run.err;
    auto lines = crlf_lines(run.out);
    // Two banner lines, the lines of the case and the count line must be there before they are
    // indexed.
    ASSERT_GE(lines.size(), 2 + c.prompt_lines.size() + 1) << c.program;
    for (std::size_t i = 0; i < c.prompt_lines.size(); ++i) EXPECT_EQ(lines[2 + i], c.prompt_lines[i]) << c.program;
    // The count follows at once, so no further prompt was shown. It is 2 for each program, as the
    // shared deck has two cards.
    EXPECT_EQ(lines[2 + c.prompt_lines.size()], "    2 total input records ") << c.program;
  }
}

// The names tried for one argument or one answer share a line, grouped by reason: a semicolon
// parts the groups and a comma the names within one. The argument and the answer get separate
// lines.
TEST(Dialogue, EveryNameThatDoesNotOpenIsNamedOnStandardErrorWithTheReason) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* answers;
    std::string err;
  };
  // Every script ends in a blank answer, which closes the dialogue; without it the program would
  // meet the end of its input and stop with a fault.
  const Case cases[] = {
      {CORVEL_PATH, {"nosuch.inp"}, "\n", "corvel: cannot open nosuch.inp: No such file or directory\r\n"},
      {PLIMSET_PATH, {"folder"}, "\n", "plimset: cannot open folder: Is a directory\r\n"},
      // At the prompt, the answer and each name made of it with an extension.
      {CORVEL_PATH, {}, "wing1\n\n", "corvel: cannot open wing1, wing1.inp: No such file or directory\r\n"},
      {PLIMSET_PATH, {}, "wing1\n\n",
       "plimset: cannot open wing1, wing1.inp, wing1.nml: No such file or directory\r\n"},
      {STRANDIC_PATH, {}, "wing1\n\n", "strandic: cannot open wing1: No such file or directory\r\n"},
      // Names of one reason stand together.
      {PLIMSET_PATH, {"folder"}, "folder\n\n",
       "plimset: cannot open folder: Is a directory\r\n"
       "plimset: cannot open folder: Is a directory; folder.inp, folder.nml: No such file or directory\r\n"},
      // A blank argument or answer names nothing.
      {STRANDIC_PATH, {"  "}, "\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.answers);
    Workdir dir;
    // Made for every case, though only the plimset cases name it: a directory exists but cannot
    // serve as input, which gives a second reason beside the missing file.
    std::filesystem::create_directory(dir.path() / "folder");
    auto run = run_program(dir, c.program, c.args, c.answers);
    // Names that did not open do not spoil the status: the blank answer is still a normal stop.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
  }
}

// The answer is three blanks rather than an empty line, so blanks alone must count as no name.
TEST(Dialogue, ABlankAnswerStopsSilentlyAndCreatesNothing) {
  for (const char* program : {CORVEL_PATH, PLIMSET_PATH, STRANDIC_PATH}) {
    Workdir dir;
    auto run = run_program(dir, program, {}, "   \n");
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(crlf_lines(run.out).size(), 3u) << program;  // banner and prompt only
    // The list holds the output files of all three programs, and none may appear: outputs are
    // opened only once an input has been found.
    for (const char* file : {"ond.wgs", "corvel.dbg", "corvel.tmp", "qrl.wgs", "plimset.tmp", "a502.wgs"})
      EXPECT_FALSE(dir.exists(file)) << program << " created " << file;
  }
}

// Unlike a blank answer, which is a choice to stop, input that runs out is a fault with status 2.
TEST(Dialogue, TheEndOfTheKeyboardInputIsAnEndOfFileFault) {
  const std::pair<const char*, const char*> programs[] = {
      {CORVEL_PATH, "corvel"}, {PLIMSET_PATH, "plimset"}, {STRANDIC_PATH, "strandic"}};
  for (auto [path, name] : programs) {
    // Both settings of `closed` must lead to the same two messages, first the argument that did
    // not open, then the end of the input.
    for (bool closed : {false, true}) {
      Workdir dir;
      auto run = run_program(dir, path, {"missing"}, "", closed);
      EXPECT_EQ(run.status, 2) << name;
      EXPECT_EQ(run.err, std::string(name) + ": cannot open missing: No such file or directory\r\n" + name +
                             ": End of file\r\n  at standard input: no answer to the prompt\r\n");
    }
  }
}

// A directory can bear a fitting name. As an argument it must lead to the prompt, and it must not
// hide the plain file given as the answer.
TEST(Dialogue, ADirectoryIsNotAnInputFile) {
  Workdir dir;
  std::filesystem::create_directory(dir.path() / "deck.inp");
  dir.write("deck", harmless);
  // The directory deck.inp is passed over; the answer opens the file "deck".
  auto run = run_program(dir, CORVEL_PATH, {"deck.inp"}, "deck\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The answer is tried as it stands before ".inp" is added, so "deck" opens although deck.inp
  // exists too.
  EXPECT_EQ(crlf_lines(dir.read("ond.wgs"))[0], " Created by corvel from: deck");
}

// A directory bearing the name of an output makes its creation fail. Each part uses a new Workdir,
// so one obstacle is met at a time.
TEST(Dialogue, AnOutputThatCannotBeCreatedNamesTheFileAndTheReason) {
  Workdir dir;
  dir.write("deck.inp", harmless);
  std::filesystem::create_directory(dir.path() / "ond.wgs");
  auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "corvel: Cannot create ond.wgs: Is a directory\r\n");

  Workdir listing;
  listing.write("deck.inp", harmless);
  // This file is opened after ond.wgs, so the run has already written its opening line there when
  // it fails.
  std::filesystem::create_directory(listing.path() / "corvel.dbg");
  run = run_program(listing, CORVEL_PATH, {"deck.inp"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "corvel: Cannot create corvel.dbg: Is a directory\r\n");
  EXPECT_EQ(listing.read("ond.wgs"), " Created by corvel from: deck.inp\r\n");  // what was written stays

  Workdir quorlin;
  quorlin.write("deck.inp", harmless);
  // Here the obstacle is the temporary file: failing to create it ends the run just as a result
  // file does.
  std::filesystem::create_directory(quorlin.path() / "plimset.tmp");
  run = run_program(quorlin, PLIMSET_PATH, {"deck.inp"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plimset: Cannot create plimset.tmp: Is a directory\r\n");

  // strandic says so on the console too, in its own words.
  Workdir a502;
  a502.write("deck.inp", harmless);
  std::filesystem::create_directory(a502.path() / "a502.wgs");
  run = run_program(a502, STRANDIC_PATH, {"deck.inp"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "strandic: Cannot create a502.wgs: Is a directory\r\n");
  // The console line comes last, so nothing more is said there after the failure.
  EXPECT_EQ(crlf_lines(run.out).back(), " Unable to open a502.wgs for output");
}

// Opening the file succeeds here and the writing fails, so the message says "write" where the test
// above has "create".
TEST(Dialogue, AFullDiskIsAWriteFaultNamingTheFile) {
  // /dev/full is a device that refuses every write for lack of space. Systems without it skip the
  // test rather than fail it.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Workdir dir;
  dir.write("deck.inp", harmless);
  // The link puts the device under the name the program writes to, so no disk has to be filled.
  std::filesystem::create_symlink("/dev/full", dir.path() / "ond.wgs");
  auto run = run_program(dir, CORVEL_PATH, {"deck.inp"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "corvel: Cannot write ond.wgs: No space left on device\r\n");
}

}  // namespace
