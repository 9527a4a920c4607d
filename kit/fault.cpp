/*
 * Words the two lines of a fault and throws it: fail_file joins the action, printable_name and
 * system_reason, then leaves through fail, the one throw here.
 */
#include "kit/fault.h"

#include <cstring>
#include <utility>

namespace kit {

std::string at_record(std::string_view file_name, int record, std::string_view columns, std::string_view text) {
  std::string where = "  at ";
  where.append(file_name).append(", record ").append(std::to_string(record)).append(", ").append(columns);
  where.append(": \"").append(text).append("\"");
  return where;
}

std::string system_reason(int error_number) {
  // Copied into a string at once, as a later strerror call may overwrite its buffer.
  return error_number != 0 ? std::strerror(error_number) : "unknown reason";
}

void fail(std::string what, std::string where) { throw Fault{std::move(what), std::move(where)}; }

std::string printable_name(std::string_view name) {
  std::string text(name);
  // Unsigned, or bytes from 0x80 up would compare below 0x20 where char is signed.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

void fail_file(const char* action, const std::string& file_name, int error_number) {
  std::string what = action;
  what += ' ';
  what += printable_name(file_name);
  what += ": ";
  what += system_reason(error_number);
  fail(std::move(what));
}

}  // namespace kit
