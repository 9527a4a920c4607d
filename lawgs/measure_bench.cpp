// lawgs_measure_bench: how fast measure is, on one core, and how much memory
// it takes. Writes a closed body of revolution of a million points (about two
// million triangles) into a scratch file, then measures it as the command
// does, in all and step by step: reading and placing, matching the edges,
// the three projected areas, S(x) at 101 stations with the wave drag; then
// once more with the oblique cuts of 16 roll angles.
//
// Times are of the process's own processor time.
//
//   lawgs_measure_bench [POINTS_A_SIDE [ROLLS]]  the body, 1000 points a side, 16 roll angles
//   lawgs_measure_bench FILE.wgs [ROLLS]         a file of one's own instead
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "kit/stream.h"
#include "lawgs/input.h"
#include "lawgs/measure.h"

namespace {

// Time on this process's core: a machine busy with other work does not
// count against it.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

double since(double start) { return Clock::now() - start; }

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// A slender body of length 10 and radius 0.5, `n` meridians of `n` points,
// written as one point a line.
void write_body(const std::string& path, int n) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::exit(1);
  std::fprintf(f, "benchmark body\n'BODY'\n1 %d %d 0 0 0 0 0 0 0 1 1 1 0\n", n, n);
  for (int k = 0; k < n; ++k) {
    const double a = -2 * std::numbers::pi * (k % (n - 1)) / (n - 1);
    for (int j = 0; j < n; ++j) {
      const double x = 10.0 * (1 - std::cos(std::numbers::pi * j / (n - 1))) / 2;
      const double r = j == 0 || j == n - 1 ? 0 : 0.5 * std::pow(4 * x * (10 - x) / 100, 0.75);
      std::fprintf(f, "%.9g %.9g %.9g\n", x, r * std::cos(a), r * std::sin(a));
    }
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  const bool own = argc > 1 && std::string(argv[1]).ends_with(".wgs");
  const int n = argc > 1 && !own ? std::atoi(argv[1]) : 1000;
  const int rolls = argc > 2 ? std::atoi(argv[2]) : 16;
  if (n < 3 || rolls < 0) return 2;
  const std::string file = own ? std::string(argv[1]) : (std::filesystem::temp_directory_path() / "lawgs_measure_bench.wgs").string();
  if (!own) write_body(file, n);
  const double before = peak_megabytes();

  // The command as a user runs it, the report written to memory.
  lawgs::MeasureOptions options;
  auto start = Clock::now();
  {
    kit::StringOut out;
    lawgs::run_measure(file, options, out);
  }
  const double whole = since(start);
  const double peak = peak_megabytes();

  // The text alone, read through once as any command reads it.
  start = Clock::now();
  {
    lawgs::Input input(file);
    lawgs::Object object;
    while (input.reader().next(object)) {
    }
  }
  const double text = since(start);

  // Step by step.
  start = Clock::now();
  lawgs::Input input(file);
  lawgs::Mesh mesh = lawgs::gather_mesh(input.reader());
  const double gather = since(start);
  start = Clock::now();
  const lawgs::Topology topology = lawgs::connect(mesh, options.tolerance);
  const double connect = since(start);
  start = Clock::now();
  lawgs::projected_areas(mesh, topology);
  const double projected = since(start);
  start = Clock::now();
  const lawgs::SectionCutter cutter(mesh, topology);
  const auto [from, to] = cutter.ranges(0, {0.0}).front();
  const lawgs::Sections sections = cutter.cut(options.stations, from, to);
  const lawgs::WaveDrag drag = lawgs::wave_drag(sections.x, sections.area);
  const double cut = since(start);

  const double points = static_cast<double>(mesh.xyz.size() / 3), triangles = static_cast<double>(mesh.triangles.size());
  std::printf("%.0f points, %.0f triangles, %zu closed set(s), D/q %.6g\n", points, triangles, topology.sets.size(),
              drag.d_over_q);
  std::printf("lawgs measure in all %.3f s, of which reading the text %.3f s\n", whole, text);
  std::printf("read and place %.3f s   match edges %.3f s   projected areas %.3f s   S(x) at %d stations %.3f s\n",
              gather, connect, projected, options.stations, cut);
  std::printf("memory: %.0f MB at the peak, %.0f MB for measuring: %.0f bytes a point\n", peak, peak - before,
              (peak - before) * 1024 * 1024 / points);
  if (rolls > 0) {
    options.mach = std::sqrt(2.0);
    options.rolls = rolls;
    start = Clock::now();
    kit::StringOut out;
    lawgs::run_measure(file, options, out);
    std::printf("with --mach=1.41 --rolls=%d, oblique cuts of %d stations: %.3f s in all, %.3f s more\n", rolls,
                options.stations, since(start), since(start) - whole);
  }
  if (!own) std::filesystem::remove(file);
  return 0;
}
