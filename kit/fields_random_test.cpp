// Seeded random fields and values: the fast paths of the number scan and of
// fixed(w,d) against the general conversion and against the C library, whose
// strtof and printf round the exact value to nearest, ties to even.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "kit/decimal.h"
#include "kit/fields.h"
#include "kit/lawgs.h"
#include "kit/plain_field.h"
#include "kit/processor.h"
#include "kit/write.h"

namespace kit {
namespace {

// A numeric field as users write them, and the same number as the C library
// reads it: blanks dropped, the exponent written with an e.
struct RandomField {
  std::string field;
  std::string canonical;
};

class FieldMaker {
 public:
  explicit FieldMaker(std::uint64_t seed) : random_(seed) {}

  RandomField real() {
    RandomField r;
    blanks(r, 3);
    if (chance(2)) sign(r);
    // Mostly the short plain decimals of decks, which take the fast path;
    // now and then long mantissas and exponents, which do not.
    const bool plain = chance(4) != 0;
    const int whole = plain ? pick(0, 5) : pick(0, 24);
    const int fraction = plain ? pick(0, 7) : pick(0, 24);
    digits(r, whole == 0 && fraction == 0 ? 1 : whole);
    if (fraction > 0 || chance(3) == 0) {
      put(r, ".");
      digits(r, fraction);
    }
    if (!plain && chance(2)) exponent(r);
    blanks(r, 3);
    return r;
  }

  RandomField integer() {
    RandomField r;
    blanks(r, 3);
    if (chance(2)) sign(r);
    digits(r, pick(1, 12));
    blanks(r, 3);
    return r;
  }

  std::uint32_t bits() { return static_cast<std::uint32_t>(random_()); }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  int chance(int n) { return pick(0, n - 1); }
  void put(RandomField& r, const std::string& both) {
    inner_blank(r);
    r.field += both;
    r.canonical += both;
  }
  // Now and then a blank inside the number, which the field rules ignore.
  void inner_blank(RandomField& r) {
    if (!r.canonical.empty() && chance(40) == 0) r.field += ' ';
  }
  void blanks(RandomField& r, int most) { r.field.append(static_cast<std::size_t>(pick(0, most)), ' '); }
  void sign(RandomField& r) { put(r, chance(2) ? "-" : "+"); }
  void digits(RandomField& r, int n) {
    for (int i = 0; i < n; ++i) put(r, std::string(1, static_cast<char>('0' + pick(0, 9))));
  }
  void exponent(RandomField& r) {
    static const char* const marks[] = {"E", "D", "Q", "e", "d", "q", ""};
    const char* mark = marks[pick(0, 6)];
    const bool negative = chance(2) != 0;
    const bool signed_exponent = *mark == '\0' || chance(2) != 0;  // a sign alone needs its sign
    const std::string digits = std::to_string(pick(0, 60));
    r.field += mark;
    if (signed_exponent) r.field += negative ? "-" : "+";
    r.field += digits;
    r.canonical += 'e';
    r.canonical += negative && signed_exponent ? "-" : "+";
    r.canonical += digits;
  }

  std::mt19937_64 random_;
};

TEST(RandomFields, RealsReadAsTheCLibraryRoundsThem) {
  FieldMaker maker(20081202);
  for (int i = 0; i < 1'000'000; ++i) {
    const RandomField r = maker.real();
    const float expected = std::strtof(r.canonical.c_str(), nullptr);
    const NumberScan scan = scan_number(r.field);
    const RealValue fast = parse_real(r.field);
    ASSERT_EQ(fast.fault, FieldFault::None) << '"' << r.field << '"';
    ASSERT_EQ(std::bit_cast<std::uint32_t>(fast.value), std::bit_cast<std::uint32_t>(expected))
        << '"' << r.field << "\" read as " << r.canonical;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(nearest_float(scan)), std::bit_cast<std::uint32_t>(expected))
        << '"' << r.field << "\" by the general conversion";
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// A value a fast path read from `field`: the scan's, and what the C library
// rounds of the field without its blanks.
void expect_read_as_scanned(const std::string& field, float value) {
  const RealValue general = real_value(scan_number(field));
  ASSERT_EQ(general.fault, FieldFault::None) << '"' << field << '"';
  ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(general.value)) << '"' << field << '"';
  std::string canonical;
  for (char c : field)
    if (c != ' ') canonical += c;
  ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(std::strtof(canonical.c_str(), nullptr)))
      << '"' << field << '"';
}

// Right-justified fields of 8 to 19 columns as decks hold them, now and then
// with a character out of place: where the plain path takes one, it gives
// what the scan gives and what the C library rounds.
TEST(RandomFields, PlainFieldsReadAsTheScanReadsThem) {
  FieldMaker maker(19580712);
  static const char others[] = " .+-,eE\r\n5x";
  for (int i = 0; i < 1'000'000; ++i) {
    const int width = maker.pick(8, 19);
    std::string number;
    if (maker.pick(0, 1) != 0) number += maker.pick(0, 1) != 0 ? '-' : '+';
    const int digits = maker.pick(1, width - static_cast<int>(number.size()) - 1);
    const int point = maker.pick(-1, digits);  // before digit `point`; -1 for none
    for (int d = 0; d < digits; ++d) {
      if (d == point) number += '.';
      number += static_cast<char>('0' + maker.pick(0, 9));
    }
    if (point == digits) number += '.';
    std::string field =
        std::string(static_cast<std::size_t>(width) - std::min(number.size(), std::size_t{19}), ' ') + number;
    field.resize(static_cast<std::size_t>(width), ' ');
    if (maker.pick(0, 7) == 0) {
      const char other = others[maker.pick(0, static_cast<int>(sizeof others) - 2)];
      field[static_cast<std::size_t>(maker.pick(0, width - 1))] = other;
    }
    float plain = 0.0f;
    if (!plain_real(field, plain)) continue;
    ASSERT_NO_FATAL_FAILURE(expect_read_as_scanned(field, plain));
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Decimals of 8 to 17 significant digits, most of them as near a point
// halfway between two floats as such digits come: where one double operation
// serves, it gives what the C library rounds, and so does the general
// conversion of the same digits; where the double lies too near the halfway
// point, the general conversion takes over.
TEST(RandomFields, WideDecimalsRoundAsTheCLibraryRoundsThem) {
  FieldMaker maker(20260101);
  std::mt19937_64 random(1990);
  int fast = 0, declined = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    const int digits = maker.pick(8, 17);
    std::uint64_t significand = 0;
    std::int32_t scale = 0;
    if (i % 4 == 0) {
      for (int d = 0; d < digits; ++d) significand = significand * 10 + static_cast<std::uint64_t>(maker.pick(0, 9));
      scale = maker.pick(-25, 25);
    } else {
      // The point halfway above a float, as a double (it has 25 bits), then
      // its first digits, give or take one in the last.
      const float f = std::ldexp(static_cast<float>((random() >> 40) | 0x800000u), maker.pick(-90, 60));
      const double halfway = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * f))) / 2;
      char text[64];
      std::snprintf(text, sizeof text, "%.*e", digits - 1, halfway);
      std::string mantissa;
      for (const char* c = text; *c != 'e'; ++c)
        if (*c != '.') mantissa += *c;
      significand = std::stoull(mantissa) + static_cast<std::uint64_t>(maker.pick(0, 2)) - 1;
      scale = std::atoi(std::strchr(text, 'e') + 1) - (digits - 1);
    }
    const bool negative = maker.pick(0, 1) != 0;
    char canonical[48];
    std::snprintf(canonical, sizeof canonical, "%s%" PRIu64 "e%d", negative ? "-" : "", significand, scale);
    const float expected = std::strtof(canonical, nullptr);
    float value = 0.0f;
    if (decimal::nearest_float(significand, scale, negative, value)) {
      ++fast;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected)) << canonical;
    } else {
      ++declined;
    }
    const RealValue general = parse_real(canonical);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(general.value), std::bit_cast<std::uint32_t>(expected)) << canonical;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(nearest_float(scan_number(canonical))), std::bit_cast<std::uint32_t>(expected))
        << canonical << " by the general conversion";
  }
  EXPECT_GT(fast, 1'000'000);
  EXPECT_GT(declined, 1000);  // the halfway cases were met
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Where the bytes are classified sixteen at a time, the record reader's
// plain path takes every short clean field; the portable one, fewer.
#if defined(__SSE2__)
constexpr bool classified_at_once = true;
#else
constexpr bool classified_at_once = false;
#endif

// Fields of 1 to 16 columns as a record holds them, right- or left-
// justified, with up to sixteen digits, now and then a character out of
// place, and the bytes of a next field after them: what the record reader's
// plain path takes it reads as the scan does, and the shapes of decks it
// does take.
TEST(RandomFields, PlainFieldsOfARecordReadAsTheScanReadsThem) {
  FieldMaker maker(19860427);
  static const char others[] = " .+-,eEdD\r\n\t5x";
  static const char after[] = " 0123456789.+-,\r\nE";
  std::size_t taken = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    const int width = maker.pick(0, 3) != 0 ? maker.pick(8, 12) : maker.pick(1, 16);
    std::string number;
    if (maker.pick(0, 2) == 0) number += maker.pick(0, 1) != 0 ? '-' : '+';
    const int room = width - static_cast<int>(number.size());
    const int digits = room < 1 ? 0 : maker.pick(1, std::min(room, maker.pick(0, 3) != 0 ? 8 : 16));
    const int point = room > digits ? maker.pick(-1, digits) : -1;  // before digit `point`; -1 for none
    for (int d = 0; d < digits; ++d) {
      if (d == point) number += '.';
      number += static_cast<char>('0' + maker.pick(0, 9));
    }
    if (point == digits) number += '.';
    number.resize(std::min(number.size(), static_cast<std::size_t>(width)));
    const auto lead = static_cast<std::size_t>(maker.pick(0, 1) != 0 ? width - static_cast<int>(number.size())
                                                                         : maker.pick(0, width - static_cast<int>(number.size())));
    std::string field = std::string(lead, ' ') + number;
    field.resize(static_cast<std::size_t>(width), ' ');
    const bool clean = maker.pick(0, 7) != 0;
    if (!clean) field[static_cast<std::size_t>(maker.pick(0, width - 1))] = others[maker.pick(0, sizeof others - 2)];
    char window[16];
    for (char& c : window) c = after[maker.pick(0, sizeof after - 2)];
    std::memcpy(window, field.data(), field.size());
    float plain = 0.0f;
    if (!plain_field_real(window, width, plain)) {
      // Every clean field of up to seven digits is plain.
      ASSERT_FALSE(classified_at_once && clean && digits > 0 && digits <= 7) << '"' << field << '"';
      continue;
    }
    ++taken;
    ASSERT_NO_FATAL_FAILURE(expect_read_as_scanned(field, plain));
  }
  EXPECT_GT(taken, classified_at_once ? std::size_t{1'000'000} : std::size_t{0});
  std::feclearexcept(FE_ALL_EXCEPT);
}

#if defined(__x86_64__)
// A field of `width` columns with a shape near the edges of the plain ones:
// six to eight digits, a sign or a point alone, "+.", "-0.", two signs or
// points, blanks inside, a comma, a tab, an exponent of either case, a line
// end, any justification.
std::string boundary_field(FieldMaker& maker, int width) {
  static const char* const pieces[] = {"+", "-", ".", "+.", "-0.", "-.", ".5", "5.", "+-", "..", " ",
                                       ",", "\t", "e", "E", "d", "\r\n", "x", "0"};
  std::string number;
  if (maker.pick(0, 5) == 0) {
    number = pieces[maker.pick(0, static_cast<int>(std::size(pieces)) - 1)];
  } else {
    if (maker.pick(0, 2) == 0) number += maker.pick(0, 1) != 0 ? '-' : '+';
    const int digits = maker.pick(0, 3) != 0 ? maker.pick(6, 8) : maker.pick(0, 10);
    const int point = maker.pick(-1, digits);  // before digit `point`; -1 for none
    for (int d = 0; d < digits; ++d) {
      if (d == point) number += '.';
      number += static_cast<char>('0' + maker.pick(0, 9));
    }
    if (point == digits) number += '.';
    if (maker.pick(0, 9) == 0 && !number.empty())  // something out of place
      number[static_cast<std::size_t>(maker.pick(0, static_cast<int>(number.size()) - 1))] =
          pieces[maker.pick(0, static_cast<int>(std::size(pieces)) - 1)][0];
  }
  number.resize(std::min(number.size(), static_cast<std::size_t>(width)));
  const auto room = static_cast<std::size_t>(width) - number.size();
  const std::size_t lead =
      maker.pick(0, 2) != 0 ? room : static_cast<std::size_t>(maker.pick(0, static_cast<int>(room)));
  std::string field = std::string(lead, ' ') + number;
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

// Four fields of their own widths read at once, by the wider unit, the
// shapes kept from one group to the next as a stretch keeps them.
KIT_WIDE bool plain_four_of(const char* const (&fields)[4], const std::size_t (&widths)[4], float* values) {
  static wide_parts::ShapeCache shapes;
  return plain_four(fields, field_columns(widths[0], widths[1]), field_columns(widths[2], widths[3]),
                    wide_parts::steps(), shapes, values);
}

// Stretches of fields of one width, most of them plain and near the plain
// shapes' edges, now and then some cut short by a line end: read four at a
// time where the processor can, they read as one by one (the same values'
// bits) and raise no flag beyond an inexact result; every group of four
// plain fields of up to seven digits is read so.
TEST(RandomFields, PlainFieldsReadFourAtATimeAsOneByOne) {
  if (!wide_vectors()) GTEST_SKIP() << "the processor has no wider vector unit";
  FieldMaker maker(20261222);
  std::size_t wide_fields = 0;
  for (int stretch = 0; stretch < 400'000; ++stretch) {
    const int width = maker.pick(0, 2) != 0 ? maker.pick(0, 1) != 0 ? 10 : 7 : maker.pick(1, 15);
    const auto w = static_cast<std::size_t>(width);
    const auto count = static_cast<std::size_t>(maker.pick(1, 3)) * 4;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
      std::string field;
      if (maker.pick(0, 4) != 0) {
        char text[32];
        const int decimals = maker.pick(0, 6);
        std::snprintf(text, sizeof text, "%.*f", decimals, maker.pick(-9999999, 9999999) / std::pow(10.0, decimals));
        field = text;
        if (field.size() > w) field.clear();
        const auto room = w - field.size();
        field = maker.pick(0, 3) != 0 ? std::string(room, ' ') + field : field + std::string(room, ' ');
      } else {
        field = boundary_field(maker, width);
      }
      bytes += field;
    }
    bytes.append(16, "0 .-\r"[maker.pick(0, 4)]);  // the next record's bytes, or the window's
    for (std::size_t group = 0; group < count; group += 4) {
      // A field cut short ends with its record's line end.
      std::string bytes_of_group = bytes.substr(group * w);
      const bool cuts = maker.pick(0, 3) == 0;
      std::size_t widths[4];
      for (std::size_t i = 0; i < 4; ++i) {
        widths[i] = cuts && maker.pick(0, 1) != 0 ? static_cast<std::size_t>(maker.pick(0, width)) : w;
        if (widths[i] < w) bytes_of_group.replace(i * w + widths[i], 1, "\r");
      }
      const char* const at = bytes_of_group.data();
      const char* const fields[4] = {at, at + w, at + 2 * w, at + 3 * w};
      float one[4];
      bool simple = true;  // plain, with one to seven digits
      for (std::size_t i = 0; i < 4; ++i) {
        const std::string field(fields[i], widths[i]);
        simple = simple && plain_field_real(fields[i], static_cast<int>(widths[i]), one[i]) &&
                 std::count_if(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }) <= 7;
      }
      float four[4] = {1, 2, 3, 4};
      const float before[4] = {1, 2, 3, 4};
      std::feclearexcept(FE_ALL_EXCEPT);
      const bool taken = plain_four_of(fields, widths, four);
      ASSERT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0) << '"' << std::string(at, 4 * w) << '"';
      // The portable one-by-one path takes fewer fields than the vector one.
      if (classified_at_once || simple) {
        ASSERT_EQ(taken, simple) << '"' << std::string(at, 4 * w) << '"';
      }
      for (std::size_t i = 0; i < 4; ++i) {
        if (taken && !simple) {
          ASSERT_NO_FATAL_FAILURE(expect_read_as_scanned(std::string(fields[i], widths[i]), four[i]));
        } else {
          ASSERT_EQ(std::bit_cast<std::uint32_t>(four[i]), std::bit_cast<std::uint32_t>(taken ? one[i] : before[i]))
              << '"' << std::string(fields[i], widths[i]) << '"';
        }
      }
      wide_fields += taken ? 4 : 0;
    }
  }
  EXPECT_GT(wide_fields, std::size_t{500'000});
  std::feclearexcept(FE_ALL_EXCEPT);
}
#endif

TEST(RandomFields, IntegersReadOrOverflowAsTheirDigitsSay) {
  FieldMaker maker(1202);
  for (int i = 0; i < 1'000'000; ++i) {
    const RandomField r = maker.integer();
    const long long exact = std::strtoll(r.canonical.c_str(), nullptr, 10);
    const IntegerValue v = parse_integer(r.field);
    if (exact < INT32_MIN || exact > INT32_MAX) {
      ASSERT_EQ(v.fault, FieldFault::Overflow) << '"' << r.field << '"';
    } else {
      ASSERT_EQ(v.fault, FieldFault::None) << '"' << r.field << '"';
      ASSERT_EQ(v.value, exact) << '"' << r.field << '"';
    }
  }
}

// fixed(w,d) as printf's %.*f gives the digits: right-justified, the leading
// zero dropped when it is the one character too many, asterisks otherwise.
std::string printf_fixed(float value, int w, int d) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.*f", d, static_cast<double>(value));
  std::string s(text, static_cast<std::size_t>(n));
  const auto width = static_cast<std::size_t>(w);
  if (s.size() <= width) return std::string(width - s.size(), ' ') + s;
  const std::size_t zero = s[0] == '-' ? 1 : 0;
  if (s.size() == width + 1 && s.compare(zero, 2, "0.") == 0) return s.erase(zero, 1);
  return std::string(width, '*');
}

TEST(RandomFields, FixedWritesWhatPrintfRounds) {
  struct Format {
    int w, d;
  };
  const Format formats[] = {{9, 4}, {10, 5}, {11, 4}, {12, 6}, {13, 4}, {15, 5}, {15, 6}};
  FieldMaker maker(2008);
  for (int i = 0; i < 300'000; ++i) {
    // Any finite float now and then; mostly values of the size points have.
    float v = std::bit_cast<float>(maker.bits());
    if (!std::isfinite(v) || i % 4 != 0) v = std::ldexp(static_cast<float>(maker.bits() >> 8), maker.pick(-40, 0));
    if (maker.pick(0, 1) != 0) v = -v;
    for (const Format& f : formats) {
      std::string written;
      put_fixed(written, v, f.w, f.d);
      ASSERT_EQ(written, printf_fixed(v, f.w, f.d)) << std::hexfloat << v << " in fixed(" << f.w << ',' << f.d << ')';
    }
  }
}

// Lines of fixed fields, each composed in the room its record leaves, as
// the field writer writes each field: every layout of a line of points and
// one of mixed fields, values of any size, now and then one that is no
// number, a value at a time, many at once, and a point at a time as object
// lines take them, some lines longer than the points a line holds back.
TEST(RandomFields, FixedLinesWriteWhatTheFieldWriterWrites) {
  static constexpr auto points = layout(6 * out::fixed(13, 4));
  static constexpr auto elliptic = layout(3 * out::fixed(12, 6));
  static constexpr auto plimset = layout(3 * out::fixed(15, 5));
  static constexpr auto mixed = layout(out::fixed(9, 4), out::fixed(13, 6), out::fixed(6, 4), out::fixed(20, 5));
  const OutLayout* const layouts[] = {&points, &elliptic, &plimset, &mixed};
  FieldMaker maker(1202);
  for (int line = 0; line < 400'000; ++line) {
    const OutLayout& fields = *layouts[maker.pick(0, 3)];
    const int way = line % 3;
    std::size_t count = static_cast<std::size_t>(line % 16 == 0 ? maker.pick(0, 120) : maker.pick(0, 14));
    if (way == 2) count -= count % 3;
    std::vector<float> values(count);
    for (float& v : values) {
      switch (maker.pick(0, 5)) {
        case 0: v = std::bit_cast<float>(maker.bits()); break;  // any pattern: huge, tiny, NaN, infinity
        case 1: v = static_cast<float>(maker.pick(-99999, 99999)) / 10000.0f + 0.00005f; break;  // near a tie
        default: v = std::ldexp(static_cast<float>(maker.bits() >> 8), maker.pick(-40, 6)); break;
      }
      if (maker.pick(0, 1) != 0) v = -v;
    }
    std::string expected;
    for (std::size_t i = 0; i < values.size() || i == 0; ++i) {
      const auto at = static_cast<int>(i % static_cast<std::size_t>(fields.size()));
      if (i > 0 && at == 0) expected += "\r\n";
      if (i < values.size()) put_fixed(expected, values[i], fields[at].width, fields[at].extra);
    }
    expected += "\r\n";
    StringOut out;
    if (way == 2) {
      lawgs::PointLine points_line(out, fields);
      for (std::size_t i = 0; i < values.size(); i += 3) points_line.point(values[i], values[i + 1], values[i + 2]);
      points_line.finish();
    } else {
      FixedWriteStatement statement(out, fields);
      if (way == 0) {
        statement.put(std::span<const float>(values));
      } else {
        for (float v : values) statement.put(v);
      }
      statement.finish();
    }
    ASSERT_EQ(out.text(), expected) << "line " << line;
  }
}

// Values where fixed(13,4) and fixed(12,6) change their text: halfway
// between two last decimals (the floats j / 2^(d+1), j odd, are exactly
// there) and a float either side, whole parts either side of a multiple of
// 10 or 10^4, the largest magnitudes that fit and the first that do not, zeros of both signs, denormals, infinities and NaNs, and
// magnitudes of any size. The lines of points compose them several at a
// time, each as the field writer writes it alone.
class BoundaryValues {
 public:
  explicit BoundaryValues(std::uint64_t seed) : maker_(seed) {}

  float next() {
    float v = 0.0f;
    switch (maker_.pick(0, 9)) {
      case 0:
      case 1: {
        const int d = maker_.pick(0, 1) != 0 ? 4 : 6;
        const auto odd = static_cast<float>((maker_.bits() >> maker_.pick(8, 31)) | 1);
        v = std::ldexp(odd, -(d + 1));
        v = near(v);
        break;
      }
      case 2: {
        static constexpr float edges[] = {
            99.99995f, 999.99995f, 9999.99995f, 99999.99995f, 9999999.99995f, 1e4f,          1e5f,     1e7f,
            1e8f,      1e9f,       0.99995f,    0.9999995f,   99999.9999995f, 9999.9999995f, 0.00005f, 0.0000005f,
            99999999.99995f};
        v = near(edges[maker_.pick(0, static_cast<int>(std::size(edges)) - 1)]);
        break;
      }
      case 3: v = std::bit_cast<float>(maker_.bits() & 0x807fffffu); break;  // denormals and zeros
      case 4: v = std::bit_cast<float>(maker_.bits()); break;                // any pattern
      case 5:
        switch (maker_.pick(0, 2)) {
          case 0: v = 0.0f; break;
          case 1: v = std::numeric_limits<float>::infinity(); break;
          default: v = std::bit_cast<float>(0x7f800001u | maker_.bits()); break;  // a NaN, of any payload
        }
        break;
      case 6:  // whole parts that end in 0 or in 0000
        v = near(static_cast<float>(maker_.pick(1, 9999)) * (maker_.pick(0, 1) != 0 ? 1e4f : 10.0f));
        break;
      default: v = std::ldexp(static_cast<float>(maker_.bits() >> 8), maker_.pick(-60, 6)); break;
    }
    return maker_.pick(0, 1) != 0 ? -v : v;
  }
  int pick(int low, int high) { return maker_.pick(low, high); }

 private:
  // The value or a float or two either side of it.
  float near(float v) {
    const int steps = maker_.pick(-2, 2);
    for (int i = 0; i < steps; ++i) v = std::nextafter(v, std::numeric_limits<float>::infinity());
    for (int i = 0; i > steps; --i) v = std::nextafter(v, 0.0f);
    return v;
  }
  FieldMaker maker_;
};

// Objects of a few lines, a line of up to 30 points or none, given a point
// at a time, a line at once, as the room of a whole line, or as the room of
// as many lines of one length as the lines give at once: more points and more
// line ends than the lines hold back before they compose them; now and then
// an object of many short lines, or of lines as long as the lines give room
// for.
TEST(RandomFields, PointLinesWriteBoundaryValuesAsTheFieldWriterWrites) {
  const OutLayout* const layouts[] = {&lawgs::strandic_points, &lawgs::strandic_elliptic_points};
  BoundaryValues values_of(19631122);
  std::size_t written = 0;
  for (int object = 0; object < 10'000; ++object) {
    const OutLayout& fields = *layouts[object % 2];
    const int way = object / 2 % 4;
    const int shape = object % 100;
    const int line_count = shape == 7   ? values_of.pick(200, 600)
                           : shape == 8 ? values_of.pick(1, 5)
                                        : values_of.pick(0, 20);
    const auto points_in_line = [&] {
      if (shape == 7) return values_of.pick(0, 3);
      if (shape == 8)
        return values_of.pick(1, 3) == 1 ? static_cast<int>(lawgs::PointLines::line_capacity) : values_of.pick(400, 512);
      return values_of.pick(0, 3) == 0 ? 0 : values_of.pick(1, 30);
    };
    const int one_length = points_in_line();
    std::vector<std::vector<float>> object_lines;
    std::string expected;
    for (int line = 0; line < line_count; ++line) {
      std::vector<float> values(static_cast<std::size_t>((way == 3 ? one_length : points_in_line()) * 3));
      for (float& v : values) v = values_of.next();
      for (std::size_t i = 0; i < values.size(); ++i) {
        const auto at = static_cast<int>(i % static_cast<std::size_t>(fields.size()));
        if (i > 0 && at == 0) expected += "\r\n";
        put_fixed(expected, values[i], fields[at].width, fields[at].extra);
      }
      expected += "\r\n";
      written += values.size();
      object_lines.push_back(std::move(values));
    }
    StringOut out;
    {
      lawgs::PointLines lines(out, fields);
      for (std::size_t line = 0; line < object_lines.size();) {
        const std::vector<float>& values = object_lines[line];
        if (way == 0) {
          for (std::size_t i = 0; i < values.size(); i += 3) lines.point(values[i], values[i + 1], values[i + 2]);
          lines.end_line();
          ++line;
        } else if (way == 1) {
          lines.points(values);
          lines.end_line();
          ++line;
        } else if (way == 2) {
          std::copy(values.begin(), values.end(), lines.lines(1, values.size() / 3).at);
          ++line;
        } else {
          const lawgs::PointLines::Room room = lines.lines(object_lines.size() - line, values.size() / 3);
          ASSERT_GE(room.lines, 1u);
          float* at = room.at;
          for (std::size_t k = 0; k < room.lines; ++k, ++line) at = std::copy(object_lines[line].begin(), object_lines[line].end(), at);
        }
      }
      lines.close();
    }
    ASSERT_EQ(out.text(), expected) << "object " << object;
  }
  EXPECT_GT(written, std::size_t{2'000'000});
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Statements of lines of points by every way of composing them (the widest
// vectors, SSE2's, none): lines of any length, of whole records or not,
// runs of lines of one record, empty ones, some left open to run on into the next, their ends given in
// any place by calls of any size, now and then a value alone; values near
// every boundary, in some statements only ones that fit, so that whole
// vectors of them are composed. Each as the field writer writes it, a
// record ending where a line ends and where the layout is used up before a
// value.
TEST(RandomFields, FixedStatementsOfEveryVectorWidthWriteWhatTheFieldWriterWrites) {
  using Vectors = FixedWriteStatement::Vectors;
  BoundaryValues values_of(20261222);
  std::size_t written = 0;
  for (int statement = 0; statement < 3'000; ++statement) {
    const bool elliptic = statement % 2 != 0;
    const OutLayout& fields = elliptic ? lawgs::strandic_elliptic_points : lawgs::strandic_points;
    const auto per_record = static_cast<std::size_t>(fields.size());
    const bool fitting = values_of.pick(0, 2) != 0;
    const bool whole_records = values_of.pick(0, 1) != 0;
    const bool rows = values_of.pick(0, 7) == 0;  // mostly lines of one record, as the rows of a patch
    const float fits_below = elliptic ? 1e4f : 1e7f;
    std::vector<float> values;
    std::vector<std::size_t> line_ends;
    for (int line = values_of.pick(0, rows ? 120 : 30); line > 0; --line) {
      auto length = static_cast<std::size_t>(values_of.pick(0, 4) == 0 ? 0 : values_of.pick(1, 120));
      if (rows && values_of.pick(0, 3) != 0) length = per_record;
      if (whole_records) length -= length % per_record;
      for (std::size_t k = 0; k < length; ++k) {
        float v = values_of.next();
        while (fitting && !(std::fabs(v) < fits_below)) v = values_of.next();
        values.push_back(v);
      }
      if (values_of.pick(0, 9) != 0) line_ends.push_back(values.size());
    }
    const bool finish = values_of.pick(0, 2) == 0;
    std::string expected;
    std::size_t in_record = 0;
    const auto end_record = [&] {
      expected += "\r\n";
      in_record = 0;
    };
    for (std::size_t i = 0, e = 0; i <= values.size(); ++i) {
      for (; e < line_ends.size() && line_ends[e] == i; ++e) end_record();
      if (i == values.size()) break;
      if (in_record == per_record) end_record();
      const Field& field = fields[static_cast<int>(in_record++)];
      put_fixed(expected, values[i], field.width, field.extra);
    }
    if (finish) end_record();
    // The same calls for every way.
    std::vector<std::size_t> calls;
    for (std::size_t from = 0; from < values.size();)
      calls.push_back(from += static_cast<std::size_t>(values_of.pick(0, 90)));
    const int defer = values_of.pick(0, 1);  // a line end where a call ends, given with the next call instead
    for (const Vectors vectors : {Vectors::widest, Vectors::narrow, Vectors::none}) {
      StringOut out;
      {
        FixedWriteStatement lines(out, fields, vectors);
        std::size_t from = 0, e = 0;
        for (std::size_t call = 0; call <= calls.size(); ++call) {
          const std::size_t to = call < calls.size() ? std::min(calls[call], values.size()) : values.size();
          std::vector<std::uint16_t> ends;
          for (; e < line_ends.size() && line_ends[e] <= to; ++e) {
            if (line_ends[e] == to && to < values.size() && defer != 0) break;
            ends.push_back(static_cast<std::uint16_t>(line_ends[e] - from));
          }
          if (to == from + 1 && ends.empty()) lines.put(values[from]);
          else lines.put(std::span<const float>(values.data() + from, to - from), ends);
          from = to;
        }
        if (finish) lines.finish();
        else lines.close();
      }
      ASSERT_EQ(out.text(), expected) << "statement " << statement << ", vectors " << static_cast<int>(vectors);
    }
    written += values.size();
  }
  EXPECT_GT(written, std::size_t{2'000'000});
  std::feclearexcept(FE_ALL_EXCEPT);
}

// A free-form real as printf's %.8e gives its nine digits: the fixed form
// from the float nearest 0.1 up to 10^9, the exponential form otherwise.
std::string printf_free(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8e", static_cast<double>(std::fabs(value)));
  const int exponent = std::atoi(std::strchr(text, 'e') + 1);
  char digits[10];
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, 8);
  digits[9] = '\0';
  const char* sign = std::signbit(value) ? "-" : "";
  const float magnitude = std::fabs(value);
  char form[32];
  char field[64];
  if (magnitude >= 0.1f && magnitude < 1e9f && exponent >= -1 && exponent <= 8) {
    if (exponent < 0) std::snprintf(form, sizeof form, "%s0.%s", sign, digits);
    else std::snprintf(form, sizeof form, "%s%.*s.%s", sign, exponent + 1, digits, digits + exponent + 1);
    std::snprintf(field, sizeof field, "%12s    ", form);
  } else {
    std::snprintf(form, sizeof form, "%s%c.%sE%c%02d", sign, digits[0], digits + 1, exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    std::snprintf(field, sizeof field, "%16s", form);
  }
  return field;
}

TEST(RandomFields, FreeFormRealsWriteWhatPrintfRounds) {
  FieldMaker maker(1958);
  for (int i = 0; i < 1'000'000; ++i) {
    // Any finite float now and then; mostly values between 0.01 and 10^10.
    float v = std::bit_cast<float>(maker.bits());
    if (!std::isfinite(v) || v == 0.0f || i % 4 != 0)
      v = std::ldexp(static_cast<float>((maker.bits() >> 8) | 1), maker.pick(-30, 10));
    std::string written;
    put_free_real(written, v);
    ASSERT_EQ(written, printf_free(v)) << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace kit
