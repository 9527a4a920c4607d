// "$QUA" groups: bilinear patches spanned by four corners, the points placed
// by a list of parameters along each row and a list across the rows.
#include <array>
#include <cstdint>
#include <string>

#include "kit/double_pair.h"
#include "kit/lawgs.h"
#include "kit/table.h"
#include "strandic/cards.h"
#include "strandic/strandicprocedures.h"

namespace strandic {
namespace {

struct Point {
  float x, y, z;
};

struct Patch {
  std::array<Point, 4> corners;        // P1 P2 P3 P4
  std::int32_t points = 0;             // ns, in each row
  kit::Table<float, list_capacity> s;  // along a row
  std::int32_t rows = 0;               // nt
  kit::Table<float, list_capacity> t;  // across the rows
};

const GroupWords quadrilateral{"$QUADRILATERAL"};
const std::string network_count = quadrilateral.of_group("the network count");
const std::string header_card = quadrilateral.of_group("the group header card");
const std::string corners_read = quadrilateral.of_network("the corners");
const std::string point_count = quadrilateral.of_network("the point parameter count");
const std::string point_parameters = quadrilateral.of_network("the point parameters");
const std::string row_count = quadrilateral.of_network("the row parameter count");
const std::string row_parameters = quadrilateral.of_network("the row parameters");

void readpatch(kit::RecordReader& scratch, const NetworkPlace& place, Patch& p) {
  const int network = place.number;
  const int group = place.group_record;
  float corners[12];
  readlist(scratch, {corners_read, network, group}, std::span(corners));
  for (std::size_t c = 0; c < 4; ++c) p.corners[c] = {corners[3 * c], corners[3 * c + 1], corners[3 * c + 2]};
  p.points = readcount(scratch, {point_count, network, group});
  checklength(p.points, "point parameters", place);
  readlist(scratch, {point_parameters, network, group}, entries(p.s, p.points, 1));
  p.rows = readcount(scratch, {row_count, network, group});
  checklength(p.rows, "row parameters", place);
  readlist(scratch, {row_parameters, network, group}, entries(p.t, p.rows, 1));
}

// A point's coordinates in double: x and y side by side, z in both lanes.
struct PointInDouble {
  kit::DoublePair xy, zz;
};

PointInDouble widened(const Point& p) { return {kit::DoublePair::of(p.x, p.y), kit::DoublePair::of(p.z, p.z)}; }

// Rounded once to floats, then widened again.
PointInDouble rounded(const PointInDouble& p) {
  return {kit::DoublePair::of(kit::rounded(p.xy)), kit::DoublePair::of(kit::rounded(p.zz))};
}

PointInDouble operator*(kit::DoublePair w, const PointInDouble& p) { return {w * p.xy, w * p.zz}; }
PointInDouble operator+(const PointInDouble& p, const PointInDouble& q) { return {p.xy + q.xy, p.zz + q.zz}; }

// w * a + (1 - w) * b, in double, each coordinate rounded once.
PointInDouble blend(float w, const PointInDouble& a, const PointInDouble& b) {
  const kit::DoublePair wd = w;
  return wd * a + (1.0 - wd) * b;
}

// Row j runs from B = t P2 + (1-t) P3 (s = 0) to A = t P1 + (1-t) P4 (s = 1),
// each end a float before the points between.
void writerow(kit::lawgs::PointLines& lines, const std::array<PointInDouble, 4>& corners, const Patch& p, int j) {
  const float t = p.t(j);
  const auto& [p1, p2, p3, p4] = corners;
  const PointInDouble a = rounded(blend(t, p1, p4));
  const PointInDouble b = rounded(blend(t, p2, p3));
  // The parameters as far as their checked count: the loop looks up no
  // entry beyond it.
  for (const float s : entries(p.s, p.points, 1)) {
    const PointInDouble q = blend(s, a, b);
    kit::store_point(lines.hold(1), kit::rounded(q.xy), kit::rounded(q.zz));
  }
  lines.end_line();
}

}  // namespace

void quadtonets(kit::RecordReader& scratch, kit::OutStream& output) {
  const int group = scratch.record();
  const std::int32_t networks = readcount(scratch, {network_count, group});
  const std::string name = readgroupname(scratch, {header_card, group});
  Patch p;
  for (std::int32_t k = 0; k < networks; ++k) {
    readpatch(scratch, {quadrilateral.keyword.c_str(), group, k + 1, name}, p);
    kit::lawgs::write_strandic_name(output, name);
    kit::lawgs::write_strandic_header(output, {networks, p.rows, p.points});
    kit::lawgs::PointLines lines(output, kit::lawgs::strandic_points);
    // The corners widened once for all rows, where there is a row: as the
    // rows' own formulas, a patch of no rows widens none.
    if (p.rows > 0) {
      const auto& [p1, p2, p3, p4] = p.corners;
      const std::array<PointInDouble, 4> corners = {widened(p1), widened(p2), widened(p3), widened(p4)};
      for (int j = 1; j <= p.rows; ++j) writerow(lines, corners, p, j);
    }
    lines.close();
  }
}

}  // namespace strandic
