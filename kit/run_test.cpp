#include "kit/run.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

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
}

TEST(SignallingExceptions, NamesEveryRaisedFlagInOrder) {
  clear_exceptions();
  EXPECT_EQ(signalling_exceptions(), "");
  std::feraiseexcept(FE_UNDERFLOW | FE_INVALID);
  EXPECT_EQ(signalling_exceptions(), " IEEE_INVALID_FLAG IEEE_UNDERFLOW_FLAG");
  clear_exceptions();
  std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW);
  EXPECT_EQ(signalling_exceptions(), " IEEE_DIVIDE_BY_ZERO IEEE_OVERFLOW_FLAG");
  clear_exceptions();
#if defined(__x86_64__) || defined(__i386__)
  volatile float tiny = 1e-40f;  // an operand below the normal range
  volatile float sum = tiny + 1.0f;
  (void)sum;
  EXPECT_EQ(signalling_exceptions(), " IEEE_DENORMAL");
#endif
  clear_exceptions();
}

}  // namespace
}  // namespace kit
