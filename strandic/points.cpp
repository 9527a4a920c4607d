// "$POI" groups: networks given point by point, row by row. Each row is
// written as soon as it is read, so the number of rows is free.
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/lawgs.h"
#include "kit/layout.h"
#include "kit/table.h"
#include "strandic/cards.h"
#include "strandic/strandicprocedures.h"

namespace strandic {
namespace {

constexpr auto whole_card = kit::layout(kit::in::text(80));
constexpr auto one_real = kit::layout(kit::in::real(10));
constexpr auto card_counts = kit::layout(6 * kit::in::real(10));

const GroupWords points_group{"$POINTS"};
const std::string network_count = points_group.of_group("the network count");
const std::string group_card = points_group.of_group("the group card");
const std::string network_card = points_group.of_network("the card");
const std::string row_read = points_group.of_network("row {}");

// The group card is read whole, then its two numbers from the text; they are
// not used, but a malformed one still ends the run.
void readgroupcard(kit::RecordReader& scratch, int group) {
  const kit::Context what(group_card, group);
  skiplabels(scratch);
  std::string card;
  scratch.read(whole_card, what, card);
  float unused = 0.0f;
  kit::RecordReader(std::string_view(card).substr(0, 10), scratch, 1).read(one_real, what, unused);
  kit::RecordReader(std::string_view(card).substr(40, 10), scratch, 41).read(one_real, what, unused);
}

struct NetworkCard {
  std::int32_t points;  // P, in each row
  std::int32_t rows;    // R
  std::string name;
};

// The network card is read whole too: a short card gives zero counts and a
// blank name, and a comma in its counts is a bad value.
NetworkCard readnetworkcard(kit::RecordReader& scratch, int group, int network) {
  const kit::Context what(network_card, network, group);
  skiplabels(scratch);
  std::string card;
  scratch.read(whole_card, what, card);
  kit::RecordReader fields(std::string_view(card).substr(0, 20), scratch, 1);
  kit::ReadStatement counts(fields, card_counts, what);
  float p = 0.0f, r = 0.0f;
  counts.take(p);
  const std::int32_t points = truncatecount(p, counts);
  counts.take(r);
  const std::int32_t rows = truncatecount(r, counts);
  counts.finish();
  return {points, rows, card.substr(70, 10)};
}

void pointnetwork(kit::RecordReader& scratch, kit::OutStream& output, std::int32_t networks, int group, int network) {
  const NetworkCard card = readnetworkcard(scratch, group, network);
  // Only a row that is read needs its storage.
  if (card.rows > 0) checklength(card.points, "points in a row", {points_group.keyword.c_str(), group, network, card.name});
  kit::lawgs::write_strandic_name(output, card.name);
  kit::lawgs::write_strandic_header(output, {networks, card.rows, card.points});

  kit::Table<float, 3 * list_capacity> row;  // x1 y1 z1 x2 y2 z2 ...
  kit::lawgs::PointLines lines(output, kit::lawgs::strandic_points);
  for (std::int32_t j = 0; j < card.rows; ++j) {
    const std::span<float> xyz = entries(row, card.points, 3);
    readlist(scratch, {row_read, j + 1, network, group}, xyz);
    lines.points(xyz);
    lines.end_line();
  }
  lines.close();
}

}  // namespace

void pointstonets(kit::RecordReader& scratch, kit::OutStream& output) {
  const int group = scratch.record();
  const std::int32_t networks = readcount(scratch, {network_count, group});
  readgroupcard(scratch, group);
  for (std::int32_t k = 0; k < networks; ++k) pointnetwork(scratch, output, networks, group, k + 1);
}

}  // namespace strandic
