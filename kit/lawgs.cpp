#include "kit/lawgs.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kit::lawgs {

void write_free_header(OutStream& out, const Header& header, std::string_view tail) {
  freeform(out, header.number, header.lines, header.points, tail);
}

void write_free_point(OutStream& out, float x, float y, float z) { freeform(out, x, y, z); }

void write_plimset_header(OutStream& out, const Header& header) {
  write(out, plimset_header_layout, header.number, header.lines, header.points, plimset_tail);
}

void write_plimset_point(OutStream& out, float x, float y, float z) { write(out, plimset_point_layout, x, y, z); }

std::string strandic_name_line(std::string_view name) {
  std::string quoted;
  for (char c : write_text(10, strandic_name_field, name)) {
    quoted += c;
    if (c == '\'') quoted += c;
  }
  return write_text(static_cast<int>(quoted.size()) + 2, strandic_name_layout, "'", quoted, "'");
}

void write_strandic_name(OutStream& out, std::string_view name) { write_strandic_name_line(out, strandic_name_line(name)); }

// Composed straight into the stream: no record of its own is built.
void write_strandic_name_line(OutStream& out, std::string_view line) {
  if (line.size() + 2 > OutStream::composing_room) throw std::logic_error("a name line longer than any name gives");
  char* const at = out.composing_place();
  std::memcpy(at, line.data(), line.size());
  std::memcpy(at + line.size(), "\r\n", 2);
  out.composed(line.size() + 2);
}

// The header layout's fields composed straight into the stream: each
// object's header, without the setup of a write statement.
void write_strandic_header(OutStream& out, const Header& header) {
  char* at = out.composing_place();
  char* const start = at;
  const std::int32_t counts[] = {header.number, header.lines, header.points};
  for (int k = 0; k < 3; ++k) {
    const Field& field = strandic_header_layout[k];
    put_integer(at, counts[k], field.width, field.extra);
    at += field.width;
  }
  std::memcpy(at, strandic_tail.data(), strandic_tail.size());
  at += strandic_tail.size();
  std::memcpy(at, "\r\n", 2);
  out.composed(static_cast<std::size_t>(at + 2 - start));
}

}  // namespace kit::lawgs
