// Random fields and lists of numbers for A502 decks, seeded: values of
// magnitudes from 1e-8 to 1e9, parameters mostly within 0 to 1 but also far
// outside, angles of a few turns either way, now and then a denormal, a value
// beyond the float range, an infinity, a zero of either sign or a NaN. Each
// value is written in 10 columns; the float the deck holds is what the
// field reader makes of that text.
#pragma once

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/fields.h"
#include "kit/layout.h"
#include "kit/run.h"
#include "tests/support/strandic_deck.h"

namespace strandic {

class RandomDeck {
 public:
  enum class Kind { Magnitude, Parameter, Angle };

  explicit RandomDeck(unsigned seed) : random_(seed) {}

  std::string text;  // the records so far

  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // The value in 10 columns, as near as they hold it.
  static std::string field(float wanted) {
    char written[32];
    std::snprintf(written, sizeof written, "%-10.3e", static_cast<double>(wanted));
    std::string f(written);
    if (f.size() > 10) {
      std::snprintf(written, sizeof written, "%-10.2e", static_cast<double>(wanted));
      f = written;
    }
    return f.substr(0, 10);
  }

  // A count card of the value.
  void count(int value) { text += field(static_cast<float>(value)) + "\n"; }

  // A list of `count` values, six fields a record, one record where there
  // is none; the floats the deck holds.
  std::vector<float> list(int count, Kind kind) {
    std::vector<float> values;
    std::string record;
    for (int i = 0; i < count; ++i) {
      const std::string f = pick(200) == 0 ? "nan       " : field(any_value(kind));
      values.push_back(kit::parse_real(f).value);
      record += f;
      if (i % 6 == 5 || i + 1 == count) text += record + "\n", record.clear();
    }
    if (count <= 0) text += "\n";
    return values;
  }

 private:
  float any_value(Kind kind) {
    switch (pick(40)) {
      case 0: return 1e-40f;
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return -3e38f;
      case 3: return 0.0f;
      case 4: return -0.0f;
      default: break;
    }
    const auto within = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); };
    if (kind == Kind::Parameter && pick(4) != 0) return static_cast<float>(within(-0.5, 1.5));
    if (kind == Kind::Angle && pick(4) != 0) return static_cast<float>(within(-720.0, 720.0));
    const double sign = pick(2) == 0 ? 1.0 : -1.0;
    return static_cast<float>(sign * std::pow(10.0, within(-8.0, 9.0)));
  }

  std::mt19937 random_;
};

// A value of a scalar formula rounded to a float, as the formula has it.
// The store keeps it a float: with its SLP vectorizer, GCC 12 at -O2 can
// drop the rounding where the coordinates of a point are formed side by
// side, and then takes the double on into the next formula.
inline float rounded(double value) {
  const volatile float stored = static_cast<float>(value);
  return stored;
}

// A random group and the text expected of its conversion.
struct RandomGroup {
  explicit RandomGroup(unsigned seed) : deck(seed) {}

  // Starts a group of `networks` networks, its records after the keyword.
  void start(int networks) {
    deck.text.clear();
    deck.count(networks);
    deck.text += "\n";
    expected.clear();
  }
  // The name and header lines of an object.
  void object(int networks, int lines, int points) {
    char header[64];
    std::snprintf(header, sizeof header, "%3d%3d%3d   0    0 0 0   0 0 0   1 1 1   1\r\n", networks, lines, points);
    expected += std::string("'          '\r\n") + header;
  }
  // An object line of the values x y z ..., the layout reused on a new
  // record as the field writer writes it.
  void line(const std::vector<float>& values, const kit::OutLayout& fields) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto at = static_cast<int>(i % static_cast<std::size_t>(fields.size()));
      if (i > 0 && at == 0) expected += "\r\n";
      kit::put_fixed(expected, values[i], fields[at].width, fields[at].extra);
    }
    expected += "\r\n";
  }

  RandomDeck deck;
  std::string expected;
};

// Whether both conversions of `deck`, the wide and the narrow way of forming
// its points, complete with `expected` and raise the same floating-point
// flags.
template <class Wide, class Narrow>
testing::AssertionResult same_both_ways(const std::string& deck, const std::string& expected, Wide&& wide,
                                        Narrow&& narrow) {
  std::string flags[2];
  for (int way = 0; way < 2; ++way) {
    kit::clear_exceptions();
    const Conversion r = way == 0 ? run_in_memory(deck, wide) : run_in_memory(deck, narrow);
    flags[way] = kit::signalling_exceptions();
    kit::clear_exceptions();
    const char* const name = way == 0 ? "wide" : "narrow";
    if (r.end != Conversion::End::Completed) return testing::AssertionFailure() << name << ": " << r.fault.where;
    if (r.output != expected) return testing::AssertionFailure() << name << ":\n" << r.output << "\nexpected:\n" << expected;
  }
  if (flags[0] != flags[1]) return testing::AssertionFailure() << "flags" << flags[0] << " and" << flags[1];
  return testing::AssertionSuccess();
}

}  // namespace strandic
