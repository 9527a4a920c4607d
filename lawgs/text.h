// Texts from a LaWGS file shown to people and other programs: names and
// tokens made safe to print, numbers written exactly.
#pragma once

#include <string>
#include <string_view>

namespace lawgs {

// The text with every control character and every byte that is not part of
// valid UTF-8 shown as '?'.
std::string printable(std::string_view text);

// A token in a message: in double quotes, printable, cut after 40 characters.
std::string in_quotes(std::string_view text);

// The shortest decimal text that reads back as the same 32-bit real.
std::string number_text(float value);
void append_number(std::string& out, float value);

// A double with a fixed number of decimals, for drawing coordinates.
void append_fixed(std::string& out, double value, int decimals);

// The text for XML character data and attribute values, printable first.
std::string xml_escaped(std::string_view text);

// A JSON string literal, printable first; '<' is escaped so that the literal
// may stand inside an HTML script element.
std::string json_string(std::string_view text);

}  // namespace lawgs
