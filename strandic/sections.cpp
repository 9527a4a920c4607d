#include "strandic/sections.h"

#include <algorithm>
#include <cmath>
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

constexpr float pi = 3.14159274f;
constexpr float half_turn = 180.0f;

struct Sections {
  int per_station = 2;
  std::int32_t count = 0;                         // n
  kit::Table<float, 3 * list_capacity> stations;  // x r ... or x a b ...: a circle's one radius is both semi-axes
  kit::Table<float, list_capacity> heights;       // z of each centre
  std::int32_t angle_count = 0;                   // m
  kit::Table<float, list_capacity> angles;        // degrees
};

void readsections(kit::RecordReader& scratch, const SectionKind& kind, const NetworkPlace& place, Sections& s) {
  const int network = place.number;
  const int group = place.group_record;
  const float offset_flag = readreal(scratch, {kind.offset_flag, network, group});
  s.count = readcount(scratch, {kind.station_count, network, group});
  checklength(s.count, "stations", place);
  readlist(scratch, {kind.stations, network, group}, entries(s.stations, s.count, s.per_station));
  // A NaN flag is not zero either.
  if (offset_flag != 0.0f) {
    readlist(scratch, {kind.offsets, network, group}, entries(s.heights, s.count, 1));
  } else {
    for (int i = 1; i <= s.count; ++i) s.heights(i) = 0.0f;
  }
  s.angle_count = readcount(scratch, {kind.angle_count, network, group});
  checklength(s.angle_count, "angles", place);
  readlist(scratch, {kind.angles, network, group}, entries(s.angles, s.angle_count, 1));
}

// The sine and cosine of a meridian's angle.
struct Turn {
  float sn, cs;
};

Turn turn(float degrees) {
  const auto ang = static_cast<float>(static_cast<double>(degrees) * pi / half_turn);
  const auto sn = static_cast<float>(std::sin(static_cast<double>(ang)));
  const auto cs = static_cast<float>(std::cos(static_cast<double>(ang)));
  // Formed for a meridian of no points too, where nothing else would keep
  // them: the floating-point flags they raise are part of the run's report.
  [[maybe_unused]] const volatile float formed[] = {sn, cs};
  return {sn, cs};
}

// A meridian at station i: (x, a cos(theta), z + b sin(theta)), the angle
// from +y toward +z; every value formed in double and rounded once. Stored
// as a whole line from `at`, each point three floats and one beyond them
// that the next writes over. The stations as far as their checked count:
// the loops look up no entry beyond it.
using MeridianWriter = void (*)(float* at, const Sections& s, Turn turn);

// Two stations at a time, a last one alone in both lanes.
void writemeridian(float* at, const Sections& s, Turn turn) {
  const std::size_t per = static_cast<std::size_t>(s.per_station);
  const std::span<const float> stations = entries(s.stations, s.count, s.per_station);
  const std::span<const float> heights = entries(s.heights, s.count, 1);
  for (std::size_t i = 0; i < heights.size(); i += 2) {
    const std::size_t k = std::min(i + 1, heights.size() - 1);
    const auto of_both = [&](std::size_t value) {
      return kit::FloatPair::of(stations[per * i + value], stations[per * k + value]);
    };
    const kit::FloatPair x = of_both(0);
    const kit::DoublePair a = kit::DoublePair::of(of_both(1));
    const kit::DoublePair b = kit::DoublePair::of(of_both(per - 1));
    const kit::DoublePair z0 = kit::DoublePair::of(heights[i], heights[k]);
    const kit::FloatPair y = kit::rounded(a * turn.cs);
    const kit::FloatPair z = kit::rounded(z0 + b * turn.sn);
    if (k > i) {
      kit::store_points(at, x, y, z);
      at += 6;
    } else {
      kit::store_point(at, x, y, z);
    }
  }
}

#if defined(__x86_64__)
// Value `value` of the stations from `first` to the last, `last`, which
// repeats in the lanes the others leave.
KIT_WIDE kit::FloatQuad last_stations(std::span<const float> stations, std::size_t per, std::size_t value,
                                      std::size_t first, std::size_t last) {
  const auto of = [&](std::size_t lane) { return stations[per * std::min(first + lane, last) + value]; };
  return kit::FloatQuad::of(of(0), of(1), of(2), of(3));
}

// Four stations at a time, of `per` values each; the last ones with the
// last station repeated in the lanes they leave.
template <int per>
KIT_WIDE void writemeridian_wide(float* at, const Sections& s, Turn turn) {
  const std::span<const float> stations = entries(s.stations, s.count, per);
  const std::span<const float> heights = entries(s.heights, s.count, 1);
  const std::size_t n = heights.size();
  const kit::DoubleQuad cs = static_cast<double>(turn.cs), sn = static_cast<double>(turn.sn);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4, at += 12) {
    kit::FloatQuad x, a, b;
    if constexpr (per == 2) {
      kit::load_pairs(stations.data() + 2 * i, x, a);
      b = a;
    } else {
      kit::load_triples(stations.data() + 3 * i, x, a, b);
    }
    const kit::DoubleQuad z0 = kit::DoubleQuad::of(kit::FloatQuad::load(heights.data() + i));
    const kit::FloatQuad y = kit::rounded(kit::DoubleQuad::of(a) * cs);
    const kit::FloatQuad z = kit::rounded(z0 + kit::DoubleQuad::of(b) * sn);
    kit::store_points(at, x, y, z, 4);
  }
  if (i < n) {
    const kit::FloatQuad x = last_stations(stations, per, 0, i, n - 1);
    const kit::DoubleQuad a = kit::DoubleQuad::of(last_stations(stations, per, 1, i, n - 1));
    const kit::DoubleQuad b = kit::DoubleQuad::of(last_stations(stations, per, per - 1, i, n - 1));
    const kit::DoubleQuad z0 = kit::DoubleQuad::of(last_stations(heights, 1, 0, i, n - 1));
    kit::store_points(at, x, kit::rounded(a * cs), kit::rounded(z0 + b * sn), n - i);
  }
}
#endif

MeridianWriter meridian_writer([[maybe_unused]] int per_station, [[maybe_unused]] bool narrow) {
#if defined(__x86_64__)
  if (!narrow && kit::wide_vectors()) return per_station == 2 ? writemeridian_wide<2> : writemeridian_wide<3>;
#endif
  return writemeridian;
}

}  // namespace

SectionKind::SectionKind(const std::string& group_keyword, int per_station, const kit::OutLayout& point_layout)
    : keyword(group_keyword), values_per_station(per_station), points(&point_layout) {
  const GroupWords words{keyword};
  network_count = words.of_group("the network count");
  header_card = words.of_group("the group header card");
  offset_flag = words.of_network("the offset flag");
  station_count = words.of_network("the station count");
  stations = words.of_network("the stations");
  offsets = words.of_network("the offsets");
  angle_count = words.of_network("the angle count");
  angles = words.of_network("the angles");
}

const SectionKind circular_sections("$CIRCULAR", 2, kit::lawgs::strandic_points);
const SectionKind elliptic_sections("$ELLIPTIC", 3, kit::lawgs::strandic_elliptic_points);

void sectionstonets(kit::RecordReader& scratch, kit::OutStream& output, const SectionKind& kind, bool narrow) {
  const MeridianWriter meridian = meridian_writer(kind.values_per_station, narrow);
  const int group = scratch.record();
  const std::int32_t networks = readcount(scratch, {kind.network_count, group});
  const std::string name = readgroupname(scratch, {kind.header_card, group});
  const kit::lawgs::StrandicHeads heads(name, networks);
  Sections s;
  s.per_station = kind.values_per_station;
  for (std::int32_t k = 0; k < networks; ++k) {
    readsections(scratch, kind, {kind.keyword.c_str(), group, k + 1, name}, s);
    heads.write(output, s.angle_count, s.count);
    kit::lawgs::PointLines lines(output, *kind.points);
    const auto points = static_cast<std::size_t>(std::max(s.count, 0));
    for (int j = 1; j <= s.angle_count;) {
      const kit::lawgs::PointLines::Room room = lines.lines(static_cast<std::size_t>(s.angle_count - j + 1), points);
      for (std::size_t line = 0; line < room.lines; ++line, ++j) meridian(room.at + 3 * points * line, s, turn(s.angles(j)));
    }
    lines.close();
  }
}

void circtonets(kit::RecordReader& scratch, kit::OutStream& output) {
  sectionstonets(scratch, output, circular_sections);
}

void elltonets(kit::RecordReader& scratch, kit::OutStream& output) {
  sectionstonets(scratch, output, elliptic_sections);
}

}  // namespace strandic
