/*
 * Hands out the output, input and error streams by one rule: the stream put in place if there is
 * one, otherwise the standard one, built at its first use. ConsoleRedirect swaps the shared
 * pointers and puts the earlier ones back, so redirects must end in the reverse order of their
 * making.
 */
#include "kit/console.h"

#include <cstdio>

namespace kit {
namespace {

// Not owned: a stream put here must outlive its redirect. Null means the standard one.
OutStream* current_out = nullptr;
RecordReader* current_in = nullptr;
OutStream* current_err = nullptr;

OutStream& standard_output() {
  static FileOut out(stdout, "standard output", true);
  return out;
}

OutStream& standard_error() {
  static FileOut err(stderr, "standard error", true);
  return err;
}

RecordReader& standard_input() {
  // Declared before the reader built on it, so that it is also destroyed after it.
  static LineSource bytes(stdin);
  static RecordReader in = RecordReader::keyboard(bytes);
  return in;
}

}  // namespace

OutStream& console() { return current_out != nullptr ? *current_out : standard_output(); }
RecordReader& keyboard() { return current_in != nullptr ? *current_in : standard_input(); }
OutStream& error_output() { return current_err != nullptr ? *current_err : standard_error(); }

void note(std::string_view program, std::string_view message, std::initializer_list<std::string_view> more) {
  // The console first, so that the note stands after what the screen shows.
  console().flush();
  OutStream& err = error_output();
  err.pending().append(program).append(": ").append(message);
  err.end_record();
  for (std::string_view line : more) {
    err.pending().append(line);
    err.end_record();
  }
  err.flush();
}

ConsoleRedirect::ConsoleRedirect(OutStream& out, RecordReader& in, OutStream* err)
    : saved_out_(current_out), saved_in_(current_in), saved_err_(current_err) {
  current_out = &out;
  current_in = &in;
  // Without err, the error stream of an enclosing redirect stays in force.
  if (err != nullptr) current_err = err;
}

ConsoleRedirect::~ConsoleRedirect() {
  current_out = saved_out_;
  current_in = saved_in_;
  current_err = saved_err_;
}

}  // namespace kit
