// The frame of every main routine: runs the program's body and turns the way
// it ended into the exit status. A fault is reported on standard error as the
// program's name with the fault, then where it happened (status 2); a normal
// stop names the floating-point exceptions that are signalling (status 0).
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

template <class Body>
int run_program(const char* program, Body&& body) {
  try {
    try {
      body();
    } catch (const NormalStop&) {
    }
    console().flush();
  } catch (const Fault& fault) {
    report_fault(program, fault);
    return 2;
  } catch (const std::exception& error) {
    report_fault(program, Fault{std::string("internal error: ") + error.what(), {}});
    return 2;
  }
  note_exceptions();
  return 0;
}

}  // namespace kit
