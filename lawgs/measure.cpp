#include "lawgs/measure.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "kit/fault.h"
#include "lawgs/input.h"

namespace lawgs {

double Measurement::wetted_area() const {
  double sum = 0;
  for (const MeshCopy& c : mesh.copies) sum += c.area;
  return sum;
}

double Measurement::closed_volume() const {
  double sum = 0;
  for (const SurfaceSet& s : topology.sets) sum += s.closed || s.half ? s.volume : 0;
  return sum;
}

Measurement measure(Reader& reader, const std::string& file, const MeasureOptions& options) {
  Measurement m;
  m.file = file;
  m.options = options;
  m.mesh = gather_mesh(reader);
  m.topology = connect(m.mesh, options.tolerance);
  const Projections projections = projected_areas(m.mesh, m.topology);
  m.planform = projections.planform;
  m.frontal = projections.frontal;
  m.side = projections.side;
  const SectionCutter cutter(m.mesh, m.topology);
  const auto [from, to] = cutter.ranges(0, {0.0}).front();
  m.sections = cutter.cut(options.stations, from, to);
  with_images(m.sections, Sections(m.sections));
  m.drag = wave_drag(m.sections.x, m.sections.area);
  if (!options.mach) return m;

  // Every roll angle is cut at the same stations, over the range all of them
  // need, so that the sections average station by station. A half's image is
  // cut by the plane mirrored in y = 0, of roll angle 180 - theta: among the
  // roll angles when there is an even number of them, else cut on its own.
  const double beta = std::sqrt(*options.mach * *options.mach - 1);
  const int rolls = options.rolls;
  const auto theta_of = [&](int j) { return 2 * std::numbers::pi * j / rolls; };
  const auto mirrored_theta = [&](int j) { return std::numbers::pi - theta_of(j); };
  std::vector<double> thetas;
  for (int j = 0; j < rolls; ++j) thetas.insert(thetas.end(), {theta_of(j), mirrored_theta(j)});
  double low = 0, high = 0;
  bool first = true;
  for (const auto& [a, b] : cutter.ranges(beta, thetas)) {
    low = first ? a : std::min(low, a);
    high = first ? b : std::max(high, b);
    first = false;
  }
  std::vector<Sections> cuts;
  for (int j = 0; j < rolls; ++j) cuts.push_back(cutter.cut(options.stations, low, high, beta, theta_of(j)));
  Sections& mean = m.oblique_mean;
  mean.x = cuts.front().x;
  mean.area.assign(mean.x.size(), 0);
  mean.open_ends.assign(mean.x.size(), 0);
  for (int j = 0; j < rolls; ++j) {
    ObliqueCut cut;
    cut.theta = theta_of(j) * 180 / std::numbers::pi;
    cut.sections = cuts[static_cast<std::size_t>(j)];
    if (rolls % 2 == 0) with_images(cut.sections, cuts[static_cast<std::size_t>((rolls / 2 - j + rolls) % rolls)]);
    else with_images(cut.sections, cutter.cut(options.stations, low, high, beta, mirrored_theta(j)));
    cut.drag = wave_drag(cut.sections.x, cut.sections.area);
    for (std::size_t i = 0; i < mean.area.size(); ++i) {
      mean.area[i] += cut.sections.area[i] / rolls;
      mean.open_ends[i] += cut.sections.open_ends[i];
    }
    m.oblique_drag += cut.drag.d_over_q / rolls;
    m.oblique.push_back(std::move(cut));
  }
  return m;
}

void run_measure(const std::string& file, const MeasureOptions& options, kit::OutStream& out) {
  // The file is read once: measure holds the whole mesh before it writes,
  // so a fault anywhere in it ends the run before anything is written.
  Input input(file);
  const Measurement m = measure(input.reader(), file, options);
  write_measurement(m, out);
  out.flush();
  if (options.plot.empty()) return;
  std::unique_ptr<kit::FileOut> plot = kit::FileOut::create(options.plot);
  write_area_plot(m, *plot);
  plot->close();
}

}  // namespace lawgs
