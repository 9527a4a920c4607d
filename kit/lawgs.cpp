/*
 * Writes object name lines, headers and points in three text layouts. Two of them go through the
 * stream's formatted writers, while the strandic lines are composed at the stream's composing
 * place and then counted in with composed(). StrandicHeads reuses the same two composing helpers
 * to prepare a group's lines once, then fills in two counts per object.
 */
#include "kit/lawgs.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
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

std::string strandic_name_line(std::string_view name) {
  std::string quoted;
  for (char c : write_text(10, strandic_name_field, name)) {
    quoted += c;
    if (c == '\'') quoted += c;
  }
  return write_text(static_cast<int>(quoted.size()) + 2, strandic_name_layout, "'", quoted, "'");
}

// Composed straight into the stream: no record of its own is built.
void write_strandic_name(OutStream& out, std::string_view name) {
  const std::string line = strandic_name_line(name);
  char* const at = out.composing_place();
  std::memcpy(at, line.data(), line.size());
  std::memcpy(at + line.size(), "\r\n", 2);
  out.composed(line.size() + 2);
}

namespace {

constexpr int count_width = 3;
// Later code steps by count_width from one count to the next, so all three fields must share it.
static_assert(strandic_header_layout[0].width == count_width && strandic_header_layout[1].width == count_width &&
              strandic_header_layout[2].width == count_width);

// The header line and its end from `at`; its length.
std::size_t compose_strandic_header(char* at, const Header& header) {
  char* const start = at;
  const std::int32_t counts[] = {header.number, header.lines, header.points};
  for (int k = 0; k < 3; ++k) {
    put_integer(at, counts[k], count_width, strandic_header_layout[k].extra);
    at += count_width;
  }
  std::memcpy(at, strandic_tail.data(), strandic_tail.size());
  at += strandic_tail.size();
  std::memcpy(at, "\r\n", 2);
  return static_cast<std::size_t>(at + 2 - start);
}

}  // namespace

// Composed straight into the stream: no record of its own is built.
void write_strandic_header(OutStream& out, const Header& header) {
  out.composed(compose_strandic_header(out.composing_place(), header));
}

StrandicHeads::StrandicHeads(std::string_view name, std::int32_t networks) {
  const std::string name_line = strandic_name_line(name) + "\r\n";
  // Checked before the copy, as text_ is fixed. The longest name gives 24 + 9 + 33 + 2 = 68 bytes.
  if (name_line.size() + 3 * count_width + strandic_tail.size() + 2 > capacity) {
    throw std::logic_error("a name line longer than any name gives");
  }
  std::memcpy(text_, name_line.data(), name_line.size());
  // Skips the object number. A 14-byte name line puts the line count at 17 and the point count at
  // 20.
  lines_at_ = name_line.size() + count_width;
  // The zero counts hold places that write() fills in its own copy.
  size_ = name_line.size() + compose_strandic_header(text_ + name_line.size(), {networks, 0, 0});
}

void StrandicHeads::write(OutStream& out, std::int32_t lines, std::int32_t points) const {
  char* const at = out.composing_place();
  static_assert(capacity <= OutStream::composing_room);
  // A constant-size copy; bytes past size_ are not counted by composed().
  std::memcpy(at, text_, capacity);
  put_integer(at + lines_at_, lines, count_width, strandic_header_layout[1].extra);
  put_integer(at + lines_at_ + count_width, points, count_width, strandic_header_layout[2].extra);
  out.composed(size_);
}

}  // namespace kit::lawgs
