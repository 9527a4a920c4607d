// Staging: the input copied record by record into the staged file, which the
// programs then read instead of the input.
#pragma once

#include "kit/stream.h"

namespace kit {

// Copies every record of `input` (at most 132 characters each, trailing
// blanks dropped, each ended with CR LF) to `scratch` and writes the record
// count on the console. A line feed, a carriage return with a line feed,
// and a lone carriage return end a record; a longer record gives its first
// 132 characters, and the rest of its line up to the next line feed is
// skipped. A read fault ends the run after the records whose ends came
// before it.
//
// The input is looked at 32 bytes at a time where the processor can, 16
// otherwise; `narrow` takes 16 on any processor, for the tests.
void copydata(ByteSource& input, OutStream& scratch, bool narrow = false);

}  // namespace kit
