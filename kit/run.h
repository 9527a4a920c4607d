// The frame of every main routine and of every in-process run (tests, fuzz
// targets): runs the program's body and turns the way it ended into the exit
// status. A fault is reported on standard error as the program's name with
// the fault, then where it happened (status 2); a normal stop names the
// floating-point exceptions that are signalling (status 0).
#pragma once

#include <exception>
#include <string>

#include "kit/console.h"
#include "kit/fault.h"

namespace kit {

// The names of the raised exception flags, each after a blank; empty when none.
std::string signalling_exceptions();
void clear_exceptions();

// Writes the report of a fault to standard error.
void report_fault(const char* program, const Fault& fault);
// The note on the exception flags at a normal stop.
void note_exceptions();

// How a run held in-process ended: it completed, stopped normally, or ended
// with a fault and its report.
struct Ending {
  enum class End { Completed, Stop, Fault } end = End::Completed;
  Fault fault;  // when it ended with a fault
};

// Runs `body`, catching the two ways a run ends early. Anything else escapes.
template <class Body>
Ending run_captured(Body&& body) {
  try {
    body();
  } catch (const NormalStop&) {
    return {Ending::End::Stop, {}};
  } catch (const Fault& fault) {
    return {Ending::End::Fault, fault};
  }
  return {};
}

// A file grown past its size limit fails its write (EFBIG), reported as every
// write failure is, instead of ending the program silently by a signal.
void ignore_file_size_signal();

// The main routine's frame: the console flushed unless the run faulted, any
// other exception reported as an internal error, and the exit status.
template <class Body>
int run_program(const char* program, Body&& body) {
  ignore_file_size_signal();
  Ending ending;
  try {
    ending = run_captured(body);
    if (ending.end != Ending::End::Fault) ending = run_captured([] { console().flush(); });
  } catch (const std::exception& error) {
    ending = {Ending::End::Fault, Fault{std::string("internal error: ") + error.what(), {}}};
  }
  if (ending.end == Ending::End::Fault) {
    report_fault(program, ending.fault);
    return 2;
  }
  note_exceptions();
  return 0;
}

}  // namespace kit
