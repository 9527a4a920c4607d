// The console: standard output for every message and prompt, the keyboard for
// the typed file name, standard error for what the user should know besides.
// Tests may put other streams in their place.
#pragma once

#include <initializer_list>
#include <string_view>

#include "kit/records.h"
#include "kit/stream.h"

namespace kit {

OutStream& console();
RecordReader& keyboard();
OutStream& error_output();

// On standard error: "program: message", then each further line as it
// stands. For what goes wrong in a run that carries on.
void note(std::string_view program, std::string_view message, std::initializer_list<std::string_view> more = {});

// Puts `out` and `in` (and `err`, when given) in place of the console for the
// lifetime of the object.
class ConsoleRedirect {
 public:
  ConsoleRedirect(OutStream& out, RecordReader& in, OutStream* err = nullptr);
  ~ConsoleRedirect();
  ConsoleRedirect(const ConsoleRedirect&) = delete;
  ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;

 private:
  OutStream* saved_out_;
  RecordReader* saved_in_;
  OutStream* saved_err_;
};

}  // namespace kit
