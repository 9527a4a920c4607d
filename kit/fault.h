// How a run ends early. A routine either completes or ends the run: a fault
// (status 2, a report on standard error) or a normal stop (status 0). Both are
// thrown and caught only by the program's main routine (kit/run.h), so every
// file is flushed on the way out and a test can observe the end in-process.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// The names of the run-ending faults of the field reader.
inline constexpr const char* bad_real_name = "Bad value during floating point read";
inline constexpr const char* bad_integer_name = "Bad value during integer read";
inline constexpr const char* overflow_name = "Value overflowed during integer read";
inline constexpr const char* end_of_file_name = "End of file";

struct Fault {
  std::string what;   // first line, after the program's name: the fault's name
  std::string where;  // second line, or empty
};

struct NormalStop {};

// The line that says where in a file something went wrong:
//   "  at wing1.inp, record 17, columns 8-14: "1.2.3""
// `columns` reads "columns 8-14" or "column 8".
std::string at_record(std::string_view file_name, int record, std::string_view columns, std::string_view text);

[[noreturn]] inline void stop() { throw NormalStop{}; }
[[noreturn]] void fail(std::string what, std::string where = {});

// A file name as every line that echoes it writes it: each control character
// (below 0x20, and 0x7F) as '?', so that a name can never break a line or
// start a record of its own.
std::string printable_name(std::string_view name);

// The system's reason for an error number, as fault reports and notes give it.
std::string system_reason(int error_number);

// A file that cannot be created, read or written: its name and the system's reason.
[[noreturn]] void fail_file(const char* action, const std::string& file_name, int error_number);

}  // namespace kit
