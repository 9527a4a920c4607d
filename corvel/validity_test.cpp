/*
 * Checks which control integers testforvalidity lets through and how it refuses one. Each case
 * starts from a zeroed store, sets only the fields it needs and compares the captured console
 * lines with the exact text expected. A refusal arrives as the exception kit::NormalStop, so
 * acceptance shows as no exception plus the single line "Valid data.".
 */
#include <gtest/gtest.h>

#include <functional>

#include "corvel/corvelprocedures.h"
#include "kit/fault.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::lines;

// The control integers at the edges of what the tests let through.
TEST(Testforvalidity, AcceptsEveryCountAtItsLimits) {
  // Each entry changes a store of its own, so it must set every nonzero field its case depends on;
  // nothing carries over from the entry before.
  const std::function<void(corvelcommon&)> decks[] = {
      [](corvelcommon&) {},  // no component at all
      [](corvelcommon& c) { c.nwafor = -7; },  // no wing: nwafor is not tested
      [](corvelcommon& c) { c.j1 = 1; c.nwaf = 20; c.nwafor = 30; },
      [](corvelcommon& c) { c.j1 = -1; c.nwaf = 2; c.nwafor = 3; },
      [](corvelcommon& c) {
        c.j2 = -1;
        c.nfus = 4;
        for (int s = 1; s <= 4; ++s) {
          c.nradx(s) = 3;
          c.nforx(s) = 25;  // 100 stations in all
        }
      },
      // Circular sections keep no points, so 50 meridians are fine.
      [](corvelcommon& c) { c.j2 = -1; c.j6 = 1; c.nfus = 1; c.nradx(1) = 50; c.nforx(1) = 30; },
      [](corvelcommon& c) { c.j2 = 1; c.j6 = -1; c.nfus = 1; c.nradx(1) = 30; c.nforx(1) = 1; },
      // Segments beyond nfus are not tested.
      [](corvelcommon& c) { c.j2 = 1; c.nfus = 1; c.nradx(1) = 3; c.nforx(1) = 5; c.nradx(2) = 99; c.nforx(2) = -9; },
      [](corvelcommon& c) { c.j3 = 1; c.np = 9; c.npodor = 30; },
      [](corvelcommon& c) { c.j3 = 1; c.np = 1; c.npodor = 4; },
      [](corvelcommon& c) { c.j4 = 1; c.nf = -6; c.nfinor = 10; },
      [](corvelcommon& c) { c.j4 = 1; c.nf = 6; c.nfinor = 3; },
      [](corvelcommon& c) { c.j5 = 1; c.ncan = -2; c.ncanor = -3; },
      [](corvelcommon& c) { c.j5 = 1; c.ncan = 2; c.ncanor = 10; },
      [](corvelcommon& c) { c.j5 = 1; c.ncan = -1; c.ncanor = -10; },
  };
  for (std::size_t i = 0; i < std::size(decks); ++i) {
    SCOPED_TRACE(i);
    // A new capture for each deck keeps the comparison below to one line; a shared one would
    // gather the lines of earlier decks.
    CapturedConsole console;
    auto c = phases::store();
    decks[i](*c);
    EXPECT_NO_THROW(testforvalidity(*c));
    EXPECT_EQ(lines(console.out.text()), std::vector<std::string>{" Valid data."});
  }
}

TEST(Testforvalidity, ARefusalIsItsMessageAndANormalStop) {
  CapturedConsole console;
  auto c = phases::store();
  c->j2 = 1;
  c->nfus = 1;
  // Circular sections are accepted with 50 meridians, so 31 gets past firstfailure. It is
  // testcapacities that refuses it, because j2 at 1 means the points themselves must be stored.
  c->nradx(1) = 31;
  c->nforx(1) = 5;
  EXPECT_THROW(testforvalidity(*c), kit::NormalStop);
  EXPECT_EQ(lines(console.out.text()),
            std::vector<std::string>{" Fuselage segment 1 holds at most 30 points per section; nradx =  31"});
}

}  // namespace
}  // namespace corvel
