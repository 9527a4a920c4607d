// wingstowgs: each wing group as one LaWGS object, a grid on the planform
// without thickness: spanwise stations from root to tip, each a chordwise
// line from the leading to the trailing edge.
#include <string>

#include "kit/lawgs.h"
#include "kit/write.h"
#include "plimset/corrections.h"
#include "plimset/plimsetprocedures.h"
#include "plimset/readgroup.h"
#include "plimset/tablefill.h"

namespace plimset {
namespace {

constexpr std::int32_t wing_number = 11;  // the same for every wing
constexpr auto wing_name = kit::layout(kit::out::text());

// The tables that `type` says are generated from the root and tip values.
void generate_tables(winggroup& w) {
  const int points = w.rows + 1;
  const int stations = w.cols + 1;
  if (w.type == 3 || w.type == 4) {
    fillarray(w.rootle, w.rootte, w.f.run(points, 1));
    fillarray(w.tiple, w.tipte, w.g.run(points, 1));
  }
  if (w.type == 2 || w.type == 4) {
    fillarray(w.rooty, w.tipy, w.p.run(stations, 1));
    fillarray(w.rootz, w.tipz, w.shear.run(stations, 1));
  }
}

// The station's share of the y distance from root to tip; a wing whose first
// and last stations have the same y lies wholly at the root's chord.
float span_fraction(const winggroup& w, int j) {
  const double span = static_cast<double>(w.p(w.cols + 1)) - w.p(1);
  if (span == 0.0) return 0.0f;
  return static_cast<float>((static_cast<double>(w.p(j)) - w.p(1)) / span);
}

void write_wing(kit::OutStream& out, const winggroup& w) {
  kit::write(out, wing_name, "'WING'");
  kit::lawgs::write_plimset_header(out, {wing_number, w.cols + 1, w.rows + 1});
  for (int j = 1; j <= w.cols + 1; ++j) {
    const double share = span_fraction(w, j);
    for (int i = 1; i <= w.rows + 1; ++i) {
      const float x = static_cast<float>(w.g(i) * share + (1.0 - share) * w.f(i));
      kit::lawgs::write_plimset_point(out, x, w.p(j), w.shear(j));
    }
  }
}

}  // namespace

void wingstowgs(kit::RecordReader& input, kit::OutStream& output, winggroup& wing) {
  GroupScanner scan(input);
  const auto variables = wing_variables(wing);
  const Group group{"wing", variables};
  // A group with a fault is converted from the values as they stand.
  for (int number = 1;; ++number) {
    GroupFault fault;
    const GroupResult result = readgroup(scan, group, &fault);
    if (!fault.what.empty()) warn(fault, "wing " + std::to_string(number), result == GroupResult::error);
    if (result == GroupResult::end_of_file) break;
    correctwingcounts(wing);
    generate_tables(wing);
    write_wing(output, wing);
  }
}

}  // namespace plimset
