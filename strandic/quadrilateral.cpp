// "$QUA" groups: bilinear patches spanned by four corners, the points placed
// by a list of parameters along each row and a list across the rows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "kit/double_pair.h"
#include "kit/double_quad.h"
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

// A parameter w of a blend w * a + (1 - w) * b, and 1 - w, in double.
struct Weight {
  double w, rest;
};

Weight weight(float w) {
  const double wd = w;
  return {wd, 1.0 - wd};
}

// Rows of a patch, one after the other from `at`, the parameters across them
// in `t`: row j runs from B = t P2 + (1-t) P3 (s = 0) to A = t P1 + (1-t) P4
// (s = 1), each end a float before the points between, `along` holding the
// weights of the points' parameters. Every value is formed in double and
// rounded once; each point is stored as three floats and one beyond them
// that the next writes over.
using RowsWriter = void (*)(float* at, const Patch& p, std::span<const float> t, std::span<const Weight> along);

// x and y side by side, z in both lanes.
struct PointInDouble {
  kit::DoublePair xy, zz;
  static PointInDouble of(const Point& p) { return {kit::DoublePair::of(p.x, p.y), kit::DoublePair::of(p.z, p.z)}; }
};

PointInDouble blend(Weight w, const PointInDouble& a, const PointInDouble& b) {
  return {w.w * a.xy + w.rest * b.xy, w.w * a.zz + w.rest * b.zz};
}

// Rounded once to floats, then widened again.
PointInDouble rounded(const PointInDouble& p) {
  return {kit::DoublePair::of(kit::rounded(p.xy)), kit::DoublePair::of(kit::rounded(p.zz))};
}

void writerows(float* at, const Patch& p, std::span<const float> t, std::span<const Weight> along) {
  const auto& [p1, p2, p3, p4] = p.corners;
  const PointInDouble c1 = PointInDouble::of(p1), c2 = PointInDouble::of(p2);
  const PointInDouble c3 = PointInDouble::of(p3), c4 = PointInDouble::of(p4);
  for (const float tj : t) {
    const Weight across = weight(tj);
    const PointInDouble a = rounded(blend(across, c1, c4));
    const PointInDouble b = rounded(blend(across, c2, c3));
    for (const Weight s : along) {
      const PointInDouble q = blend(s, a, b);
      kit::store_point(at, kit::rounded(q.xy), kit::rounded(q.zz));
      at += 3;
    }
  }
}

#if defined(__x86_64__)
// x y z, z repeated in the fourth lane.
KIT_WIDE kit::DoubleQuad widened(const Point& p) { return kit::DoubleQuad::of(kit::FloatQuad::of(p.x, p.y, p.z, p.z)); }

// The same rows, a point's coordinates in the four lanes of one vector.
KIT_WIDE void writerows_wide(float* at, const Patch& p, std::span<const float> t, std::span<const Weight> along) {
  const auto& [p1, p2, p3, p4] = p.corners;
  const kit::DoubleQuad c1 = widened(p1), c2 = widened(p2), c3 = widened(p3), c4 = widened(p4);
  for (const float tj : t) {
    const Weight across = weight(tj);
    const kit::DoubleQuad a = kit::DoubleQuad::of(kit::rounded(across.w * c1 + across.rest * c4));
    const kit::DoubleQuad b = kit::DoubleQuad::of(kit::rounded(across.w * c2 + across.rest * c3));
    for (const Weight s : along) {
      kit::store_point(at, kit::rounded(s.w * a + s.rest * b));
      at += 3;
    }
  }
}
#endif

RowsWriter rows_writer([[maybe_unused]] bool narrow) {
#if defined(__x86_64__)
  if (!narrow && kit::wide_vectors()) return writerows_wide;
#endif
  return writerows;
}

void patchestonets(kit::RecordReader& scratch, kit::OutStream& output, bool narrow) {
  const RowsWriter rows = rows_writer(narrow);
  const int group = scratch.record();
  const std::int32_t networks = readcount(scratch, {network_count, group});
  const std::string name = readgroupname(scratch, {header_card, group});
  const std::string name_line = kit::lawgs::strandic_name_line(name);
  Patch p;
  std::array<Weight, list_capacity> along;
  for (std::int32_t k = 0; k < networks; ++k) {
    readpatch(scratch, {quadrilateral.keyword.c_str(), group, k + 1, name}, p);
    kit::lawgs::write_strandic_name_line(output, name_line);
    kit::lawgs::write_strandic_header(output, {networks, p.rows, p.points});
    kit::lawgs::PointLines lines(output, kit::lawgs::strandic_points);
    // The point parameters widened once for all rows, and the corners for
    // each run of rows, only where there is a row: as the rows' own
    // formulas, a patch of no rows widens none.
    if (p.rows > 0) {
      const std::span<const float> s = entries(p.s, p.points, 1);
      for (std::size_t i = 0; i < s.size(); ++i) along[i] = weight(s[i]);
      const std::span<const float> t = entries(p.t, p.rows, 1);
      // As many whole rows at a time as the lines hold.
      for (std::size_t j = 0; j < t.size();) {
        const kit::lawgs::PointLines::Room room = lines.lines(t.size() - j, s.size());
        rows(room.at, p, t.subspan(j, room.lines), std::span<const Weight>(along.data(), s.size()));
        j += room.lines;
      }
    }
    lines.close();
  }
}

}  // namespace

void quadtonets(kit::RecordReader& scratch, kit::OutStream& output) { patchestonets(scratch, output, false); }

void quadtonets_narrow(kit::RecordReader& scratch, kit::OutStream& output) { patchestonets(scratch, output, true); }

}  // namespace strandic
