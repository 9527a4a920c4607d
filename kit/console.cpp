#include "kit/console.h"

#include <cstdio>

namespace kit {
namespace {

OutStream* current_out = nullptr;
RecordReader* current_in = nullptr;

OutStream& standard_output() {
  static FileOut out(stdout, "standard output", true);
  return out;
}

RecordReader& standard_input() {
  static LineSource bytes(stdin);
  static RecordReader in = RecordReader::keyboard(bytes);
  return in;
}

}  // namespace

OutStream& console() { return current_out != nullptr ? *current_out : standard_output(); }
RecordReader& keyboard() { return current_in != nullptr ? *current_in : standard_input(); }

ConsoleRedirect::ConsoleRedirect(OutStream& out, RecordReader& in) : saved_out_(current_out), saved_in_(current_in) {
  current_out = &out;
  current_in = &in;
}

ConsoleRedirect::~ConsoleRedirect() {
  current_out = saved_out_;
  current_in = saved_in_;
}

}  // namespace kit
