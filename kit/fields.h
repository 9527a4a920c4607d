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

// The characters of one numeric field, already cut at the record end or at a
// comma that ends the field early.
RealValue parse_real(std::string_view field);
IntegerValue parse_integer(std::string_view field);

// Writers append exactly the field's columns to `out`.
void put_fixed(std::string& out, float value, int w, int d);
void put_integer(std::string& out, std::int32_t value, int w, int m = 0);
void put_text(std::string& out, std::string_view value, int w);  // text(w): right-justified

// Free-form items: an integer in 11 columns, a real in 16 columns.
void put_free_integer(std::string& out, std::int32_t value);
void put_free_real(std::string& out, float value);

}  // namespace kit
