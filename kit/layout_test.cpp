#include "kit/layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kit {
namespace {

// A layout built while the program runs (not as a constant) refuses misuse
// with a logic error; a constant one refuses it at compile time.
TEST(Layout, MisusedBuildersThrowALogicError) {
  volatile int zero = 0, five = 5, thirty_three = 33;
  EXPECT_THROW((void)(zero * in::real(7)), std::logic_error);
  EXPECT_THROW((void)out::fixed(five, five), std::logic_error);
  EXPECT_THROW((void)out::fixed(five, -1 + zero), std::logic_error);
  EXPECT_THROW((void)layout(thirty_three * in::integer(3)), std::logic_error);
  EXPECT_EQ(layout(five * in::real(7), in::text(8)).size(), 6);
  EXPECT_EQ(layout(32 * in::integer(3)).size(), Layout<InTag>::capacity);
}

}  // namespace
}  // namespace kit
