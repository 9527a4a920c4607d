// The character classes every reader asks about, said once. Plain ASCII, free
// of the C locale; a byte above 127 (or an end marker below 0) is neither a
// digit nor a letter.
#pragma once

namespace kit {

constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The lower-case letter of an upper-case one; anything else as it is.
constexpr int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

}  // namespace kit
