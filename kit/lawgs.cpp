#include "kit/lawgs.h"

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

void write_strandic_name(OutStream& out, std::string_view name) {
  std::string quoted;
  for (char c : write_text(10, strandic_name_field, name)) {
    quoted += c;
    if (c == '\'') quoted += c;
  }
  write(out, strandic_name_layout, "'", quoted, "'");
}

void write_strandic_header(OutStream& out, const Header& header) {
  write(out, strandic_header_layout, header.number, header.lines, header.points, strandic_tail);
}

}  // namespace kit::lawgs
