#include "lawgs/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lawgs {
namespace {

Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "lawgs");
  return parse_command_line(static_cast<int>(args.size()), args.data());
}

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
  EXPECT_EQ(o.command, Command::Export);
  EXPECT_EQ(o.format, Format::Vtk);
  EXPECT_EQ(o.files, std::vector<std::string>{"wing.wgs"});
  EXPECT_EQ(o.output, "out.vtk");
  o = parse({"-tplot3d", "export", "--out", "a.xyz", "wing.wgs"});  // options first, -tFORMAT, a prefix
  EXPECT_EQ(o.format, Format::Plot3d);
  EXPECT_EQ(o.output, "a.xyz");
  o = parse({"svg", "--output=pic.svg", "--", "-odd.wgs"});
  EXPECT_EQ(o.files, std::vector<std::string>{"-odd.wgs"});
  EXPECT_EQ(o.output, "pic.svg");
  o = parse({"check", "--strict", "a.wgs", "b.wgs"});
  EXPECT_TRUE(o.strict);
  EXPECT_EQ(o.files.size(), 2u);
  EXPECT_EQ(parse({"check", "--help", "--bogus"}).command, Command::Help);
  EXPECT_EQ(parse({"--vers"}).command, Command::Version);
}

TEST(CommandLine, NamesTheOutputAfterTheInput) {
  EXPECT_EQ(parse({"svg", "dir.v2/wing.wgs"}).output, "dir.v2/wing.svg");
  EXPECT_EQ(parse({"html", "dir.v2/wing"}).output, "dir.v2/wing.html");
  EXPECT_EQ(parse({"html", ".wgs"}).output, ".wgs.html");
  EXPECT_EQ(parse({"export", "--to", "tecplot", "a.b.wgs"}).output, "a.b.dat");
  EXPECT_EQ(parse({"export", "--to", "plot3d", "a"}).output, "a.xyz");
}

TEST(CommandLine, RefusesWhatMakesNoSense) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{}, "missing command"},
      {{"draw", "a.wgs"}, "unknown command 'draw'"},
      {{"check"}, "check needs a FILE"},
      {{"svg", "a.wgs", "b.wgs"}, "svg takes one FILE"},
      {{"check", "-o", "x", "a.wgs"}, "check writes no file; it takes no --output"},
      {{"svg", "--to=stl", "a.wgs"}, "svg takes no --to; it is for export"},
      {{"html", "--strict", "a.wgs"}, "html takes no --strict; it is for check"},
      {{"export", "a.wgs"}, "export needs --to=FORMAT"},
      {{"export", "--to=iges", "a.wgs"}, "unknown export format 'iges'; it is stl, obj, vtk, plot3d or tecplot"},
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
