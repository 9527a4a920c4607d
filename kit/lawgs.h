// The LaWGS object layouts of the three programs. An object is a name line, a
// header line (object number, lines, points per line, then a constant
// transform tail) and its points, line after line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/layout.h"
#include "kit/stream.h"
#include "kit/write.h"

namespace kit::lawgs {

// The transform tails: local symmetry, three rotations, three translations,
// three scales, global symmetry.
inline constexpr std::string_view corvel_tail = " 0   0 0 0   0 0 0   1 1 1 0";
inline constexpr std::string_view corvel_wing_tail = "  0   0 0 0   0 0 0   1 1 1   1";
inline constexpr std::string_view plimset_tail = " 0   0 0 0   0 0 0   1 1 1   0";
inline constexpr std::string_view strandic_tail = "   0    0 0 0   0 0 0   1 1 1   1";

struct Header {
  std::int32_t number;
  std::int32_t lines;
  std::int32_t points;
};

// corvel: every line free-form, one point a line.
void write_free_header(OutStream& out, const Header& header, std::string_view tail);
void write_free_point(OutStream& out, float x, float y, float z);

// plimset: int(4) headers, 3 x fixed(15,5) points.
inline constexpr auto plimset_header_layout = layout(3 * out::integer(4), out::text());
inline constexpr auto plimset_point_layout = layout(3 * out::fixed(15, 5));
void write_plimset_header(OutStream& out, const Header& header);
void write_plimset_point(OutStream& out, float x, float y, float z);

// strandic: an apostrophe-quoted 10-character name (an apostrophe in it
// doubled, as a list-directed reader takes it back), int(3) headers, and each
// object line as one write: two points a text line, or one for elliptic
// networks.
inline constexpr auto strandic_name_field = layout(out::text(10));
inline constexpr auto strandic_name_layout = layout(out::text(1), out::text(), out::text(1));
inline constexpr auto strandic_header_layout = layout(3 * out::integer(3), out::text());
inline constexpr auto strandic_points = layout(6 * out::fixed(13, 4));
inline constexpr auto strandic_elliptic_points = layout(3 * out::fixed(12, 6));
// The name line of an object, without its end.
std::string strandic_name_line(std::string_view name);
void write_strandic_name(OutStream& out, std::string_view name);
void write_strandic_header(OutStream& out, const Header& header);

// The name and header lines of the objects of a group that gives them all
// one name and its count of networks, so that they differ only in their
// counts of lines and points: composed once for the group, and for each
// object copied with its two counts.
class StrandicHeads {
 public:
  StrandicHeads(std::string_view name, std::int32_t networks);
  void write(OutStream& out, std::int32_t lines, std::int32_t points) const;

 private:
  // Both lines and their ends, the longest name (ten apostrophes, each
  // doubled) included, copied whole.
  static constexpr std::size_t capacity = 80;
  char text_[capacity] = {};
  std::size_t size_ = 0;
  std::size_t lines_at_ = 0;  // where the count of lines goes, the count of points after it
};

// Object lines, one after another, each ended by end_line() or given whole
// by lines(): the records of as many PointLines, composed into one buffer and
// handed to the output in pieces of many. Points, and the ends of lines, are
// held and composed many at once, the statement's place in registers rather
// than reloaded for each value.
class PointLines {
 public:
  // The most points lines() gives room for in one line.
  static constexpr std::size_t line_capacity = 512;

  PointLines(OutStream& out, const OutLayout& points) : statement_(out, points) {}
  PointLines(OutStream&, OutLayout&&) = delete;  // the layout must outlive the lines
  // Lines left early (the run ends) still leave their points in the record,
  // as far as they can go.
  ~PointLines() {
    try {
      release();
    } catch (...) {
      // The run already ends with its own fault.
    }
  }
  PointLines(const PointLines&) = delete;
  PointLines& operator=(const PointLines&) = delete;
  void point(float x, float y, float z) {
    if (held_ + 3 > held_capacity) release();
    float* const at = held_values_ + held_;
    held_ += 3;
    at[0] = x;
    at[1] = y;
    at[2] = z;
  }
  // Room for whole lines of `points` points each, ended already: as many of
  // the `wanted` lines as the lines hold now, one at least, one after the
  // other from `at`, each value x y z of each point, and one float beyond
  // the last that the next point writes over, for points stored from
  // vectors. Every value of the room is to be stored before anything else
  // is asked of the lines. A line of more points than line_capacity is a
  // programming error.
  struct Room {
    float* at;
    std::size_t lines;
  };
  Room lines(std::size_t wanted, std::size_t points) {
    const std::size_t values = 3 * points;
    if (held_ + values > held_capacity || line_ends_held_ == line_ends_capacity) {
      if (points > line_capacity) throw std::logic_error("a line of more points than the lines hold");
      release();
    }
    std::size_t fit = std::min(wanted, line_ends_capacity - line_ends_held_);
    // A division only where the room is short.
    if (held_ + fit * values > held_capacity) fit = (held_capacity - held_) / values;
    float* const at = held_values_ + held_;
    put_line_ends(line_ends_ + line_ends_held_, fit, held_, values);
    held_ += fit * values;
    line_ends_held_ += fit;
    return {at, fit};
  }
  // Points given as x y z x y z ...
  void points(std::span<const float> xyz) {
    release();
    statement_.put(xyz);
  }
  // Ends the line: a line of no points is still one empty text line.
  void end_line() {
    if (line_ends_held_ == line_ends_capacity) release();
    line_ends_[line_ends_held_++] = static_cast<std::uint16_t>(held_);
  }
  // Hands the lines ended so far to the output.
  void close() {
    release();
    statement_.close();
  }

 private:
  // Whole lines of line_capacity points, a whole number of pairs; as many
  // line ends as lines of two points fill it.
  static constexpr std::size_t held_capacity = 3 * line_capacity;
  static constexpr std::size_t line_ends_capacity = held_capacity / 6;
  static_assert(held_capacity <= UINT16_MAX, "a line end is a count of held values");
  // Room for the line ends put_line_ends() writes beyond those it is asked
  // for.
  static constexpr std::size_t line_ends_beyond = 7;
  // The ends of `count` lines of `values` values each, after `held` values,
  // stored from `ends`: eight at a time, as many as seven beyond them
  // written over.
  static void put_line_ends(std::uint16_t* ends, std::size_t count, std::size_t held, std::size_t values) {
    const auto step = static_cast<std::uint16_t>(values);
#if defined(__SSE2__)
    // The next eight ends, and what each of them moves by for the eight after.
    __m128i next = _mm_add_epi16(_mm_set1_epi16(static_cast<short>(held)),
                                 _mm_mullo_epi16(_mm_set1_epi16(static_cast<short>(step)),
                                                 _mm_setr_epi16(1, 2, 3, 4, 5, 6, 7, 8)));
    const __m128i eight_lines = _mm_set1_epi16(static_cast<short>(8 * step));
    for (std::size_t k = 0; k < count; k += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + k), next);
      next = _mm_add_epi16(next, eight_lines);
    }
#else
    auto end = static_cast<std::uint16_t>(held);
    for (std::size_t k = 0; k < count; ++k) {
      end = static_cast<std::uint16_t>(end + step);
      ends[k] = end;
    }
#endif
  }
  void release() {
    if (held_ == 0 && line_ends_held_ == 0) return;
    const std::size_t values = held_, line_ends = line_ends_held_;
    held_ = 0;
    line_ends_held_ = 0;
    statement_.put(std::span<const float>(held_values_, values), std::span<const std::uint16_t>(line_ends_, line_ends));
  }
  FixedWriteStatement statement_;
  std::size_t held_ = 0;
  std::size_t line_ends_held_ = 0;
  float held_values_[held_capacity + 1];  // one float beyond the last point, written over
  std::uint16_t line_ends_[line_ends_capacity + line_ends_beyond];
};

// One object line written as one statement.
class PointLine : public PointLines {
 public:
  using PointLines::PointLines;
  void finish() {
    end_line();
    close();
  }
};

}  // namespace kit::lawgs
