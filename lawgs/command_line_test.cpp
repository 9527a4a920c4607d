/*
 * Checks how argument lists become Options and how bad ones become UsageError messages, then that
 * the manual page and the help text agree with the tables of commands and formats. The parsing
 * tests go through parse() and usage_error(), which stand in for main; the file names they pass
 * are only words and are not created here. The manual test reads the page as lines, picks out its
 * entries with terms() and compares them with the tables, so a new command or format has to reach
 * the manual too.
 */
#include "lawgs/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace lawgs {
namespace {

// Puts the program's name in front, as main receives it. The list is taken by value, so the
// insertion leaves the caller's cases alone. No null pointer follows the last argument: the parser
// has to stop at argc.
Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "lawgs");
  return parse_command_line(static_cast<int>(args.size()), args.data());
}

// A parse that succeeds gives "no error", so a case that ought to fail shows up as a mismatch of
// messages. An exception of another type passes through and fails the test.
std::string usage_error(std::vector<const char*> args) {
  try {
    parse(std::move(args));
  } catch (const UsageError& e) {
    return e.message;
  }
  return "no error";
}

TEST(CommandLine, TakesOptionsInTheGnuStyle) {
  Options o = parse({"export", "--to=vtk", "wing.wgs", "-o", "out.vtk"});
  EXPECT_EQ(o.command->word, "export");
  EXPECT_EQ(o.format, format_named("vtk"));
  EXPECT_EQ(o.files, std::vector<std::string>{"wing.wgs"});
  EXPECT_EQ(o.output, "out.vtk");
  o = parse({"-tplot3d", "export", "--out", "a.xyz", "wing.wgs"});  // options first, -tFORMAT, a prefix
  EXPECT_EQ(o.format, format_named("plot3d"));
  EXPECT_EQ(o.output, "a.xyz");
  // After '--' a word that begins with a dash is a file, not a bundle of short options.
  o = parse({"svg", "--output=pic.svg", "--", "-odd.wgs"});
  EXPECT_EQ(o.files, std::vector<std::string>{"-odd.wgs"});
  EXPECT_EQ(o.output, "pic.svg");
  o = parse({"check", "--strict", "a.wgs", "b.wgs"});
  EXPECT_TRUE(o.strict);
  EXPECT_EQ(o.files.size(), 2u);
  // --help wins over the unknown option behind it: no UsageError is thrown.
  EXPECT_TRUE(parse({"check", "--help", "--bogus"}).help);
  EXPECT_TRUE(parse({"--vers"}).version);
  // Each --only adds a pattern, kept in the order given. A lone '-' is a file, standard input, and
  // it has no name to derive an output from, hence the -o.
  o = parse({"svg", "--only", "WING*", "--exclude=*WAKE*", "--only=FUSE", "-", "-o", "a.svg"});
  EXPECT_EQ(o.selection.only, (std::vector<std::string>{"WING*", "FUSE"}));
  EXPECT_EQ(o.selection.exclude, std::vector<std::string>{"*WAKE*"});
  EXPECT_EQ(o.files, std::vector<std::string>{"-"});
}

TEST(CommandLine, NamesTheOutputAfterTheInput) {
  // The dot in the directory's name does not count as the start of an extension.
  EXPECT_EQ(parse({"svg", "dir.v2/wing.wgs"}).output, "dir.v2/wing.svg");
  EXPECT_EQ(parse({"html", "dir.v2/wing"}).output, "dir.v2/wing.html");
  // A leading dot begins a name, so nothing is cut off and the new extension is appended.
  EXPECT_EQ(parse({"html", ".wgs"}).output, ".wgs.html");
  // Only the last extension gives way: a.b.wgs becomes a.b.dat. For export the new one comes from
  // the format's row, as the command's own is empty.
  EXPECT_EQ(parse({"export", "--to", "tecplot", "a.b.wgs"}).output, "a.b.dat");
  EXPECT_EQ(parse({"export", "--to", "plot3d", "a"}).output, "a.xyz");
  EXPECT_EQ(parse({"export", "--to", "gltf", "a.wgs"}).output, "a.gltf");
}

// Without --to, the output's extension names the format; --to wins.
TEST(CommandLine, TakesTheFormatFromTheOutputsExtension) {
  struct Case {
    std::vector<const char*> args;
    const char* format;
  };
  const Case cases[] = {
      {{"export", "a.wgs", "-o", "b.tri"}, "tri"},
      {{"export", "a.wgs", "-o", "dir.x/b.gltf"}, "gltf"},
      {{"export", "a.wgs", "-o", "b.vtm"}, "vtm"},
      {{"export", "a.wgs", "-o", "b.xyz"}, "plot3d"},
      {{"export", "--to=obj", "a.wgs", "-o", "b.tri"}, "obj"},
  };
  // The message prints args[3], so a case needs at least four arguments. That is the output's
  // name, except in the --to=obj case, where it is "-o".
  for (const Case& c : cases) EXPECT_EQ(parse(c.args).format, format_named(c.format)) << c.args[3];
}

TEST(CommandLine, RefusesWhatMakesNoSense) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // Whole messages are compared, so a new row in either table can change the lists expected here.
  // In the case of a.svg no output is given: the default name replaces .svg by .svg and lands on
  // the input itself.
  const Case cases[] = {
      {{}, "missing command"},
      {{"draw", "a.wgs"}, "unknown command 'draw'"},
      {{"check"}, "check needs a FILE"},
      {{"svg", "a.wgs", "b.wgs"}, "svg takes one FILE"},
      {{"check", "-o", "x", "a.wgs"}, "check takes no --output; it is for svg, html and export"},
      {{"check", "--only=A", "a.wgs"}, "check takes no --only; it is for svg, html and export"},
      {{"svg", "--to=stl", "a.wgs"}, "svg takes no --to; it is for export"},
      {{"html", "--strict", "a.wgs"}, "html takes no --strict; it is for check"},
      {{"export", "a.wgs"},
       "export needs --to=FORMAT, or an output whose extension names the format (.stl, .obj, .tri, .gltf, .vtk, "
       ".vtm, .xyz or .dat)"},
      {{"export", "a.wgs", "-o", "a.iges"},
       "export needs --to=FORMAT, or an output whose extension names the format (.stl, .obj, .tri, .gltf, .vtk, "
       ".vtm, .xyz or .dat)"},
      {{"export", "--to=iges", "a.wgs"},
       "unknown export format 'iges'; it is stl, obj, tri, gltf, vtk, vtm, plot3d or tecplot"},
      {{"html", "-"}, "html reads standard input; it needs --output"},
      {{"check", "--frobnicate", "a.wgs"}, "unrecognized option '--frobnicate'"},
      {{"check", "-x", "a.wgs"}, "invalid option -- 'x'"},
      {{"svg", "a.wgs", "-o"}, "option -- 'o' requires an argument"},
      {{"svg", "a.wgs", "--output"}, "option '--output' requires an argument"},
      {{"check", "--strict=yes", "a.wgs"}, "option '--strict' doesn't allow an argument"},
      {{"svg", "a.svg"}, "the output would replace the input a.svg"},
      {{"svg", "a.wgs", "-o", ""}, "the output file needs a name"},
  };
  for (const Case& c : cases) EXPECT_EQ(usage_error(c.args), c.error);
}

}  // namespace
}  // namespace lawgs

namespace lawgs {
namespace {

// LAWGS_MANUAL has to be defined as the path of the manual page. A file that cannot be opened
// gives no lines, which the test asserts against before it compares anything.
std::vector<std::string> manual_lines() {
  std::ifstream in(LAWGS_MANUAL);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The terms of the ".TP" entries between the lines `from` and `to`, at the
// outer level (those inside ".RS" ... ".RE") or the inner one.
std::vector<std::string> terms(const std::vector<std::string>& lines, const std::string& from, const std::string& to,
                               bool inner) {
  std::vector<std::string> found;
  // Set by the line `from` and never cleared; the line `to` ends the loop. Without `from` the
  // result is empty, without `to` the search runs to the last line.
  bool in = false;
  int depth = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == from) in = true;
    else if (in && lines[i] == to) break;
    // Lines before `from` are skipped ahead of the depth count, so an .RS in an earlier section
    // does not shift the levels.
    if (!in) continue;
    if (lines[i] == ".RS") ++depth;
    if (lines[i] == ".RE") --depth;
    // The term is on the line after .TP and counts only when set with .B: ".B svg" loses its first
    // three characters and gives "svg".
    if (lines[i] == ".TP" && (depth > 0) == inner && i + 1 < lines.size() && lines[i + 1].starts_with(".B "))
      found.push_back(lines[i + 1].substr(3));
  }
  return found;
}

// The manual names every command and format of the tables, in their order,
// and no other; its synopsis shows each command and its -o entry each
// extension; the help derives from the same tables.
TEST(Manual, AgreesWithTheTables) {
  const std::vector<std::string> lines = manual_lines();
  ASSERT_FALSE(lines.empty()) << LAWGS_MANUAL;
  std::vector<std::string> words, names;
  for (const Command& c : commands()) words.emplace_back(c.word);
  for (const ExportFormat& f : export_formats()) names.emplace_back(f.name);
  EXPECT_EQ(terms(lines, ".SH COMMANDS", ".SH OPTIONS", false), words);
  EXPECT_EQ(terms(lines, ".SH COMMANDS", ".SH OPTIONS", true), names);
  std::string manual;
  for (const std::string& l : lines) manual += l + "\n";
  const std::string synopsis = manual.substr(0, manual.find(".SH DESCRIPTION"));
  // The entry is looked for as the page's source spells it, with escaped hyphens. If it is absent,
  // find gives npos and substr throws std::out_of_range, which fails the test.
  const std::string output = manual.substr(manual.find(".BR \\-o \", \" \\-\\-output"));
  for (const std::string& w : words) EXPECT_NE(synopsis.find(".B lawgs " + w), std::string::npos) << w;
  for (const ExportFormat& f : export_formats()) {
    const std::string ext(f.extension);
    // The search stops at the next .TP, so an extension named in a later entry does not count.
    EXPECT_NE(output.substr(0, output.find(".TP")).find(ext), std::string::npos) << ext;
    // The help pads a format's name to eight columns: "stl" gets five spaces, "tecplot" one. A
    // name longer than eight would make the unsigned difference wrap round.
    EXPECT_NE(help_text().find(std::string(f.name) + std::string(8 - f.name.size(), ' ') + ext + "  "),
              std::string::npos)
        << f.name;
  }
  for (const std::string& w : words) EXPECT_NE(help_text().find("\n  " + w + " FILE"), std::string::npos) << w;
}

TEST(Help, ListsTheCommandsFormatsAndOptionsInTwoColumns) {
  const std::string help = help_text();
  EXPECT_TRUE(help.starts_with("Usage: lawgs COMMAND [OPTION]... FILE...\n")) << help;
  EXPECT_NE(help.find("\n  check FILE...       list each object (number, name, lines x points, where it\n"
                      "                      lies with its images, symmetry) and check the file\n"),
            std::string::npos)
      << help;
  // The second column starts after 22 characters. This option takes 6 + 17 = 23, so its
  // description moves to the next line, while --strict, with 6 + 8 = 14, keeps its own beside it.
  EXPECT_NE(help.find("\n      --exclude=PATTERN\n                      svg, html and export: leave out the objects"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("\n      --strict        check: a warning makes the file unsound\n"), std::string::npos);
  // Measures each line up to its newline. The limit of 79 is the first column's 22 characters plus
  // the 57 allowed to a summary.
  std::size_t start = 0;
  for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start))
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

}  // namespace
}  // namespace lawgs
