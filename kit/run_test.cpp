/*
 * Checks what each way a body can end gives back: a status from run_program, an Ending from
 * run_captured. It then checks how raised floating-point flags are named. Those flags outlast the
 * code that raises them, so the last test clears them between its cases.
 */
#include "kit/run.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "kit/records.h"

namespace kit {
namespace {

TEST(RunProgram, TheWayTheBodyEndsIsTheStatus) {
  StringOut out;
  MemorySource none("");
  RecordReader keys = RecordReader::keyboard(none);
  ConsoleRedirect redirect(out, keys);
  EXPECT_EQ(run_program("test", [] {}), 0);
  EXPECT_EQ(run_program("test", [] { stop(); }), 0);
  EXPECT_EQ(run_program("test", [] { fail("End of file"); }), 2);
  // A plain runtime_error ends in the same status as fail(), whereas run_captured below lets a
  // logic_error through.
  EXPECT_EQ(run_program("test", [] { throw std::runtime_error("a table read outside its extent"); }), 2);
}

TEST(RunCaptured, TellsHowTheBodyEndedAndKeepsTheFaultsReport) {
  EXPECT_EQ(run_captured([] {}).end, Ending::End::Completed);
  EXPECT_EQ(run_captured([] { stop(); }).end, Ending::End::Stop);
  const Ending faulted = run_captured([] { fail("End of file", "record 3 of deck.inp"); });
  EXPECT_EQ(faulted.end, Ending::End::Fault);
  EXPECT_EQ(faulted.fault.what, "End of file");
  EXPECT_EQ(faulted.fault.where, "record 3 of deck.inp");
  // Nothing but the two early ends is caught: the rest is a fault of the program.
  EXPECT_THROW(run_captured([] { throw std::logic_error("misuse"); }), std::logic_error);
}

TEST(SignallingExceptions, NamesEveryRaisedFlagInOrder) {
  clear_exceptions();
  EXPECT_EQ(signalling_exceptions(), "");
  // Both flags are raised in one call, so the order of names expected comes from the report
  // itself.
  std::feraiseexcept(FE_UNDERFLOW | FE_INVALID);
  EXPECT_EQ(signalling_exceptions(), " IEEE_INVALID_FLAG IEEE_UNDERFLOW_FLAG");
  clear_exceptions();
  std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW);
  EXPECT_EQ(signalling_exceptions(), " IEEE_DIVIDE_BY_ZERO IEEE_OVERFLOW_FLAG");
  clear_exceptions();
#if defined(__x86_64__) || defined(__i386__)
  // Volatile keeps the addition at run time, since a sum folded by the compiler would raise no
  // flag.
  volatile float tiny = 1e-40f;  // an operand below the normal range
  volatile float sum = tiny + 1.0f;
  (void)sum;
  // The sum is also inexact, which the report leaves out.
  EXPECT_EQ(signalling_exceptions(), " IEEE_DENORMAL");
#endif
  clear_exceptions();
}

}  // namespace
}  // namespace kit
