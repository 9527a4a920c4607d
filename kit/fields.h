// The reading and writing rules of single fields, free of any file or record:
// what the characters of a real(w) or int(w) field mean, and how a value is
// written as fixed(w,d), int(w,m), or an item of a free-form line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

enum class FieldFault : std::uint8_t { None, BadReal, BadInteger, Overflow };

struct RealValue {
  float value = 0.0f;
  FieldFault fault = FieldFault::None;
};

struct IntegerValue {
  std::int32_t value = 0;
  FieldFault fault = FieldFault::None;
};

// One pass over the characters of a numeric field gives everything that the
// readers of reals and integers decide on, so that every reader of numbers
// (fields of a record, values of a named list) follows the same rules.
struct NumberScan {
  enum class Form : std::uint8_t {
    Blank,   // nothing but blanks, or a sign alone
    Number,  // a mantissa (maybe of no digit) and maybe an exponent
    Word,    // Inf, Infinity, NaN: `word` holds it, from its first letter
    Bad,     // any other character, or an exponent without digits
  };
  Form form = Form::Blank;
  bool sign = false;      // a + or - came first
  bool negative = false;
  bool spaced = false;    // a blank stands between two characters of the number
  bool point = false;     // the mantissa holds a decimal point
  // The exponent's mark: 0 for none, 'e', 'd' or 'q' for a letter (any
  // case), '+' for a sign standing alone.
  char exponent_mark = 0;
  int digits = 0;         // mantissa digits, leading zeros included
  // The value is significand x 10^scale exactly while `exact` holds; the
  // significand keeps the first 18 or 19 significant digits.
  std::uint64_t significand = 0;
  std::int32_t scale = 0;
  bool exact = true;
  // The digits before the point (all of them without one) as a whole
  // number, saturated at UINT64_MAX.
  std::uint64_t whole = 0;
  std::int32_t exponent = 0;  // the exponent's value, at most 9999 in magnitude
  std::string_view mantissa;  // its characters, blanks and point included
  std::string_view word;
};

NumberScan scan_number(std::string_view field);

// The characters of one numeric field, already cut at the record end or at a
// comma that ends the field early.
RealValue parse_real(std::string_view field);
IntegerValue parse_integer(std::string_view field);

// The common field at its fastest: blanks, then an optional sign, then
// digits with at most one point, to the field's end, in 8 to 19 characters,
// whose value one correctly rounded operation gives. True, with the value
// parse_real gives, for such a field (which holds no comma and no line end);
// false for any other, changing nothing.
bool plain_real(std::string_view field, float& value);

// The value of a scanned field: the same as parse_real and parse_integer of
// its characters.
RealValue real_value(const NumberScan& scan);
IntegerValue integer_value(const NumberScan& scan);

// The general conversion, which every value may take: the decimal digits to
// the nearest float, ties to even. real_value takes it only where its one
// correctly rounded operation cannot serve; tests compare the two.
float nearest_float(const NumberScan& scan);

// Writers append exactly the field's columns to `out`.
void put_fixed(std::string& out, float value, int w, int d);
// The same in exactly the w characters at `at`.
void put_fixed(char* at, float value, int w, int d);
void put_integer(std::string& out, std::int32_t value, int w, int m = 0);
// The same in exactly the w characters at `at`.
void put_integer(char* at, std::int32_t value, int w, int m = 0);
void put_text(std::string& out, std::string_view value, int w);  // text(w): right-justified

// Free-form items: an integer in 11 columns, a real in 16 columns.
void put_free_integer(std::string& out, std::int32_t value);
void put_free_real(std::string& out, float value);

}  // namespace kit
