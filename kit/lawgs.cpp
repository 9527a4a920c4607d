#include "kit/lawgs.h"

#include <cstdint>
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

void write_strandic_name_line(OutStream& out, std::string_view line) {
  out.pending() += line;
  out.end_record();
}

// The header layout's fields composed straight into the record: each
// object's header, without the setup of a write statement.
void write_strandic_header(OutStream& out, const Header& header) {
  std::string& record = out.pending();
  const std::int32_t counts[] = {header.number, header.lines, header.points};
  for (int k = 0; k < 3; ++k) put_integer(record, counts[k], strandic_header_layout[k].width, strandic_header_layout[k].extra);
  record += strandic_tail;
  out.end_record();
}

}  // namespace kit::lawgs
