// The phases of a strandic run after the opening: the record scan, which
// hands each network group to its converter. Each converter starts just after
// its keyword record, reads its whole group and appends one LaWGS object per
// network to the output.
#pragma once

#include <string>

#include "kit/records.h"
#include "kit/stream.h"

namespace strandic {

// Turns the letters among the first `length` characters to upper case.
void upcase(std::string& text, int length);

// Reads the staged input to its end, converting every "$POI", "$CIR", "$QUA"
// and "$ELL" group and skipping every other record.
void scanrecords(kit::RecordReader& scratch, kit::OutStream& output);

void pointstonets(kit::RecordReader& scratch, kit::OutStream& output);
void circtonets(kit::RecordReader& scratch, kit::OutStream& output);
void quadtonets(kit::RecordReader& scratch, kit::OutStream& output);
// quadtonets forms a point's coordinates four lanes at a time where the
// processor has the wider vector unit; this one two at a time on any
// processor, for the tests.
void quadtonets_narrow(kit::RecordReader& scratch, kit::OutStream& output);
void elltonets(kit::RecordReader& scratch, kit::OutStream& output);

}  // namespace strandic
