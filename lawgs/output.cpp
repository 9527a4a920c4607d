#include "lawgs/output.h"

namespace lawgs {

void put_lines(kit::OutStream& out, std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    out.pending() += text.substr(0, end);
    out.end_record();
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace lawgs
