// lawgs measure: numbers from the geometry itself, each copy as placed
// (the object and its images): the wetted area, the areas seen from above,
// ahead and the side, the volume of each closed set of surfaces and the way
// its normals face, what keeps a set from closing, the area distribution S(x)
// with the oblique cuts of the supersonic area rule, and a wave-drag
// estimate. Lengths are the file's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/stream.h"
#include "lawgs/measure_drag.h"
#include "lawgs/measure_mesh.h"
#include "lawgs/measure_options.h"
#include "lawgs/measure_projection.h"
#include "lawgs/measure_sections.h"
#include "lawgs/reader.h"

namespace lawgs {

struct ObliqueCut {
  double theta = 0;  // roll angle, degrees
  Sections sections;
  WaveDrag drag;
};

struct Measurement {
  std::string file;
  MeasureOptions options;
  Mesh mesh;
  Topology topology;
  Projected planform, frontal, side;  // seen along z, x, y
  Sections sections;                  // planes x = const
  WaveDrag drag;
  std::vector<ObliqueCut> oblique;  // with --mach, one per roll angle, all at the same stations
  Sections oblique_mean;            // S averaged over the roll angles
  double oblique_drag = 0;          // D/q averaged over the roll angles

  double wetted_area() const;
  double closed_volume() const;
};

// Measures what is left to read in `reader`; `file` names it in the report.
Measurement measure(Reader& reader, const std::string& file, const MeasureOptions& options);

// The report in the format the options ask for.
void write_measurement(const Measurement& m, kit::OutStream& out);

// S(x) against x, with the side view above it at the same scale of x.
void write_area_plot(const Measurement& m, kit::OutStream& out);

// The command: reads `file` whole and measures it (a bad file ends the run
// before anything is written), then reports on `out` and plots.
void run_measure(const std::string& file, const MeasureOptions& options, kit::OutStream& out);

}  // namespace lawgs
