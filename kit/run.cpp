/*
 * Tests and clears the thread's sticky floating-point flags and writes fault reports and exception
 * notes to standard error, where each line ends in CR LF and each report is flushed before
 * returning.
 */
#include "kit/run.h"

#include <cfenv>
#include <csignal>
#include <cstdio>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace kit {
namespace {

void write_error_line(const std::string& line) {
  std::string record = line + "\r\n";
  std::fwrite(record.data(), 1, record.size(), stderr);
}

#if defined(__x86_64__) || defined(__i386__)
constexpr unsigned denormal_flag = 0x0002;  // DE in the SSE control and status register
#endif

}  // namespace

// Each name brings its own leading blank, so note_exceptions can append the result straight after
// its colon; an empty result suppresses the note.
std::string signalling_exceptions() {
  std::string names;
  if (std::fetestexcept(FE_INVALID)) names += " IEEE_INVALID_FLAG";
  if (std::fetestexcept(FE_DIVBYZERO)) names += " IEEE_DIVIDE_BY_ZERO";
  if (std::fetestexcept(FE_OVERFLOW)) names += " IEEE_OVERFLOW_FLAG";
  if (std::fetestexcept(FE_UNDERFLOW)) names += " IEEE_UNDERFLOW_FLAG";
#if defined(__x86_64__) || defined(__i386__)
  // Standard <cfenv> has no macro for the denormal flag, so it is read from the SSE register
  // directly.
  if (_mm_getcsr() & denormal_flag) names += " IEEE_DENORMAL";
#endif
  return names;
}

void clear_exceptions() {
  std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
  // Only the one bit is masked out, because the same register holds the rounding mode and
  // exception masks.
  _mm_setcsr(_mm_getcsr() & ~denormal_flag);
#endif
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

void report_fault(const char* program, const Fault& fault) {
  // run_program skips its own flush when the body faults, so pending console text is flushed here,
  // ahead of the report.
  console().flush_quietly();
  write_error_line(std::string(program) + ": " + fault.what);
  if (!fault.where.empty()) write_error_line(fault.where);
  std::fflush(stderr);
}

void note_exceptions() {
  std::string names = signalling_exceptions();
  if (names.empty()) return;
  write_error_line("Note: The following floating-point exceptions are signalling:" + names);
  std::fflush(stderr);
}

}  // namespace kit
