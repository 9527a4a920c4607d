// What lawgs measure may be asked: how it reports, how many stations and
// roll angles it cuts, the Mach number of the oblique cuts, and how close two
// edges must lie to be one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lawgs {

enum class MeasureFormat { Table, Csv, Json };

struct MeasureOptions {
  MeasureFormat format = MeasureFormat::Table;
  std::string plot;            // an SVG file for S(x), or none
  int stations = 101;          // planes x = const over the length
  std::optional<double> mach;  // oblique cuts at the Mach angle, when given
  int rolls = 16;              // roll angles of the oblique cuts
  double tolerance = 1e-6;     // edges within this fraction of the size are one
};

// Takes one of measure's options (csv, json, plot, stations, mach, rolls,
// tolerance) by its long name; an empty text when it is sound, else what is wrong.
std::string set_measure_option(std::string_view name, const std::string& value, MeasureOptions& options);

}  // namespace lawgs
