// lawgs as users run it: its command line, exit status, what check says of
// files in every converter's layout, and what svg and html write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/lawgs.h"
#include "kit/stream.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::Workdir;

std::string fixture(const std::string& name) { return read_file(std::string(LAWGS_FIXTURES) + "/" + name); }

// The program runs in dir, so the tests name files by bare names, and its messages repeat those
// names. Exit status, standard output and standard error come back as status, out and err.
testing_support::Run lawgs(const Workdir& dir, const std::vector<std::string>& args) {
  return run_program(dir, LAWGS_PATH, args);
}

// Status 2 is for a command line that cannot be acted on; the tests below expect 1 for a file that
// fails. A usage error writes nothing to standard output.
TEST(LawgsCommandLine, HelpVersionAndUsageErrors) {
  Workdir dir;
  auto help = lawgs(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(crlf_lines(help.out).front(), "Usage: lawgs COMMAND [OPTION]... FILE...");
  auto version = lawgs(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "lawgs 1.0\r\n");
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The export case needs an output extension that names no format: .out is not in the list, so
  // without --to there is nothing to choose by.
  const Case cases[] = {
      {{}, "lawgs: missing command"},
      {{"check", "--bogus", "a.wgs"}, "lawgs: unrecognized option '--bogus'"},
      {{"export", "a.wgs", "-o", "a.out"},
       "lawgs: export needs --to=FORMAT, or an output whose extension names the format (.stl, .obj, .tri, .gltf, "
       ".vtk, .vtm, .xyz or .dat)"},
  };
  for (const Case& c : cases) {
    auto run = lawgs(dir, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.error) + "\r\nTry 'lawgs --help' for more information.\r\n");
  }
}

TEST(LawgsCheck, ListsEveryConverterLayout) {
  Workdir dir;
  for (const char* f : {"corvel.wgs", "plimset.wgs", "strandic.wgs", "foreign.wgs"}) dir.write(f, fixture(f));
  auto run = lawgs(dir, {"check", "corvel.wgs", "plimset.wgs", "strandic.wgs", "foreign.wgs"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto lines = crlf_lines(run.out);
  // An ASSERT, because the indexes below run up to lines[21] and would read past the end of a
  // shorter list.
  ASSERT_EQ(lines.size(), 22u) << run.out;
  EXPECT_EQ(lines[0], "corvel.wgs: title \" Created by corvel from: wing.inp\"");
  EXPECT_EQ(lines[6], "  object 1 'BODY': 2 x 3 points, x 0 .. 10, y 0 .. 1.5, z -1.5 .. 1.5, no image");
  EXPECT_EQ(lines[7], "  object 11 'WING': 2 x 2 points, x 2 .. 6, y 1.5 .. 8, z 0 .. 0, no image");
  EXPECT_EQ(lines[11], "  object 2 'NOSE': 2 x 3 points, x 0 .. 1, y -0.5 .. 0.5, z -0.5 .. 0.5, global image in x-z");
  EXPECT_EQ(lines[13], "  object 1 'TAIL': 2 x 2 points, x 5 .. 6, y -0.25 .. 0.25, z -0.25 .. 0, global image in x-z");
  EXPECT_EQ(lines[15], "strandic.wgs: sound: 4 objects, 14 points, 28 with the images, 1 warning");
  EXPECT_EQ(lines[21], "4 files: 4 sound, 0 unsound");
  // Both warnings stand at the later of two equal names and point back to the earlier one. They
  // leave the status at 0, since --strict is not given.
  EXPECT_EQ(run.err, "plimset.wgs:16:1: warning: the name 'WING' is also that of object 11 at line 10\r\n"
                     "strandic.wgs:8:1: warning: the name 'NOSE' is also that of object 2 at line 2\r\n");
}

// strandic's counts of 100 or more fill their int(3) columns and touch; its
// fixed(12,6) values of -1000 or less touch the value before them.
TEST(LawgsCheck, ReadsStrandicCountsAndValuesThatTouch) {
  kit::StringOut file("a502.wgs");
  kit::freeform(file, "Conversion of file big.inp to WGS     09:05  7Dec2008");
  kit::lawgs::write_strandic_name(file, "BIG       ");  // the name as strandic holds it, 10 characters
  // In three columns each, the counts come out as "  1100  3": 1 and 100 have no blank between
  // them, and the digits start in column 3, hence the place 3:3 expected below.
  kit::lawgs::write_strandic_header(file, {1, 100, 3});
  for (int l = 0; l < 100; ++l) {
    kit::lawgs::PointLine line(file, kit::lawgs::strandic_points);
    for (int p = 0; p < 3; ++p) line.point(static_cast<float>(l), 0.5f * static_cast<float>(p), -1.0f);
    line.finish();
  }
  kit::lawgs::write_strandic_name(file, "ELL       ");
  kit::lawgs::write_strandic_header(file, {1, 1, 2});
  kit::lawgs::PointLine line(file, kit::lawgs::strandic_elliptic_points);
  // -2000.500000 has 12 characters and fills its column, so it runs into -1500.250000; 3.000000
  // has 8 and leaves blanks. In the next point 1.000000 starts in column 5 after four blanks, and
  // both -1000.000000 values join it, which makes one warning for the whole run of three numbers.
  line.point(-1500.25f, -2000.5f, 3.0f);
  line.point(1.0f, -1000.0f, -1000.0f);
  line.finish();

  Workdir dir;
  dir.write("a502.wgs", file.text());
  auto run = lawgs(dir, {"check", "--strict", "a502.wgs"});
  // There are warnings but no errors; --strict alone turns them into status 1. That both objects
  // are numbered 1 adds no warning: the three counted are the header and the two runs of touching
  // numbers.
  EXPECT_EQ(run.status, 1);
  auto lines = crlf_lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  // The ranges take in the image. The points written have y from 0 to 1, and the mirror in x-z
  // changes the sign of y, so y runs from -1 to 1. For ELL, y values of -2000.5 and -1000 give
  // -2000.5 .. 2000.5 in the same way.
  EXPECT_EQ(lines[1], "  object 1 'BIG': 100 x 3 points, x 0 .. 99, y -1 .. 1, z -1 .. -1, global image in x-z");
  EXPECT_EQ(lines[2], "  object 1 'ELL': 1 x 2 points, x -1500.25 .. 1, y -2000.5 .. 2000.5, z -1000 .. 3, global image in x-z");
  EXPECT_EQ(lines[3], "a502.wgs: unsound under --strict: 2 objects, 302 points, 604 with the images, 3 warnings");
  EXPECT_EQ(run.err, "a502.wgs:3:3: warning: the header's counts touch (\"1100 3\"); read as 1 100 3 from the points that follow\r\n"
                     "a502.wgs:206:1: warning: the numbers \"-1500.250000-2000.500000\" touch: one filled its column\r\n"
                     "a502.wgs:207:5: warning: the numbers \"1.000000-1000.000000-1000.000000\" touch: one filled its column\r\n");
}

// strandic doubles an apostrophe inside a quoted name; lawgs takes the pair
// back as one apostrophe.
TEST(LawgsCheck, ReadsBackStrandicNamesThatHoldApostrophes) {
  struct Case {
    const char* name;  // the 10 characters strandic holds
    const char* read;  // as check names the object, trailing blanks gone
  };
  const Case cases[] = {{"it's      ", "it's"}, {"'quoted'  ", "'quoted'"}, {"", ""}};
  kit::StringOut file("a502.wgs");
  kit::freeform(file, "Conversion of file names.inp to WGS     09:05  7Dec2008");
  for (const Case& c : cases) {
    kit::lawgs::write_strandic_name(file, c.name);
    // Zero lines of zero points: the next name follows each header at once. check lists such an
    // object as empty and still calls the file sound.
    kit::lawgs::write_strandic_header(file, {1, 0, 0});
  }
  Workdir dir;
  dir.write("a502.wgs", file.text());
  auto run = lawgs(dir, {"check", "--strict", "a502.wgs"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto lines = crlf_lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(lines[i + 1], std::string("  object 1 '") + cases[i].read + "': 0 x 0 points, empty, global image in x-z");
  EXPECT_EQ(lines[4], "a502.wgs: sound: 3 objects, 0 points");
}

// plimset's int(4) counts touch from 1000 on: 1000 lines of 10 points.
TEST(LawgsCheck, ReadsPlimsetCountsThatTouch) {
  kit::StringOut file("qrl.wgs");
  kit::freeform(file, "Created by plimset from body.inp    09:05  7Dec2008");
  kit::freeform(file, "'BODY'");
  // In four columns each, the counts come out as "   11000  10": the digits start in column 4,
  // hence 3:4 below, and 10 keeps its blanks.
  kit::lawgs::write_plimset_header(file, {1, 1000, 10});
  // The largest x is 0.25 * 999 = 249.75, which a float holds exactly, so the range prints without
  // rounding.
  for (int l = 0; l < 1000; ++l)
    for (int p = 0; p < 10; ++p) kit::lawgs::write_plimset_point(file, 0.25f * static_cast<float>(l), static_cast<float>(p), 0.0f);
  Workdir dir;
  dir.write("qrl.wgs", file.text());
  auto run = lawgs(dir, {"check", "qrl.wgs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(crlf_lines(run.out)[1], "  object 1 'BODY': 1000 x 10 points, x 0 .. 249.75, y 0 .. 9, z 0 .. 0, no image");
  EXPECT_EQ(run.err, "qrl.wgs:3:4: warning: the header's counts touch (\"11000 10\"); read as 1 1000 10 from the points that follow\r\n");
}

TEST(LawgsCheck, FailsOnAnyBadFileWithItsPlace) {
  struct Case {
    // A std::string and not a C string, since the last case holds NUL bytes. Its length of 16 is
    // given for the same reason: built from the pointer alone, the text would end at the first
    // NUL.
    std::string text;
    std::string error;
  };
  // Missing values are placed at the header that announced them, a bad value at itself. 2 x 2
  // points need 12 numbers and 3 follow, so the place is 3:1, while the asterisks are reported at
  // 4:3, where they stand.
  const Case cases[] = {
      {"t\r\n'A'\r\n1 2 2 0 0 0 0 0 0 0 1 1 1 0\r\n0 0 0\r\n",
       "bad.wgs:3:1: error: the header announces 2 lines of 2 points (12 values), but 3 values follow (object 'A')"},
      {"t\r\n'A'\r\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\r\n1 ******** 3\r\n",
       "bad.wgs:4:3: error: a field of asterisks: its writer could not fit the number in its column (object 'A')"},
      {"t\r\n'A'\r\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\r\n1 nan 3\r\n",
       "bad.wgs:4:3: error: \"nan\" is not a finite 32-bit real (object 'A')"},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "bad.wgs:3:1: error: expected the header of object '?', found \"?\""},
  };
  for (const Case& c : cases) {
    Workdir dir;
    dir.write("bad.wgs", c.text);
    auto run = lawgs(dir, {"check", "bad.wgs"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.error + "\r\n");
    EXPECT_EQ(crlf_lines(run.out).back(), "bad.wgs: unsound: 0 objects read before the fault");
  }
  Workdir dir;
  // An input that cannot be opened has no line to point at, so the message begins with the
  // program's name. The status is 1, as for a bad file, not 2.
  auto missing = lawgs(dir, {"check", "none.wgs"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "lawgs: Cannot open none.wgs: No such file or directory\r\n");
}

// A file as Python geometry builders write it (bare names, CR LF, one point
// a line, every object numbered 1, long wakes) checks sound with a warning
// per bare name, and draws and exports.
TEST(LawgsCheck, TakesWhatOtherToolsWrite) {
  Workdir dir;
  dir.write("model.wgs", fixture("bare.wgs"));
  auto run = lawgs(dir, {"check", "model.wgs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(crlf_lines(run.out).back(), "model.wgs: sound: 12 objects, 112 points, 12 warnings");
  // Index 11 is the last of the twelve warnings, one for each object.
  EXPECT_EQ(crlf_lines(run.err)[11], "model.wgs:132:1: warning: the name 'wake_fuselage' stands without apostrophes; "
                                     "readers that look for them drop the object");
  auto strict = lawgs(dir, {"check", "--strict", "model.wgs"});
  EXPECT_EQ(strict.status, 1);
  // The first element spells out its type because a range-for cannot deduce one from nested braces
  // alone; the second then converts to it.
  for (std::vector<std::string> args : {std::vector<std::string>{"svg", "model.wgs"}, {"html", "model.wgs"}}) {
    auto drawn = lawgs(dir, args);
    EXPECT_EQ(drawn.status, 0) << args[0] << ": " << drawn.err;
  }
  // --to alone settles the format here: m.plot3d and m.tecplot have no extension that export
  // knows.
  for (const char* format : {"stl", "obj", "vtk", "plot3d", "tecplot"}) {
    auto exported = lawgs(dir, {"export", std::string("--to=") + format, "model.wgs", "-o", std::string("m.") + format});
    EXPECT_EQ(exported.status, 0) << format << ": " << exported.err;
    EXPECT_TRUE(dir.exists(std::string("m.") + format)) << format;
  }
}

TEST(LawgsDrawings, WriteBesideTheInputOrWhereAsked) {
  Workdir dir;
  dir.write("wing.wgs", fixture("corvel.wgs"));
  auto svg = lawgs(dir, {"svg", "wing.wgs"});
  EXPECT_EQ(svg.status, 0) << svg.err;
  EXPECT_EQ(svg.out + svg.err, "");
  EXPECT_TRUE(dir.read("wing.svg").starts_with("<?xml"));
  auto html = lawgs(dir, {"html", "wing.wgs", "--output=page.html"});
  EXPECT_EQ(html.status, 0) << html.err;
  EXPECT_TRUE(dir.read("page.html").starts_with("<!DOCTYPE html>"));
  // --output replaces the default name; it does not add a second file.
  EXPECT_FALSE(dir.exists("wing.html"));
}

// A bad input leaves no output behind, nor an old one replaced.
TEST(LawgsDrawings, WriteNothingForABadFile) {
  Workdir dir;
  dir.write("bad.wgs", "t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 2\n");
  dir.write("old.svg", "old");
  // These runs cover both ways an output gets its name: -o over a file that exists, and the
  // default beside the input, where nothing may appear.
  for (std::vector<std::string> args : {std::vector<std::string>{"svg", "bad.wgs", "-o", "old.svg"},
                                        {"html", "bad.wgs"}, {"export", "--to=stl", "bad.wgs"}}) {
    auto run = lawgs(dir, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bad.wgs:3:1: error: the header announces 1 lines of 1 points (3 values), but 2 values follow "
                       "(object 'A')\r\n");
  }
  EXPECT_EQ(dir.read("old.svg"), "old");
  EXPECT_FALSE(dir.exists("bad.html"));
  // Points that the transform carries beyond the 32-bit range.
  dir.write("huge.wgs", "t\n'A'\n1 1 2 0 0 0 0 0 0 0 1e30 1 1 0\n1e30 0 0 1 1 1\n");
  // Each number in huge.wgs fits a 32-bit real, but the x scale of 1e30 times the x of 1e30 gives
  // 1e60, far above the limit of about 3.4e38. So the fault shows only once the points are placed,
  // and each command must find it before an output file appears.
  for (const char* command : {"svg", "html", "export"}) {
    auto run = lawgs(dir, {command, "huge.wgs", "-o", "huge.stl"});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, "huge.wgs:3:1: error: the transform of object 'A' places points beyond the range of 32-bit "
                       "reals\r\n");
  }
  EXPECT_FALSE(dir.exists("huge.stl"));
  EXPECT_FALSE(dir.exists("bad.stl"));
  // The input named another way (a path, a link) is still the input.
  dir.write("in.wgs", fixture("foreign.wgs"));
  // A relative link target is resolved from the link's own directory, so "in.wgs" finds the file
  // beside it whatever directory the test runs in.
  std::filesystem::create_symlink("in.wgs", dir.path() / "link.wgs");
  for (const char* other : {"./in.wgs", "link.wgs"}) {
    // Neither name equals in.wgs as text, so comparing the strings would miss both. The message
    // quotes the output as it was typed.
    auto run = lawgs(dir, {"export", "--to=stl", "in.wgs", "-o", other});
    EXPECT_EQ(run.status, 2) << other;
    EXPECT_EQ(run.err, "lawgs: the output would replace the input " + std::string(other) +
                           "\r\nTry 'lawgs --help' for more information.\r\n");
  }
  EXPECT_EQ(dir.read("in.wgs"), fixture("foreign.wgs"));
  // Input and output path are both bad here, so only the status is checked; the run after it has a
  // sound input and pins down the message.
  auto unwritable = lawgs(dir, {"svg", "bad.wgs", "-o", "no/such/dir.svg"});
  EXPECT_EQ(unwritable.status, 1);
  dir.write("good.wgs", fixture("foreign.wgs"));
  unwritable = lawgs(dir, {"svg", "good.wgs", "-o", "no/such/dir.svg"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "lawgs: Cannot create no/such/dir.svg: No such file or directory\r\n");
}

// A FILE named - is standard input: checked, and read twice for an export
// as a file is.
TEST(LawgsInput, ReadsStandardInput) {
  Workdir dir;
  const std::string text = fixture("foreign.wgs");
  dir.write("foreign.wgs", text);
  // The last argument is the text fed to standard input. Messages use - where a file's name would
  // stand.
  auto check = run_program(dir, LAWGS_PATH, {"check", "-"}, text);
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(crlf_lines(check.out).front(), "-: title \"a foreign file: free field, any number of values a line\"");
  // Objects of 4, 3 and 1 points make 8; only the last two have images, which add 3 and 1 to make
  // 12.
  EXPECT_EQ(crlf_lines(check.out).back(), "-: sound: 3 objects, 8 points, 12 with the images");
  auto piped = run_program(dir, LAWGS_PATH, {"export", "-", "-o", "piped.tri"}, text);
  EXPECT_EQ(piped.status, 0) << piped.err;
  auto named = lawgs(dir, {"export", "foreign.wgs", "-o", "named.tri"});
  EXPECT_EQ(named.status, 0) << named.err;
  // A pipe cannot be rewound, so the second pass finds the same objects only if the text was kept.
  // Equal bytes are a fair test because a .tri file holds only numbers, with no input name in it.
  EXPECT_EQ(dir.read("piped.tri"), dir.read("named.tri"));
  auto bad = run_program(dir, LAWGS_PATH, {"svg", "-", "-o", "bad.svg"}, "t\n'A'\n1 1 1 0 0 0 0 0 0 0 1 1 1 0\n1 2\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "-:3:1: error: the header announces 1 lines of 1 points (3 values), but 2 values follow "
                     "(object 'A')\r\n");
  EXPECT_FALSE(dir.exists("bad.svg"));
}

// --only and --exclude leave objects out of an export; the format comes from
// the output's extension.
TEST(LawgsExport, TakesTheObjectsSelectedInTheFormatOfTheExtension) {
  Workdir dir;
  dir.write("foreign.wgs", fixture("foreign.wgs"));
  // *A* keeps CANARD and PILOT'S CAP but not FIN; PILOT* then drops the cap. The options are given
  // in both forms, with = and as a separate argument.
  auto run = lawgs(dir, {"export", "--only=*A*", "--exclude", "PILOT*", "foreign.wgs", "-o", "out.obj"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string objects;
  for (const std::string& line : crlf_lines(dir.read("out.obj")))
    if (line.starts_with("o ")) objects += line + ";";
  EXPECT_EQ(objects, "o CANARD;o CANARD (local image);");
}

// Each file goes in place only when complete: with the size limit reached
// halfway, the run fails, names the file and the reason, and leaves the old
// file as it was and no temporary file behind.
TEST(LawgsOutput, AFailedWriteLeavesNoPartialFile) {
  struct Case {
    std::vector<std::string> args;
    const char* output;
  };
  const Case cases[] = {
      {{"svg", "wing.wgs"}, "wing.svg"},
      {{"html", "wing.wgs"}, "wing.html"},
      {{"export", "wing.wgs", "-o", "wing.stl"}, "wing.stl"},
      {{"export", "wing.wgs", "-o", "wing.vtm"}, "wing.vtm"},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case, so that the listing below shows only what this run left.
    Workdir dir;
    dir.write("wing.wgs", fixture("corvel.wgs"));
    dir.write(c.output, "old");
    // After the script, sh takes LAWGS_PATH as $0 and the rest as $@, so the quoted arguments are
    // not split again. The size limit outlives exec, and since exec replaces the shell, the status
    // seen is that of lawgs itself.
    std::vector<std::string> args{"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", LAWGS_PATH};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = run_program(dir, "/bin/sh", args);
    EXPECT_EQ(run.status, 1) << c.output;
    EXPECT_TRUE(run.err.starts_with("lawgs: Cannot write ")) << run.err;
    // A write past the limit also raises SIGXFSZ, which by default ends the process. This message
    // can appear only if the signal does not do so and the write returns its error instead.
    EXPECT_TRUE(run.err.ends_with(": File too large\r\n")) << run.err;
    EXPECT_EQ(dir.read(c.output), "old") << c.output;
    std::vector<std::string> left;
    // The iterator promises no order, hence the sort. The expected list is already sorted, as each
    // output name comes before wing.wgs.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{c.output, "wing.wgs"})) << c.output;
    auto again = lawgs(dir, c.args);  // without the limit the same run succeeds
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(dir.read(c.output), "old") << c.output;
  }
}

}  // namespace
