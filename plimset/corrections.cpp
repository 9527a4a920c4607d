/*
 * Forces the counts of a body or wing into fixed ranges, with one console line for each count it
 * changes. The public functions pair each count with its Range and leave the work to correct, so
 * the order of their calls is the order of the messages.
 */
#include "plimset/corrections.h"

#include <cstdint>

#include "kit/console.h"
#include "kit/write.h"

namespace plimset {
namespace {

// The messages spell out the numbers, so a new limit needs new text too.
struct Range {
  std::int32_t low;
  std::int32_t below_low;  // the value a count below the range is given
  const char* too_low;
  std::int32_t high;
  const char* too_high;
};

// nb and nxbody below their range go back to their initial values.
constexpr Range nb_range{1, 2, "nb must be 1 or greater. Setting it to 2", 5, "nb must be 5 or less. Setting it to 5"};
// The upper end matches most_stations in bodytowgs.cpp, the size of its station tables.
constexpr Range nxbody_range{2, 21, "nxbody must be 2 or greater. Setting it to 21", 101,
                             "nxbody must be 101 or less. Setting it to 101"};
constexpr Range ntab_range{1, 1, "ntab must be 1 or greater. Setting it to 1", table_entries,
                           "ntab must be 51 or less. Setting it to 51"};
constexpr Range rows_range{0, 0, "rows must be 0 or greater. Setting it to 0", table_entries - 1,
                           "rows must be 50 or less. Setting it to 50"};
constexpr Range cols_range{0, 0, "cols must be 0 or greater. Setting it to 0", table_entries - 1,
                           "cols must be 50 or less. Setting it to 50"};

// Both ends are in range and pass silently. For nb, 9 becomes 5 but 0 becomes 2, not 1.
void correct(std::int32_t& count, const Range& range) {
  if (count < range.low) {
    kit::freeform(kit::console(), range.too_low);
    count = range.below_low;
  } else if (count > range.high) {
    kit::freeform(kit::console(), range.too_high);
    count = range.high;
  }
}

}  // namespace

void correctbodycounts(bodygroup& body) {
  correct(body.nb, nb_range);
  correct(body.nxbody, nxbody_range);
}

// The initial ntab of 0 is also out of range, so a tabulated body that never sets it gets the
// message and 1.
void correcttablesize(bodygroup& body) { correct(body.ntab, ntab_range); }

void correctwingcounts(winggroup& wing) {
  correct(wing.rows, rows_range);
  correct(wing.cols, cols_range);
}

}  // namespace plimset
