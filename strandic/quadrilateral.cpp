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

struct Patch {
  // P1 P2 P3 P4, x y z each, as the deck lists them, and a float beyond
  // them that a load of a corner's three floats and one more reads.
  std::array<float, 3 * 4 + 1> corners{};
  std::int32_t points = 0;             // ns, in each row
  kit::Table<float, list_capacity> s;  // along a row
  std::int32_t rows = 0;               // nt
  kit::Table<float, list_capacity> t;  // across the rows
  const float* corner(int c) const { return corners.data() + 3 * (c - 1); }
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
  readlist(scratch, {corners_read, network, group}, std::span(p.corners.data(), 3 * 4));
  p.points = readcount(scratch, {point_count, network, group});
  checklength(p.points, "point parameters", place);
  readlist(scratch, {point_parameters, network, group}, entries(p.s, p.points, 1));
  p.rows = readcount(scratch, {row_count, network, group});
  checklength(p.rows, "row parameters", place);
  readlist(scratch, {row_parameters, network, group}, entries(p.t, p.rows, 1));
}

// A parameter w of a blend w * a + (1 - w) * b: w and 1 - w in double, each
// in every lane of the vectors that form the blend, so that a point's blend
// takes them as they lie in memory.
template <class Lanes>
struct Weight {
  Lanes w, rest;
};

// The rows of a patch from `at`, the parameters across them in `t`: row j
// runs from B = t P2 + (1-t) P3 (s = 0) to A = t P1 + (1-t) P4 (s = 1), each
// end a float before the points between, `along` holding the weights of the
// points' parameters. Every value is formed in double and rounded once;
// each point is stored as three floats and one beyond them that the next
// writes over.
template <class Lanes>
using RowsWriter = void (*)(float* at, const Patch& p, std::span<const float> t, std::span<const Weight<Lanes>> along);

// Every row of a patch, as many whole rows at a time as the lines hold.
template <class Lanes>
[[gnu::always_inline]] inline void writerows_in_rooms(kit::lawgs::PointLines& lines, const Patch& p,
                                                      std::span<const Weight<Lanes>> along, RowsWriter<Lanes> rows) {
  const std::span<const float> t = entries(p.t, p.rows, 1);
  for (std::size_t j = 0; j < t.size();) {
    const kit::lawgs::PointLines::Room room = lines.lines(t.size() - j, along.size());
    rows(room.at, p, t.subspan(j, room.lines), along);
    j += room.lines;
  }
}

// A patch's rows into its lines. The point parameters' weights are formed
// once for all rows, and the corners widened for each run of rows, only
// where there is a row: as the rows' own formulas, a patch of no rows
// widens none.
using PatchWriter = void (*)(kit::lawgs::PointLines& lines, const Patch& p);

// x and y side by side, z in both lanes.
struct PointInDouble {
  kit::DoublePair xy, zz;
  static PointInDouble of(const float* xyz) {
    return {kit::DoublePair::of(xyz[0], xyz[1]), kit::DoublePair::of(xyz[2], xyz[2])};
  }
};

using PairWeight = Weight<kit::DoublePair>;

PairWeight pair_weight(float w) {
  const kit::DoublePair wd = static_cast<double>(w);
  return {wd, 1.0 - wd};
}

PointInDouble blend(const PairWeight& w, const PointInDouble& a, const PointInDouble& b) {
  return {w.w * a.xy + w.rest * b.xy, w.w * a.zz + w.rest * b.zz};
}

// Rounded once to floats, then widened again.
PointInDouble rounded(const PointInDouble& p) {
  return {kit::DoublePair::of(kit::rounded(p.xy)), kit::DoublePair::of(kit::rounded(p.zz))};
}

// The ends of a row, formed for a row of no points too.
void keep(const PointInDouble& a, const PointInDouble& b) {
  kit::keep(a.xy);
  kit::keep(a.zz);
  kit::keep(b.xy);
  kit::keep(b.zz);
}

void store_point(float* at, const PointInDouble& p) { kit::store_point(at, kit::rounded(p.xy), kit::rounded(p.zz)); }

void writerows(float* at, const Patch& p, std::span<const float> t, std::span<const PairWeight> along) {
  const PointInDouble c1 = PointInDouble::of(p.corner(1)), c2 = PointInDouble::of(p.corner(2));
  const PointInDouble c3 = PointInDouble::of(p.corner(3)), c4 = PointInDouble::of(p.corner(4));
  for (const float tj : t) {
    const PairWeight across = pair_weight(tj);
    const PointInDouble a = rounded(blend(across, c1, c4));
    const PointInDouble b = rounded(blend(across, c2, c3));
    keep(a, b);
    for (const PairWeight& s : along) {
      store_point(at, blend(s, a, b));
      at += 3;
    }
  }
}

void writepatch(kit::lawgs::PointLines& lines, const Patch& p) {
  if (p.rows <= 0) return;
  const std::span<const float> s = entries(p.s, p.points, 1);
  std::array<PairWeight, list_capacity> along;
  for (std::size_t i = 0; i < s.size(); ++i) along[i] = pair_weight(s[i]);
  writerows_in_rooms<kit::DoublePair>(lines, p, std::span(along.data(), s.size()), writerows);
}

#if defined(__x86_64__)
using QuadWeight = Weight<kit::DoubleQuad>;

KIT_WIDE QuadWeight quad_weight(float w) {
  const kit::DoubleQuad wd = kit::DoubleQuad::of(kit::FloatQuad::all(w));
  return {wd, 1.0 - wd};
}

// A corner's x y z, z repeated in the fourth lane.
KIT_WIDE kit::DoubleQuad widened(const float* xyz) { return kit::DoubleQuad::of(kit::FloatQuad::point(xyz)); }

KIT_WIDE kit::DoubleQuad blend(const QuadWeight& w, kit::DoubleQuad a, kit::DoubleQuad b) { return w.w * a + w.rest * b; }

// The points of a row, their weights in `along`, by their shape: none, pairs
// only (one pair at least), or pairs and one alone at the end.
enum class RowPoints { none, pairs, pairs_and_one };

// The point of the weights `s` from `at`, and the next point's place.
KIT_WIDE [[gnu::always_inline]] inline float* store_point(float* at, const QuadWeight& s, kit::DoubleQuad a,
                                                          kit::DoubleQuad b) {
  kit::store_point(at, kit::rounded(blend(s, a, b)));
  return at + 3;
}

// The points of the weights s[0] and s[1] from `at`, and the next pair's
// place and weights.
KIT_WIDE [[gnu::always_inline]] inline void store_pair(float*& at, const QuadWeight*& s, kit::DoubleQuad a,
                                                       kit::DoubleQuad b) {
  at = store_point(store_point(at, s[0], a, b), s[1], a, b);
  s += 2;
}

// The same rows, a point's coordinates in the four lanes of one vector, two
// points at a time.
template <RowPoints points>
KIT_WIDE void writerows_wide(float* at, const Patch& p, std::span<const float> t, std::span<const QuadWeight> along) {
  const kit::DoubleQuad c1 = widened(p.corner(1)), c2 = widened(p.corner(2));
  const kit::DoubleQuad c3 = widened(p.corner(3)), c4 = widened(p.corner(4));
  const QuadWeight* const pairs_end = along.data() + along.size() / 2 * 2;
  for (const float tj : t) {
    const QuadWeight across = quad_weight(tj);
    const kit::DoubleQuad a = kit::DoubleQuad::of(kit::rounded(blend(across, c1, c4)));
    const kit::DoubleQuad b = kit::DoubleQuad::of(kit::rounded(blend(across, c2, c3)));
    kit::keep(a);
    kit::keep(b);
    const QuadWeight* s = along.data();
    if constexpr (points == RowPoints::pairs) {
      do store_pair(at, s, a, b);
      while (s != pairs_end);
    } else if constexpr (points == RowPoints::pairs_and_one) {
      while (s != pairs_end) store_pair(at, s, a, b);
      at = store_point(at, s[0], a, b);
    }
  }
}

KIT_WIDE void writepatch_wide(kit::lawgs::PointLines& lines, const Patch& p) {
  if (p.rows <= 0) return;
  const std::span<const float> s = entries(p.s, p.points, 1);
  std::array<QuadWeight, list_capacity> along;
  for (std::size_t i = 0; i < s.size(); ++i) along[i] = quad_weight(s[i]);
  const std::span<const QuadWeight> weights(along.data(), s.size());
  if (s.empty()) {
    writerows_in_rooms<kit::DoubleQuad>(lines, p, weights, writerows_wide<RowPoints::none>);
  } else if (s.size() % 2 == 0) {
    writerows_in_rooms<kit::DoubleQuad>(lines, p, weights, writerows_wide<RowPoints::pairs>);
  } else {
    writerows_in_rooms<kit::DoubleQuad>(lines, p, weights, writerows_wide<RowPoints::pairs_and_one>);
  }
}
#endif

PatchWriter patch_writer([[maybe_unused]] bool narrow) {
#if defined(__x86_64__)
  if (!narrow && kit::wide_vectors()) return writepatch_wide;
#endif
  return writepatch;
}

void patchestonets(kit::RecordReader& scratch, kit::OutStream& output, bool narrow) {
  const PatchWriter rows = patch_writer(narrow);
  const int group = scratch.record();
  const std::int32_t networks = readcount(scratch, {network_count, group});
  const std::string name = readgroupname(scratch, {header_card, group});
  const kit::lawgs::StrandicHeads heads(name, networks);
  Patch p;
  for (std::int32_t k = 0; k < networks; ++k) {
    readpatch(scratch, {quadrilateral.keyword.c_str(), group, k + 1, name}, p);
    heads.write(output, p.rows, p.points);
    kit::lawgs::PointLines lines(output, kit::lawgs::strandic_points);
    rows(lines, p);
    lines.close();
  }
}

}  // namespace

void quadtonets(kit::RecordReader& scratch, kit::OutStream& output) { patchestonets(scratch, output, false); }

void quadtonets_narrow(kit::RecordReader& scratch, kit::OutStream& output) { patchestonets(scratch, output, true); }

}  // namespace strandic
