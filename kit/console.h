// The console: standard output for every message and prompt, the keyboard for
// the typed file name. Tests may put other streams in their place.
#pragma once

#include "kit/records.h"
#include "kit/stream.h"

namespace kit {

OutStream& console();
RecordReader& keyboard();

// Puts `out` and `in` in place of the console for the lifetime of the object.
class ConsoleRedirect {
 public:
  ConsoleRedirect(OutStream& out, RecordReader& in);
  ~ConsoleRedirect();
  ConsoleRedirect(const ConsoleRedirect&) = delete;
  ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;

 private:
  OutStream* saved_out_;
  RecordReader* saved_in_;
};

}  // namespace kit
