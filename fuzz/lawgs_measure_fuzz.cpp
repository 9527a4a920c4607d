// Any file that reads through lawgs measure: measured with the oblique cuts,
// reported in every format and plotted, never with a crash, a hang or a
// number that is not one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kit/stream.h"
#include "lawgs/measure.h"

namespace {

void expect_finite(double v) {
  if (!std::isfinite(v)) std::abort();
}

void expect_finite(const lawgs::Sections& s) {
  for (double v : s.x) expect_finite(v);
  for (double v : s.area) expect_finite(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    lawgs::read_all(text);  // as the command does, a file is read whole before it is measured
  } catch (const lawgs::ReadFault&) {
    return 0;
  }
  kit::MemorySource bytes(text);
  lawgs::Reader reader(bytes, "fuzz.wgs");
  lawgs::MeasureOptions options;
  options.stations = 11;
  options.mach = 2;
  options.rolls = 3;
  const lawgs::Measurement m = lawgs::measure(reader, "fuzz.wgs", options);
  for (const lawgs::MeshCopy& c : m.mesh.copies) expect_finite(c.area);
  for (const lawgs::SurfaceSet& s : m.topology.sets) {
    expect_finite(s.volume);
    expect_finite(s.widest_gap);
  }
  for (const lawgs::Projected* p : {&m.planform, &m.frontal, &m.side}) {
    expect_finite(p->area);
    expect_finite(p->error);
  }
  expect_finite(m.sections);
  expect_finite(m.oblique_mean);
  expect_finite(m.drag.d_over_q);
  expect_finite(m.oblique_drag);
  for (lawgs::MeasureFormat f : {lawgs::MeasureFormat::Table, lawgs::MeasureFormat::Csv, lawgs::MeasureFormat::Json}) {
    lawgs::Measurement shown = m;
    shown.options.format = f;
    kit::StringOut out;
    lawgs::write_measurement(shown, out);
  }
  kit::StringOut plot;
  lawgs::write_area_plot(m, plot);
  return 0;
}
