// The record scan: every record is a keyword record or skipped; a keyword
// hands its group to the converter, which reads the group to its end.
#include <algorithm>
#include <string>
#include <string_view>

#include "kit/layout.h"
#include "strandic/strandicprocedures.h"

namespace strandic {

void upcase(std::string& text, int length) {
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(length > 0 ? length : 0));
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

void scanrecords(kit::RecordReader& scratch, kit::OutStream& output) {
  static constexpr auto record_layout = kit::layout(kit::in::text(80));
  std::string record;
  while (scratch.read_unless_end(record_layout, "a record", record)) {
    upcase(record, 4);
    const std::string_view keyword = std::string_view(record).substr(0, 4);
    // Each comparison on its own: a converter leaves the record as it was.
    if (keyword == "$POI") pointstonets(scratch, output);
    if (keyword == "$CIR") circtonets(scratch, output);
    if (keyword == "$QUA") quadtonets(scratch, output);
    if (keyword == "$ELL") elltonets(scratch, output);
  }
}

}  // namespace strandic
