#include "kit/write.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "kit/fields.h"
#include "kit/fixed.h"
#include "kit/processor.h"

namespace kit {

WriteStatement::WriteStatement(std::string& record, const OutLayout& layout, OutStream* out)
    : record_(&record), layout_(layout), out_(out) {}

// The field for the next value. Skips before it are written now that a value
// follows them; a used-up layout starts again on a new record.
const Field& WriteStatement::next_field(Kind wanted) {
  for (int scanned = 0;; ++scanned) {
    if (next_ == layout_.size()) {
      if (out_ == nullptr) throw std::logic_error("a text in memory holds one record");
      spill();
      if (scanned > layout_.size()) throw std::logic_error("a layout with no field for a value");
      out_->end_record();
      record_ = &out_->pending();
      next_ = 0;
    }
    const Field& field = layout_[next_++];
    if (field.kind == Kind::Skip) {
      spill();
      record_->append(static_cast<std::size_t>(field.width), ' ');
      continue;
    }
    bool fits = field.kind == wanted || (wanted == Kind::Text && field.kind == Kind::TextAll);
    if (!fits) throw std::logic_error("a value against a field of another type");
    return field;
  }
}

WriteStatement::~WriteStatement() {
  try {
    spill();
  } catch (...) {
  }
}

void WriteStatement::spill() {
  record_->append(composed_, used_);
  used_ = 0;
}

void WriteStatement::put(float value) {
  // The common case first: the next field is the fixed one that takes it,
  // with room left among the fields composed so far.
  if (next_ < layout_.size()) {
    const Field& field = layout_[next_];
    const auto width = static_cast<std::size_t>(field.width);
    if (field.kind == Kind::Fixed && used_ + width <= sizeof composed_) {
      ++next_;
      char* const at = composed_ + used_;
      used_ += width;
      if (!fixed_parts::put_common_fixed(at, value, field.width, field.extra))
        put_fixed(at, value, field.width, field.extra);
      return;
    }
  }
  put_elsewhere(value);
}

[[gnu::noinline]] void WriteStatement::put_elsewhere(float value) {
  const Field& field = next_field(Kind::Fixed);
  const auto width = static_cast<std::size_t>(field.width);
  if (used_ + width > sizeof composed_) {
    spill();
    if (width > sizeof composed_) {
      put_fixed(*record_, value, field.width, field.extra);
      return;
    }
  }
  put_fixed(composed_ + used_, value, field.width, field.extra);
  used_ += width;
}

void WriteStatement::put(std::int32_t value) {
  const Field& field = next_field(Kind::Integer);
  spill();
  put_integer(*record_, value, field.width, field.extra);
}

void WriteStatement::put(std::string_view value) {
  const Field& field = next_field(Kind::Text);
  spill();
  if (field.kind == Kind::TextAll) *record_ += value;
  else put_text(*record_, value, field.width);
}

void WriteStatement::put(std::span<const float> values) {
  for (float v : values) put(v);
}

void WriteStatement::put(std::span<const std::int32_t> values) {
  for (std::int32_t v : values) put(v);
}

void WriteStatement::finish() {
  spill();
  if (out_ != nullptr) out_->end_record();
}

FixedWriteStatement::FixedWriteStatement(OutStream& out, const OutLayout& layout, Vectors vectors)
    : out_(out), layout_(layout), vectors_(vectors), record_(out.composing_place()) {
  if (vectors_ == Vectors::widest && !wide_vectors()) vectors_ = Vectors::narrow;
#if !defined(__SSE2__)
  vectors_ = Vectors::none;
#endif
  if (layout.size() == 0) throw std::logic_error("a fixed write statement of no field");
  if (!layout.all_fixed()) throw std::logic_error("a fixed write statement of a field that is not fixed(w,d)");
  // Room for the last field's 16 bytes, the line end within them.
  const std::size_t width = static_cast<std::size_t>(layout.total_width()) + 16;
  if (width > 256) throw std::logic_error("a fixed write statement of a record too wide");
  record_room_ = width;
  if (layout.uniform()) {
    uniform_width_ = static_cast<std::size_t>(layout[0].width);
    uniform_digits_ = layout[0].extra;
  }
}

namespace {

// Whether the next unit / fields line ends, all there, are i + fields,
// i + 2 fields and so on up to i + unit, below 2^16: every record of the
// `unit` values from i ends a line. Two or four counts at a time, as one
// word.
template <int fields, std::size_t unit>
[[gnu::always_inline]] inline bool records_end_lines(const std::uint16_t* line_end, std::size_t i) {
  constexpr std::size_t records = unit / fields, step = fields;
  using Word = std::conditional_t<records % 4 == 0, std::uint64_t, std::uint32_t>;
  constexpr std::size_t per_word = sizeof(Word) / 2;
  static_assert(records % per_word == 0);
  constexpr auto steps = [] {
    Word lanes = 0, offsets = 0;
    for (std::size_t m = 0; m < per_word; ++m) {
      lanes |= Word{1} << (16 * m);
      offsets |= static_cast<Word>(m * step) << (16 * m);
    }
    return std::pair{lanes, offsets};
  }();
  for (std::size_t k = 0; k < records; k += per_word) {
    Word counts;
    std::memcpy(&counts, line_end + k, sizeof counts);
    if (counts != static_cast<Word>(i + (k + 1) * step) * steps.first + steps.second) return false;
  }
  return true;
}

// How many units of `unit` values from i, at most `most`, have line ends
// enough left for every record and counts below 2^16.
template <int fields, std::size_t unit>
[[gnu::always_inline]] inline std::size_t units_of_countable_rows(const std::uint16_t* line_end,
                                                                  const std::uint16_t* no_line_end, std::size_t i,
                                                                  std::size_t most) {
  const std::size_t by_counts = i < UINT16_MAX ? (UINT16_MAX - i) / unit : 0;
  const auto by_ends = static_cast<std::size_t>(no_line_end - line_end) / (unit / fields);
  return std::min({most, by_counts, by_ends});
}

// Whether the lines that end among the `unit` values from i (fewer than 32),
// if any, end between the records those values fill, starting one, one line
// at each place at most: then those line ends are the records' own, and
// `line_end` moves past them. The line ends are in order and none is below
// i. Two shapes first, each by a test or two: long lines, which end nowhere
// among the values, and lines of one record each, the rows of a patch.
template <int fields, std::size_t unit>
[[gnu::always_inline]] inline bool line_ends_between_records(const std::uint16_t*& line_end,
                                                             const std::uint16_t* no_line_end, std::size_t i) {
  static_assert(unit < 32 && unit % fields == 0);
  if (line_end == no_line_end || *line_end >= i + unit) return true;
  if (units_of_countable_rows<fields, unit>(line_end, no_line_end, i, 1) == 1 &&
      records_end_lines<fields, unit>(line_end, i)) {
    line_end += unit / fields - 1;
    return true;
  }
  constexpr std::uint32_t record_starts = [] {
    std::uint32_t starts = 0;
    for (int k = 0; k < 32; k += fields) starts |= std::uint32_t{1} << k;
    return starts;
  }();
  // One bit for each place a line ends; their sum differs from them where
  // two lines end at one place.
  std::uint32_t places = 0, sum = 0;
  const std::uint16_t* end = line_end;
  for (; end != no_line_end && *end < i + unit; ++end) {
    const std::uint32_t place = std::uint32_t{1} << (*end - i);
    places |= place;
    sum += place;
  }
  if ((places & ~record_starts) != 0 || sum != places) return false;
  line_end = end;
  return true;
}

#if defined(__x86_64__)
// The values of the wider unit's units: three vectors, four or eight records.
constexpr std::size_t wide_unit = 24;

// Where compose_uniform stands: the values, the next of them, the records
// composed so far and the next line end.
struct UniformPlace {
  const float* values;
  std::size_t count;
  std::size_t i;
  char* record;
  std::size_t used;
  const std::uint16_t* line_end;
  const std::uint16_t* no_line_end;
};

// Stores the texts of a unit's values from j on, each at its place, in the
// order of the fields: each text's bytes beyond its field are written over
// by the next. The texts of a vector's first four values are stored as they
// come, those of the other four after them.
template <int w, int fields, std::size_t j>
struct UnitPlaces {
  char* at;
  __m128i later[4];
  KIT_WIDE [[gnu::always_inline]] void operator()(std::size_t g, int k, __m256i text) {
    const std::size_t value = j + 8 * g + static_cast<std::size_t>(k);
    _mm_storeu_si128(place(value), _mm256_castsi256_si128(text));
    later[k] = _mm256_extracti128_si256(text, 1);
    if (k < 3) return;
    for (std::size_t m = 0; m < 4; ++m) _mm_storeu_si128(place(value + 1 + m), later[m]);
  }
  [[gnu::always_inline]] __m128i* place(std::size_t value) const {
    constexpr std::size_t record_bytes = fields * w + 2;
    return reinterpret_cast<__m128i*>(at + value / fields * record_bytes + value % fields * w);
  }
};

// A unit's values from j on, 8n of them (n up to 3), composed at `at` by
// the wider unit, the line ends of their records with them; false, writing
// nothing, where one of them does not fit.
template <int w, int d, int fields, std::size_t j, std::size_t n>
KIT_WIDE [[gnu::always_inline]] inline bool compose_in_unit(const fixed_parts::WideFixedLanes<w, d>& lanes, char* at,
                                                           const float* values) {
  static_assert(n <= 3);
  return lanes.template compose<fields, j, n>(values + j, UnitPlaces<w, fields, j>{at, {}});
}

// Values j to j + 7 of a unit at `at`: by the wider unit, or each by the
// field writer where one of them does not fit, writing over the line ends
// beyond its fields.
template <int w, int d, int fields, std::size_t j>
KIT_WIDE [[gnu::always_inline]] inline void put_eight_in_unit(const fixed_parts::WideFixedLanes<w, d>& lanes, char* at,
                                                             const float* values) {
  if (compose_in_unit<w, d, fields, j, 1>(lanes, at, values)) return;
  constexpr std::size_t record_bytes = fields * w + 2;
  for (std::size_t k = j; k < j + 8; ++k) {
    char* const field = at + k / fields * record_bytes + k % fields * w;
    if (!fixed_parts::put_fixed_in_room<d>(field, values[k], w)) put_fixed(field, values[k], w, d);
  }
}

// Units of whole records from i, at most `most`, whose line ends, if any,
// are those of their records, one line at each: all the units before the
// next line end, or those of a run of lines of one record each; else one
// unit of lines that end between its records, or none. `after` is the first
// line end at or after the run, the last record's own where it has one.
struct UnitRun {
  std::size_t units;
  const std::uint16_t* after;
};
template <int fields, std::size_t unit>
[[gnu::always_inline]] inline UnitRun run_of_units(const std::uint16_t* line_end, const std::uint16_t* no_line_end,
                                                   std::size_t i, std::size_t most) {
  constexpr std::size_t records = unit / fields;
  if (most == 0) return {0, line_end};
  if (line_end == no_line_end || *line_end >= i + unit) {
    const std::size_t before_end = line_end == no_line_end ? most : (*line_end - i) / unit;
    return {std::min(most, before_end), line_end};
  }
  const std::size_t rows = units_of_countable_rows<fields, unit>(line_end, no_line_end, i, most);
  std::size_t units = 0;
  while (units < rows && records_end_lines<fields, unit>(line_end + units * records, i + units * unit)) ++units;
  if (units > 0) return {units, line_end + units * records - 1};
  const std::uint16_t* after = line_end;
  if (line_ends_between_records<fields, unit>(after, no_line_end, i)) return {1, after};
  return {0, line_end};
}

// Units of 24 values, whole records (four or eight), one after another
// from a record's start, by the wider unit, while the values, the room and
// the line ends allow: false where not even one does. The line ends are
// looked at once for each run of units that they allow. As after
// compose_uniform's own units, the last record's line end is left to come
// with what follows, though it is written already within the room. The
// place in locals, as there.
template <int w, int d, int fields>
KIT_WIDE [[gnu::noinline]] bool put_wide_units(UniformPlace& place) {
  constexpr std::size_t unit = wide_unit, record_bytes = fields * w + 2, records = unit / fields;
  constexpr std::size_t unit_bytes = records * record_bytes;
  static_assert(unit % fields == 0);
  const float* const values = place.values;
  const std::size_t count = place.count;
  char* const record = place.record;
  const std::uint16_t* const no_line_end = place.no_line_end;
  std::size_t i = place.i, used = place.used;  // a record's start, its line end before it
  // As many as the values and the room hold, from a record's start.
  const auto most = [&] { return std::min((count - i) / unit, (OutStream::composing_room - 16 - used) / unit_bytes); };
  const std::uint16_t* line_end = place.line_end;
  UnitRun run = run_of_units<fields, unit>(line_end, no_line_end, i, most());
  if (run.units == 0) return false;
  static const fixed_parts::WideFixedLanes<w, d> lanes;  // made once: a call reads its constants
  for (;;) {
    for (std::size_t u = 0; u < run.units; ++u) {
      // The three vectors' steps side by side where all their values fit.
      char* const at = record + used;
      if (!compose_in_unit<w, d, fields, 0, 3>(lanes, at, values + i)) {
        put_eight_in_unit<w, d, fields, 0>(lanes, at, values + i);
        put_eight_in_unit<w, d, fields, 8>(lanes, at, values + i);
        put_eight_in_unit<w, d, fields, 16>(lanes, at, values + i);
        for (std::size_t r = 1; r <= records; ++r) std::memcpy(at + r * record_bytes - 2, "\r\n", 2);
      }
      used += unit_bytes;
      i += unit;
    }
    line_end = run.after;
    // The next unit starts a record at once unless a line of no points
    // comes between: the last record's line end, one line's at most.
    const std::uint16_t* next = line_end;
    if (next != no_line_end && *next == i) ++next;
    if (next != no_line_end && *next == i) break;
    run = run_of_units<fields, unit>(next, no_line_end, i, most());
    if (run.units == 0) break;
  }
  place.i = i;
  place.used = used - 2;
  place.line_end = line_end;
  return true;
}
#endif

}  // namespace

// Records of `fields` fields all of one width and d, the point lines of
// LaWGS files, the place in locals: a store of a character could change any
// member, which would be loaded again after each. Four values are composed
// at once where the vectors serve. Twelve values starting a record (24 with
// the wider unit, by put_wide_units) are whole records: they go to places
// known when this is compiled, lines that end between those records
// included. The others are placed in runs, each as many as go before the
// record ends, so that a value costs a test of the run and no more.
template <int w, int d, int fields, FixedWriteStatement::Vectors vectors>
void FixedWriteStatement::compose_uniform(std::span<const float> values, std::span<const std::uint16_t> line_ends) {
  constexpr std::size_t width = w;
  const std::size_t count = values.size();
  const float* const first = values.data();
  std::size_t used = used_;
  int next = next_;          // the field of the run's first value
  std::size_t placed = 0;    // the values before the run
  std::size_t run = 0;       // the run's room left
  std::size_t run_room = 0;  // and in all
  const std::uint16_t* line_end = line_ends.data();
  const std::uint16_t* const no_line_end = line_end + line_ends.size();
  const auto end_record_here = [&]() __attribute__((always_inline)) {
    used = ended_record(used);
    next = 0;
  };
  const auto end_lines = [&]() __attribute__((always_inline)) {
    for (; line_end != no_line_end && *line_end == placed; ++line_end) end_record_here();
  };
  // The run of the next value: the record ends first where a line ends, and
  // where the layout is used up.
  const auto start_run = [&]() __attribute__((always_inline)) {
    placed += run_room;
    next += static_cast<int>(run_room);
    end_lines();
    if (next == fields) end_record_here();
    const std::size_t stop = line_end != no_line_end ? *line_end : count;
    run = run_room = std::min(static_cast<std::size_t>(fields - next), stop - placed);
  };
  const auto next_field = [&]() __attribute__((always_inline)) {
    if (run == 0) start_run();
    --run;
    char* const at = record_ + used;
    used += width;
    return at;
  };
  const auto put_at = [](char* at, float value) __attribute__((always_inline)) {
    if (!fixed_parts::put_fixed_in_room<d>(at, value, width)) put_fixed(at, value, w, d);
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  constexpr std::size_t record_bytes = fields * width + 2;
  constexpr std::size_t unit = 12;
  static_assert(unit % fields == 0 && unit % 4 == 0);
  constexpr auto place_in_unit = [](std::size_t j) { return j / fields * record_bytes + j % fields * width; };
  static const fixed_parts::FixedLanes<w, d> lanes;  // made once: a call reads its constants
  const auto place = [&](__m128i text) __attribute__((always_inline)) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(next_field()), text);
  };
  using Digits = typename fixed_parts::FixedLanes<w, d>::Digits;
  // Values j to j + 3 of a unit at `at`, each in its place, their digits
  // made if they fit.
  const auto put_four_in_unit = [&]<std::size_t j>(std::integral_constant<std::size_t, j>, char* at, const float* from,
                                                   bool fit, const Digits& digits) __attribute__((always_inline)) {
    if (!fit) {
      for (std::size_t k = 0; k < 4; ++k) put_at(at + place_in_unit(j + k), from[j + k]);
      return;
    }
    __m128i texts[4];
    lanes.texts_of(digits, texts);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + place_in_unit(j)), texts[0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + place_in_unit(j + 1)), texts[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + place_in_unit(j + 2)), texts[2]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + place_in_unit(j + 3)), texts[3]);
  };
  // Where the vectors take no values, the loop below them takes all.
  const std::size_t in_vectors = vectors == Vectors::none ? 0 : count;
  while (i + 4 <= in_vectors) {
    if (run == 0) start_run();
#if defined(__x86_64__)
    if constexpr (vectors == Vectors::widest) {
      if (run == fields && i + wide_unit <= count) {
        // Where the room left holds a record but not a unit, the records
        // so far go first.
        if (used + wide_unit / fields * record_bytes + 16 > OutStream::composing_room) {
          hand_over(used);
          used = 0;
        }
        UniformPlace at{first, count, i, record_, used, line_end, no_line_end};
        if (put_wide_units<w, d, fields>(at)) {
          i = placed = at.i;
          used = at.used;
          line_end = at.line_end;
          next = fields;
          run = run_room = 0;
          continue;
        }
      }
    }
#endif
    if (run == fields && i + unit <= count && used + unit / fields * record_bytes + 16 <= OutStream::composing_room &&
        line_ends_between_records<fields, unit>(line_end, no_line_end, i)) {
      // The digits of all values first, then their texts: the steps of the
      // groups of four, each a long chain, overlap.
      char* const at = record_ + used;
      [&]<std::size_t... group>(std::index_sequence<group...>) __attribute__((always_inline)) {
        Digits digits[sizeof...(group)];
        const bool fit[] = {lanes.digits_of(first + i + 4 * group, digits[group])...};
        (put_four_in_unit(std::integral_constant<std::size_t, 4 * group>{}, at, first + i, fit[group], digits[group]),
         ...);
      }(std::make_index_sequence<unit / 4>{});
      // Line ends after each record but the last, whose comes with the next
      // value or line end.
      for (std::size_t r = 1; r < unit / fields; ++r) std::memcpy(at + r * record_bytes - 2, "\r\n", 2);
      used += unit / fields * record_bytes - 2;
      i += unit;
      placed = i;
      next = fields;
      run = run_room = 0;
      continue;
    }
    __m128i texts[4];
    if (!lanes.compose(first + i, texts)) {
      for (std::size_t k = 0; k < 4; ++k) put_at(next_field(), first[i + k]);
    } else {
      place(texts[0]);
      place(texts[1]);
      place(texts[2]);
      place(texts[3]);
    }
    i += 4;
  }
  // The last one to three values, in lanes of their own.
  if (i < in_vectors) {
    float rest[4] = {first[i], 0.0f, 0.0f, 0.0f};
    if (i + 1 < count) rest[1] = first[i + 1];
    if (i + 2 < count) rest[2] = first[i + 2];
    __m128i texts[4];
    if (lanes.compose(rest, texts)) {
      for (std::size_t k = 0; i < count; ++i, ++k) place(texts[k]);
    }
  }
#endif
  for (; i < count; ++i) put_at(next_field(), first[i]);
  placed += run_room - run;
  next += static_cast<int>(run_room - run);
  end_lines();
  next_ = next;
  used_ = used;
}

template <int w, int d, int fields>
void FixedWriteStatement::put_uniform(std::span<const float> values, std::span<const std::uint16_t> line_ends) {
  switch (vectors_) {
    case Vectors::widest: return compose_uniform<w, d, fields, Vectors::widest>(values, line_ends);
    case Vectors::narrow: return compose_uniform<w, d, fields, Vectors::narrow>(values, line_ends);
    case Vectors::none: return compose_uniform<w, d, fields, Vectors::none>(values, line_ends);
  }
}

// The fields of LaWGS point lines, by their own loops.
void FixedWriteStatement::put(std::span<const float> values, std::span<const std::uint16_t> line_ends) {
  const int fields = layout_.size();
  if (uniform_width_ == 13 && uniform_digits_ == 4 && fields == 6) return put_uniform<13, 4, 6>(values, line_ends);
  if (uniform_width_ == 12 && uniform_digits_ == 6 && fields == 3) return put_uniform<12, 6, 3>(values, line_ends);
  std::size_t placed = 0;
  for (const std::uint16_t line_end : line_ends) {
    for (; placed < line_end; ++placed) put(values[placed]);
    end_record();
  }
  for (; placed < values.size(); ++placed) put(values[placed]);
}

FixedWriteStatement::~FixedWriteStatement() {
  if (!done_) out_.pending().append(record_, used_);
}

void FixedWriteStatement::hand_over(std::size_t used) {
  // Taken by the target even where it fails to send them: nothing is left
  // for the statement to keep.
  used_ = 0;
  out_.composed(used);
  record_ = out_.composing_place();
}

void FixedWriteStatement::finish() {
  end_record();
  close();
}

void FixedWriteStatement::close() {
  done_ = true;
  out_.composed(used_);
  used_ = 0;
}

void FreeformLine::separate(bool text) {
  if (!first_ && !(text && last_was_text_)) record_ += ' ';
  first_ = false;
  last_was_text_ = text;
}

void FreeformLine::put(float value) {
  separate(false);
  put_free_real(record_, value);
}

void FreeformLine::put(std::int32_t value) {
  separate(false);
  put_free_integer(record_, value);
}

void FreeformLine::put(std::string_view value) {
  separate(true);
  record_ += value;
}

void FreeformLine::put(std::span<const float> values) {
  for (float v : values) put(v);
}

void FreeformLine::put(std::span<const std::int32_t> values) {
  for (std::int32_t v : values) put(v);
}

}  // namespace kit
