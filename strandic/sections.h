// Networks of sections along an axis ("$CIR" and "$ELL" groups): stations,
// optional heights of the section centres, and meridian angles; the points
// are where each meridian meets each section, a meridian a contour line.
#pragma once

#include <string>

#include "kit/layout.h"
#include "kit/records.h"
#include "kit/stream.h"

namespace strandic {

struct SectionKind {
  SectionKind(const std::string& keyword, int values_per_station, const kit::OutLayout& points);

  std::string keyword;     // as the reports spell it
  int values_per_station;  // x r (a circle), or x a b (an ellipse)
  const kit::OutLayout* points;
  // What each read is for, in the reports: patterns for a kit::Context.
  std::string network_count, header_card;                                          // {} the group's record
  std::string offset_flag, station_count, stations, offsets, angle_count, angles;  // {} network, group
};

extern const SectionKind circular_sections;
extern const SectionKind elliptic_sections;

// The points of a meridian are formed four stations at a time where the
// processor has the wider vector unit; `narrow` forms them two at a time on
// any processor, for the tests.
void sectionstonets(kit::RecordReader& scratch, kit::OutStream& output, const SectionKind& kind, bool narrow = false);

}  // namespace strandic
