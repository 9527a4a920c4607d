#include "plimset/readgroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kit/stream.h"

namespace plimset {
namespace {

using R = GroupResult;
constexpr R S = R::success;
constexpr R E = R::end_of_file;
constexpr R F = R::error;

// An element of a variable after the reads: x(4) is {"x", 4, value}.
struct Check {
  const char* variable;
  int element;
  double value;
};

struct Case {
  const char* group;  // "body" or "wing"
  std::string input;
  std::vector<R> results;  // of successive reads of that group
  std::vector<Check> checks;
};

// The group variables, read from a text in memory through a scanner that
// lives across the reads.
struct Reading {
  explicit Reading(std::string input) : text(std::move(input)), bytes(text), records(bytes, "deck.inp"), scan(records) {}
  Group group(std::string_view name) const {
    return name == "body" ? Group{"body", body_vars} : Group{"wing", wing_vars};
  }
  std::string text;
  kit::MemorySource bytes;
  kit::RecordReader records;
  GroupScanner scan;
  bodygroup body;
  winggroup wing;
  BodyVariables body_vars = body_variables(body);
  WingVariables wing_vars = wing_variables(wing);
};

void run(const Case& c) {
  SCOPED_TRACE(c.input);
  Reading reading(c.input);
  const Group group = reading.group(c.group);
  for (std::size_t i = 0; i < c.results.size(); ++i) {
    GroupFault fault;
    const R result = readgroup(reading.scan, group, &fault);
    EXPECT_EQ(result, c.results[i]) << "read " << i + 1;
    // No fault goes unsaid, and a group that ends well says nothing.
    if (result == F) {
      EXPECT_NE(fault.what, "") << "read " << i + 1;
    } else if (result == S) {
      EXPECT_EQ(fault.what, "") << "read " << i + 1;
    }
  }
  for (const Check& check : c.checks) {
    const Variable* v = group.find(check.variable);
    ASSERT_NE(v, nullptr) << check.variable;
    const auto at = static_cast<std::size_t>(check.element - 1);
    if (v->integers.empty())
      EXPECT_EQ(v->reals[at], static_cast<float>(check.value)) << check.variable << "(" << check.element << ")";
    else
      EXPECT_EQ(v->integers[at], static_cast<std::int32_t>(check.value)) << check.variable << "(" << check.element << ")";
  }
}

TEST(ReadGroup, FindsTheGroupByNameInAnyCaseWithItsFollowers) {
  const Case cases[] = {
      {"body", "&body nb=3 /", {S, E}, {{"nb", 1, 3}}},
      {"body", "&BODY NXBODY = 31 /", {S}, {{"nxbody", 1, 31}}},
      {"body", "$Body nb=3 $END", {S, E}, {{"nb", 1, 3}}},
      {"body", "&body nb=3 &End", {S, E}, {{"nb", 1, 3}}},
      {"body", "&bodyx nb=3 /", {E}, {{"nb", 1, 2}}},
      {"body", "&body=3 /\n&body nb=4 /", {S, E}, {{"nb", 1, 4}}},
      {"body", "&wing nb=9 /\n&body nb=4 /", {S, E}, {{"nb", 1, 4}}},
      {"wing", "&body rows=9 /\n&wing rows=4 /", {S, E}, {{"rows", 1, 4}}},
      {"body", "text before &body nb=4 / text after", {S, E}, {{"nb", 1, 4}}},
      {"body", "! &body nb=9 /\n&body nb=4 /", {S, E}, {{"nb", 1, 4}}},
      // A mismatch after the mark: the search goes on from the next character.
      {"body", "&&body nb=4 /", {S, E}, {{"nb", 1, 4}}},
      {"body", "$&body nb=4 /", {S, E}, {{"nb", 1, 4}}},
      {"body", "&body,nb=4/", {S}, {{"nb", 1, 4}}},
      {"body", "&body;nb=4/", {S}, {{"nb", 1, 4}}},
      {"body", "&body\tnb=4/", {S}, {{"nb", 1, 4}}},
      {"body", "&body!note\nnb=4/", {S}, {{"nb", 1, 4}}},
      {"body", "&body\nnb=4/", {S}, {{"nb", 1, 4}}},
      {"body", "&body/ nb=4", {S, E}, {{"nb", 1, 2}}},
      {"body", "", {E, E}, {}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ReadGroup, ItemsScalarsArraysAndSections) {
  const Case cases[] = {
      {"body", "&body nb=3,nxbody=31;bcode=1\tntab=5\n lnose=2.5 /", {S},
       {{"nb", 1, 3}, {"nxbody", 1, 31}, {"bcode", 1, 1}, {"ntab", 1, 5}, {"lnose", 1, 2.5}}},
      {"body", "&body nb=3 ! nxbody=99 /\n nxbody=31 /", {S}, {{"nb", 1, 3}, {"nxbody", 1, 31}}},
      {"body", "&body nb\n ! a comment\n = 3 /", {S}, {{"nb", 1, 3}}},
      {"body", "&body nb = 3 nb = 4 /", {S}, {{"nb", 1, 4}}},
      {"body", "&body x = 1.0, 2.0, 3.0 /", {S}, {{"x", 1, 1}, {"x", 3, 3}, {"x", 4, 0}}},
      {"body", "&body x(5) = 1.5, 2.5 /", {S}, {{"x", 4, 0}, {"x", 5, 1.5}, {"x", 6, 2.5}, {"x", 7, 0}}},
      {"body", "&body x(2:6) = 1,2,3,4,5 /", {S}, {{"x", 1, 0}, {"x", 2, 1}, {"x", 6, 5}, {"x", 7, 0}}},
      {"body", "&body x(2:10:2) = 1,2,3,4,5 /", {S}, {{"x", 2, 1}, {"x", 3, 0}, {"x", 4, 2}, {"x", 10, 5}}},
      {"body", "&body x(6:2:-2) = 1,2,3 /", {S}, {{"x", 6, 1}, {"x", 4, 2}, {"x", 2, 3}}},
      {"body", "&body x(50:) = 1,2 /", {S}, {{"x", 50, 1}, {"x", 51, 2}}},
      {"body", "&body x( 2 : 3 ) = 1 2 /", {S}, {{"x", 2, 1}, {"x", 3, 2}}},
      {"body", "&body x(2:6) = 7 /", {S}, {{"x", 2, 7}, {"x", 3, 0}}},
      {"body", "&body x = 1.0,\n 2.0\n\n   3.0 /", {S}, {{"x", 3, 3}}},
      {"body", "&body bpfs(20) = 4 /", {S}, {{"bpfs", 20, 4}}},
      // A value right against a mark that ends the group.
      {"body", "&body x = 1.0 2.0&end", {S}, {{"x", 2, 2}}},
      {"wing", "&wing rows=5/", {S}, {{"rows", 1, 5}}},
      // The rest of the line after an end mark is never read.
      {"wing", "&wing rows=4 / &wing rows=5 /", {S, E}, {{"rows", 1, 4}}},
      {"wing", "&wing rows=4 &end &wing rows=5 /\n&wing cols=3 /", {S, S, E}, {{"rows", 1, 4}, {"cols", 1, 3}}},
      {"body", "&body nb=3 &endofbody nb=4 /", {S}, {{"nb", 1, 3}}},
      {"body", "&body nb=3 ! /\n", {E}, {{"nb", 1, 3}}},
      // Values carry over from one group to the next.
      {"wing", "&wing tipy=2.0 /\n&wing rootle=0.5 /", {S, S, E}, {{"tipy", 1, 2}, {"rootle", 1, 0.5}}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ReadGroup, RepeatsAndNullValues) {
  const std::string before = "&body x = 9 9 9 9 /\n";
  const Case cases[] = {
      {"body", "&body x = 3*7.0, 1.0 /", {S}, {{"x", 1, 7}, {"x", 3, 7}, {"x", 4, 1}, {"x", 5, 0}}},
      {"body", before + "&body x = 1.0, , 3.0 /", {S, S}, {{"x", 1, 1}, {"x", 2, 9}, {"x", 3, 3}}},
      {"body", before + "&body x = 2*, 5.0 /", {S, S}, {{"x", 1, 9}, {"x", 2, 9}, {"x", 3, 5}}},
      {"body", before + "&body x = 2* 5.0 /", {S, S}, {{"x", 2, 9}, {"x", 3, 5}}},
      // The "=" stands before the first value as a comma would.
      {"body", before + "&body x = , 5.0 /", {S, S}, {{"x", 1, 9}, {"x", 2, 5}}},
      {"body", before + "&body x = 1.0, ! note\n , 3.0 /", {S, S}, {{"x", 2, 9}, {"x", 3, 3}}},
      // Semicolons are separators only: two of them are no null value.
      {"body", before + "&body x = 1.0;;3.0 /", {S, S}, {{"x", 2, 3}, {"x", 3, 9}}},
      {"body", before + "&body x = 1.0 , ; , 3.0 /", {S, S}, {{"x", 2, 9}, {"x", 3, 3}}},
      {"body", before + "&body x = 1.0, 2.0, /", {S, S}, {{"x", 2, 2}, {"x", 3, 9}}},
      {"body", before + "&body x = 2* /", {S, S}, {{"x", 1, 9}, {"x", 2, 9}}},
      {"body", "&body nb = , /", {S}, {{"nb", 1, 2}}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ReadGroup, NumberForms) {
  const Case cases[] = {
      {"body", "&body lnose=1.5E2 lbody=1.5e2 ltail=1.5D2 rnose=1.5d+2 radius=15000d-2 /", {S},
       {{"lnose", 1, 150}, {"lbody", 1, 150}, {"ltail", 1, 150}, {"rnose", 1, 150}, {"radius", 1, 150}}},
      {"body", "&body rbase=-2. znose=.5 zbase=+3 xnose=1e-3 xstart=0.1 /", {S},
       {{"rbase", 1, -2}, {"znose", 1, 0.5}, {"zbase", 1, 3}, {"xnose", 1, 0.001}, {"xstart", 1, 0.1}}},
      {"body", "&body nb=-7 nxbody=+4 bcode=-2147483648 ntab=2147483647 /", {S},
       {{"nb", 1, -7}, {"nxbody", 1, 4}, {"bcode", 1, std::numeric_limits<std::int32_t>::min()},
        {"ntab", 1, 2147483647}}},
      // Beyond the 32-bit range a real is an infinity, as everywhere else.
      {"body", "&body lnose=1e39 /", {S}, {{"lnose", 1, std::numeric_limits<float>::infinity()}}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ReadGroup, EveryFaultEndsTheReadWhereItIsFound) {
  const Case cases[] = {
      // A name that is not a variable of the group; what came before stands,
      // and the next group is read normally.
      {"wing", "&wing rows=3 span=2.0 cols=5 /\n&wing tipy=3 /", {F, S, E},
       {{"rows", 1, 3}, {"cols", 1, 8}, {"tipy", 1, 3}}},
      {"body", "&body = 3 /", {F}, {}},
      {"body", "&body (1) = 3 /", {F}, {}},
      {"body", "&body nb(1) = 3 /", {F}, {{"nb", 1, 2}}},
      // Subscripts outside the table, near the 32-bit limits and beyond.
      {"body", "&body x(0) = 1 /", {F}, {{"x", 1, 0}}},
      {"body", "&body x(52) = 1 /", {F}, {}},
      {"body", "&body x(2147483648) = 1 /", {F}, {}},
      {"body", "&body x(-99999999999999999999999) = 1 /", {F}, {}},
      {"body", "&body x(1:52) = 1 /", {F}, {{"x", 1, 0}}},
      {"body", "&body x(2:6:0) = 1 /", {F}, {{"x", 2, 0}}},
      {"body", "&body x(1:2:3:4) = 1 /", {F}, {}},
      {"body", "&body x(1:2:) = 1 /", {F}, {}},
      {"body", "&body x() = 1 /", {F}, {}},
      {"body", "&body x(1 = 1 /", {F}, {}},
      {"body", "&body x(a) = 1 /", {F}, {}},
      {"body", "&body x((((1)))) = 1 /", {F}, {}},
      {"body", "&body x(1.0) = 1 /", {F}, {}},
      // More values than elements: those that fit are assigned.
      {"body", "&body x(50) = 1, 2, 3 nb = 4 /", {F}, {{"x", 50, 1}, {"x", 51, 2}, {"nb", 1, 2}}},
      {"body", "&body nb = 3, 4 /", {F}, {{"nb", 1, 3}}},
      {"body", "&body x(50) = 3*1.0 /", {F}, {{"x", 49, 0}, {"x", 50, 1}, {"x", 51, 1}}},
      {"body", "&body x = 2147483647*1.0 /", {F}, {{"x", 1, 1}, {"x", 51, 1}}},
      {"body", "&body x = 99999999999999999999999999*1.0 /", {F}, {{"x", 51, 1}}},
      {"body", "&body x = 52* /", {F}, {}},
      {"body", "&body x(2:1) = 1 /", {F}, {{"x", 1, 0}, {"x", 2, 0}}},
      {"body", "&body nb = 3,, nxbody = 4 /", {F}, {{"nb", 1, 3}, {"nxbody", 1, 21}}},
      // Values that are no number of the variable's type.
      {"body", "&body nb = 3.0 /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = 1e2 /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = 3x /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = --3 /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = + /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = 2147483648 /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = -2147483649 /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb = 3\x01 /", {F}, {{"nb", 1, 2}}},
      {"body", std::string("&body nb = 3\0 /", 15), {F}, {{"nb", 1, 2}}},
      {"body", "&body lnose = 1.2.3 /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = 1.5Q2 /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = 1.5-3 /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = . /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = 1e /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = 1e+ /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = 1e99999 /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body lnose = 1.5 e2 /", {F}, {{"lnose", 1, 1.5}}},
      {"body", "&body lnose = 1.5( /", {F}, {{"lnose", 1, 0.5}}},
      {"body", "&body x = 0*1.0 /", {F}, {}},
      {"body", "&body x = 3*abc /", {F}, {{"x", 1, 0}}},
      {"body", "&body x = 3**1 /", {F}, {{"x", 1, 0}}},
      {"body", "&body x = +3*1 /", {F}, {{"x", 1, 0}}},
      // A name not followed by "=".
      {"body", "&body nb 3 /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb /", {F}, {{"nb", 1, 2}}},
      {"body", "&body nb, = 3 /", {F}, {{"nb", 1, 2}}},
      // An item without any value.
      {"body", "&body nb = / nb = 4", {F}, {{"nb", 1, 2}}},
      // The start of the next group where an end mark was forgotten: the
      // next search finds that group right there.
      {"body", "&body nb=3 &wing rows=4 /", {F}, {{"nb", 1, 3}}},
      {"wing", "&wing rows=4 &wing cols=5 /", {F, S, E}, {{"rows", 1, 4}, {"cols", 1, 5}}},
      {"wing", "&wing rows=4 $wing cols=5 $end", {F, S, E}, {{"rows", 1, 4}, {"cols", 1, 5}}},
      // After a fault the rest of its line is searched.
      {"wing", "&wing tipy = / &wing rows=5 /", {F, S, E}, {{"tipy", 1, 1}, {"rows", 1, 5}}},
      {"wing", "&wing tipy = &end\n&wing rows=5 /", {F, S, E}, {{"tipy", 1, 1}, {"rows", 1, 5}}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ReadGroup, AFileThatEndsInsideAGroupIsTheEndOfFile) {
  const Case cases[] = {
      {"body", "&body nb=3", {E, E}, {{"nb", 1, 3}}},
      {"body", "&body nb", {E}, {{"nb", 1, 2}}},
      {"body", "&body nb =", {E}, {{"nb", 1, 2}}},
      {"body", "&body x = 1,\n2,", {E}, {{"x", 2, 2}}},
      {"wing", "&wing rows=3 /\n&wing rows=4", {S, E}, {{"rows", 1, 4}}},
  };
  for (const Case& c : cases) run(c);
}

TEST(ReadGroup, TheScanStaysWhereTheFaultWasFound) {
  Reading reading("&wing rows=3 span=2.0 /\n");
  GroupFault fault;
  EXPECT_EQ(readgroup(reading.scan, reading.group("wing"), &fault), F);
  EXPECT_EQ(reading.scan.record(), 1);
  EXPECT_EQ(reading.scan.column(), 14);  // the "s" of span
  EXPECT_EQ(fault.file, "deck.inp");
  EXPECT_EQ(fault.record, 1);
  EXPECT_EQ(fault.column, 14);
  EXPECT_EQ(fault.text, "span");
}

TEST(ReadGroup, LongItemsAndManyGroupsStayBounded) {
  // A value list over thousands of lines, and a value of a full record.
  std::string text = "&body x(51) =";
  for (int i = 0; i < 5000; ++i) text += "\n , ";
  // 132 columns in all: the end mark is the last one.
  text += "/\n&body lnose = " + std::string(116, '7') + " /\n";
  Reading reading(text);
  EXPECT_EQ(readgroup(reading.scan, reading.group("body")), F);
  EXPECT_EQ(readgroup(reading.scan, reading.group("body")), S);
  EXPECT_EQ(reading.body.lnose, std::numeric_limits<float>::infinity());

  std::string wings;
  for (int i = 0; i < 20000; ++i) wings += "&wing span=1 &wing rows=2 /\n";
  Reading many(wings);
  int read = 0;
  while (readgroup(many.scan, many.group("wing")) != E) ++read;
  EXPECT_EQ(read, 40000);
}

}  // namespace
}  // namespace plimset
