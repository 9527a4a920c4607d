// A fault inside a group does not end the run: plimset says on standard error
// what is wrong and where, and converts the group from the values assigned
// before the fault, exactly as it would a group that ended right there. The
// objects are compared with the Fortran reference's conversion of that
// shorter group, and the console with the dialogue of a clean run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/plimset/console.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::crlf_lines;
using testing_support::run_program;
using testing_support::Workdir;

struct Case {
  const char* input;     // with the fault
  const char* as_if;     // the same groups as they are converted
  const char* what;      // the warning, after "plimset: warning: "
  const char* where;     // after "  at deck.inp, "
  const char* object;     // "body", "wing 2"
  bool written = true;    // from the values assigned before the fault
};

// The objects the reference derives from `input`, with CR LF line ends.
std::string reference_objects(const std::string& input) {
  Workdir dir;
  dir.write("as-if.inp", input);
  const std::string command = "'" REFERENCE_PATH "' '" + (dir.path() / "as-if.inp").string() + "' '" +
                              (dir.path() / "derived.wgs").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << input;
  std::string objects;
  for (char c : dir.read("derived.wgs")) {
    if (c == '\n') objects += '\r';
    objects += c;
  }
  return objects;
}

TEST(GroupWarnings, EachFaultIsNamedWhereItIsAndTheRunGoesOnUnchanged) {
  const std::string written = "is written from the values assigned before it";
  const std::string not_written = "is not written";
  const Case cases[] = {
      {"&wing rows=3 rowz = 4 cols=2 /\n&wing tipy=2 /\n", "&wing rows=3 /\n&wing tipy=2 /\n",
       "'rowz' is not a variable of the wing group", "record 1, column 14: \"rowz\"", "wing 1"},
      {"&body nxbody=5 radius=0.5 nb = 3.0 lbody=2 /\n", "&body nxbody=5 radius=0.5 /\n",
       "'nb' takes an integer, not \"3.0\"", "record 1, column 32: \"3.0\"", "body"},
      {"&wing tipy=3 /\n&wing rows=2, rootle = 5.o /\n", "&wing tipy=3 /\n&wing rows=2 /\n",
       "\"5.o\" is not a number", "record 2, column 24: \"5.o\"", "wing 2"},
      {"&wing rows = 99999999999 cols=2 /\n", "&wing /\n",
       "\"99999999999\" is beyond the range of an integer", "record 1, column 14: \"99999999999\"", "wing 1"},
      {"&body nxbody=4 radius=1\n x(52) = 1 /\n", "&body nxbody=4 radius=1 /\n",
       "subscript 52 is outside x(1:51)", "record 2, column 2: \"x(52)\"", "body"},
      {"&body radius=1 x(2:6:0) = 1 /\n", "&body radius=1 /\n", "the section x(2:6:0) has a step of 0",
       "record 1, column 16: \"x(2:6:0)\"", "body"},
      {"&body radius=1 x(a) = 1 /\n", "&body radius=1 /\n", "\"a\" is not a subscript of x",
       "record 1, column 16: \"x(a)\"", "body"},
      {"&body radius=1 nb(1) = 3 /\n", "&body radius=1 /\n", "a subscript on the scalar 'nb'",
       "record 1, column 16: \"nb(1)\"", "body"},
      {"&body nxbody=3 radius=1 bpfs = 21*1.0 /\n", "&body nxbody=3 radius=1 bpfs=20*1.0 /\n",
       "more values than bpfs has elements", "record 1, column 32: \"21*1.0\"", "body"},
      {"&wing rows=2 cols = 3, 4 /\n", "&wing rows=2 cols=3 /\n", "more than one value for the scalar 'cols'",
       "record 1, column 24: \"4\"", "wing 1"},
      {"&body radius=1 x = 0*1.0 /\n", "&body radius=1 /\n",
       "\"0*1.0\" does not begin with a repeat count of 1 or more", "record 1, column 20: \"0*1.0\"", "body"},
      {"&wing rows=2 tipy 2 /\n", "&wing rows=2 /\n", "'tipy' is not followed by \"=\"",
       "record 1, column 19: \"2\"", "wing 1"},
      {"&wing rows=2 = 3 /\n", "&wing rows=2 /\n", "a name is missing before \"=\"", "record 1, column 14: \"=\"",
       "wing 1"},
      {"&body radius=1 nb = /\n", "&body radius=1 /\n", "'nb' is given no value", "record 1, column 21: \"/\"",
       "body"},
      // The end mark forgotten: the next group is read from its own mark on.
      {"&wing rows=2\n  &wing cols=3 /\n", "&wing rows=2 /\n&wing cols=3 /\n",
       "the group opened at record 1 has no end mark before the next group", "record 2, column 3: \"&wing\"",
       "wing 1"},
      // A group the input ends inside gives no object.
      {"&wing rows=2 /\n&wing cols=3\n", "&wing rows=2 /\n",
       "the group opened at record 2 has no end mark before the end of the file", "record 2, column 1: \"&wing\"",
       "wing 2", false},
      {"&wing /\n! the body\n  $BODY radius=1 nb=3\n", "&wing /\n",
       "the group opened at record 3 has no end mark before the end of the file", "record 3, column 3: \"$BODY\"",
       "body", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Workdir dir;
    dir.write("deck.inp", c.input);
    auto run = run_program(dir, PLIMSET_PATH, {"deck.inp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, std::string("plimset: warning: ") + c.what + "\r\n  at deck.inp, " + c.where +
                           "\r\n  the " + c.object + " " + (c.written ? written : not_written) + "\r\n");

    EXPECT_EQ(crlf_lines(run.out), plimset_e2e::clean_console("deck.inp", c.input));
    const std::string output = dir.read("qrl.wgs");
    EXPECT_EQ(output.substr(0, 25), " Created by plimset from ");
    EXPECT_EQ(output.substr(output.find("\r\n") + 2), reference_objects(c.as_if));
  }
}

}  // namespace
