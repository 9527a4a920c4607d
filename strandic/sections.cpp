#include "strandic/sections.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "kit/double_pair.h"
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

// Meridian j at station i: (x, a cos(theta), z + b sin(theta)), the angle
// from +y toward +z; every value formed in double and rounded once, two
// stations at a time, a last one alone in both lanes; stored as a whole line
// from `at`.
void writemeridian(float* at, const Sections& s, int j) {
  const auto ang = static_cast<float>(static_cast<double>(s.angles(j)) * pi / half_turn);
  const auto sn = static_cast<float>(std::sin(static_cast<double>(ang)));
  const auto cs = static_cast<float>(std::cos(static_cast<double>(ang)));
  // Formed for a meridian of no points too, where nothing else would keep
  // them: the floating-point flags they raise are part of the run's report.
  [[maybe_unused]] const volatile float formed[] = {sn, cs};
  // The stations as far as their checked count: the loop looks up no entry
  // beyond it.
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
    const kit::FloatPair y = kit::rounded(a * cs);
    const kit::FloatPair z = kit::rounded(z0 + b * sn);
    if (k > i) {
      kit::store_points(at, x, y, z);
      at += 6;
    } else {
      kit::store_point(at, x, y, z);
    }
  }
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

void sectionstonets(kit::RecordReader& scratch, kit::OutStream& output, const SectionKind& kind) {
  const int group = scratch.record();
  const std::int32_t networks = readcount(scratch, {kind.network_count, group});
  const std::string name = readgroupname(scratch, {kind.header_card, group});
  Sections s;
  s.per_station = kind.values_per_station;
  for (std::int32_t k = 0; k < networks; ++k) {
    readsections(scratch, kind, {kind.keyword.c_str(), group, k + 1, name}, s);
    kit::lawgs::write_strandic_name(output, name);
    kit::lawgs::write_strandic_header(output, {networks, s.angle_count, s.count});
    kit::lawgs::PointLines lines(output, *kind.points);
    const auto points = static_cast<std::size_t>(std::max(s.count, 0));
    for (int j = 1; j <= s.angle_count;) {
      const kit::lawgs::PointLines::Room room = lines.lines(static_cast<std::size_t>(s.angle_count - j + 1), points);
      for (std::size_t line = 0; line < room.lines; ++line, ++j) writemeridian(room.at + 3 * points * line, s, j);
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
