// Names as pictures show them: runs of blanks made one blank (fixed-column
// writers pad names, 'POD #           1'), and long texts wrapped at blanks
// into lines of a width, a word longer than a line cut where it must be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lawgs {

// The printable text with blanks trimmed at both ends and every run of
// blanks inside made one.
std::string collapsed(std::string_view text);

// The lines of `text` of at most `width` characters (a character of UTF-8 is
// counted once, whatever its bytes).
std::vector<std::string> wrapped(std::string_view text, std::size_t width);

}  // namespace lawgs
