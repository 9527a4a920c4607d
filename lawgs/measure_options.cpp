/*
 * Checks the text of one option and stores it in its field of MeasureOptions. Numeric texts go
 * through one strict parser, and counts then through a range check. A field is written only once
 * its value has passed, so a refused option leaves the options as they were.
 */
#include "lawgs/measure_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lawgs {
namespace {

// A whole word read as a number; nothing when it is not one.
std::optional<double> number_in(const std::string& text) {
  // Tested first: with an empty text strtod also stops at the end, and the check below would let
  // it through as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // "12x" stops short of the end; "inf" and "nan" are read whole, so they need the finite test.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string count_into(const std::string& text, int low, int high, const char* option, int& into) {
  const std::optional<double> v = number_in(text);
  // The range is tested on the double, so the cast below cannot overflow. "1e2" passes as 100,
  // "2.5" does not.
  if (!v || *v != std::floor(*v) || *v < low || *v > high)
    return std::string("--") + option + " needs a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not '" + text + "'";
  into = static_cast<int>(*v);
  return {};
}

}  // namespace

std::string set_measure_option(std::string_view name, const std::string& value, MeasureOptions& options) {
  if (name == "csv" || name == "json") {
    const MeasureFormat f = name == "csv" ? MeasureFormat::Csv : MeasureFormat::Json;
    // Repeating the same format is accepted; only a switch between the two is refused.
    if (options.format != MeasureFormat::Table && options.format != f) return "choose one of --csv and --json";
    options.format = f;
    return {};
  }
  if (name == "plot") {
    if (value.empty()) return "--plot needs a file name";
    options.plot = value;
    return {};
  }
  if (name == "stations") return count_into(value, 3, 100000, "stations", options.stations);
  if (name == "rolls") return count_into(value, 1, 3600, "rolls", options.rolls);
  // Any name not matched by a branch ends up as the tolerance, so a new option needs its own
  // branch before that.
  const std::optional<double> v = number_in(value);
  if (name == "mach") {
    if (!v || !(*v > 1) || *v > 1e6) return "--mach needs a Mach number above 1, not '" + value + "'";
    options.mach = *v;
    return {};
  }
  if (!v || !(*v >= 0) || !(*v < 1)) return "--tolerance needs a fraction of the size, at least 0 and below 1, not '" + value + "'";
  options.tolerance = *v;
  return {};
}

}  // namespace lawgs
