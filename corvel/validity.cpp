// testforvalidity: the control card is checked whole before any data card is
// read, so that the reader may take every count as valid.
#include <cstdint>
#include <string>

#include "corvel/corvelprocedures.h"
#include "kit/console.h"
#include "kit/fault.h"
#include "kit/write.h"

namespace corvel {
namespace {

// Both limits belong to the permitted range: with limits 2 and 20, the values 2 and 20 pass while
// 1 and 21 are outside.
bool outside(std::int32_t value, std::int32_t low, std::int32_t high) { return value < low || value > high; }
bool isflag(std::int32_t value) { return value == 0 || value == 1; }
bool issignedflag(std::int32_t value) { return value == -1 || value == 0 || value == 1; }

// The tests in their order; the first that fails decides the message.
const char* firstfailure(const corvelcommon& c) {
  // The flags come first because the later tests branch on them, taking any nonzero value to mean
  // that the component is present.
  if (!isflag(c.j0)) return "Invalid j0";
  if (!issignedflag(c.j1)) return "Invalid j1";
  if (!issignedflag(c.j2)) return "Invalid j2";
  if (!isflag(c.j3)) return "Invalid j3";
  if (!isflag(c.j4)) return "Invalid j4";
  if (!isflag(c.j5)) return "Invalid j5";
  if (!issignedflag(c.j6)) return "Invalid j6";

  // An absent wing must have no sections, but nwafor is left untested, since without a wing the
  // later phases do not use it.
  if (c.j1 == 0 && c.nwaf != 0) return "j1=0 and nwaf !=0 is inconsistent";
  if (c.j1 != 0 && outside(c.nwaf, 2, wing_sections)) return "Invalid NWAF";
  if (c.j1 != 0 && outside(c.nwafor, 3, wing_stations)) return "Invalid NWAFOR";

  if (c.j2 == 0 && c.nfus != 0) return "j2=0 and nfus !=0 is inconsistent";
  if (c.j2 != 0) {
    // This has to pass before the loops below, which use nfus as the bound of their index into
    // nradx and nforx.
    if (outside(c.nfus, 1, fuselage_segments)) return "Invalid NFUS";
    for (int s = 1; s <= c.nfus; ++s)
      if (outside(c.nradx(s), 3, section_meridians)) return "Invalid NRADX";
    // The count starts at 1 and the limit is raised by 1 to match, so the bound is on the plain
    // total: four segments of 25 stations give 101 here.
    std::int32_t stations = 1;
    for (int s = 1; s <= c.nfus; ++s) stations += c.nforx(s);
    if (stations > fuselage_stations + 1) return "Too many fuselage points.";
  }
  if (c.j2 == 1 && c.j6 == 1) return "j2 and j6 cannot both be 1";

  if (c.j3 == 0 && c.np != 0) return "j3=0 and np !=0 is inconsistent";
  if (c.j3 == 0 && c.npodor != 0) return "j3=0 and npodor !=0 is inconsistent";
  if (c.j3 != 0 && outside(c.np, 1, pods)) return "Invalid NP";
  if (c.j3 != 0 && outside(c.npodor, 4, pod_stations)) return "Invalid NPODOR";

  if (c.j4 == 0 && c.nf != 0) return "j4=0 and nf !=0 is inconsistent";
  if (c.j4 == 0 && c.nfinor != 0) return "j4=0 and nfinor !=0 is inconsistent";
  // The sign of nf tells the reader whether the tips have their own cards, so the range runs both
  // ways and only 0 is excluded within it.
  if (c.j4 != 0 && (c.nf == 0 || outside(c.nf, -fins, fins))) return "Invalid NF";
  if (c.j4 != 0 && outside(c.nfinor, 3, fin_stations)) return "Invalid NFINOR";

  if (c.j5 == 0 && c.ncan != 0) return "j5=0 and ncan !=0 is inconsistent";
  if (c.j5 == 0 && c.ncanor != 0) return "j5=0 and ncanor !=0 is inconsistent";
  if (c.j5 != 0 && (c.ncan == 0 || outside(c.ncan, -canards, canards))) return "Invalid NCAN";
  // The first half refuses magnitudes below 3 and the second those beyond the store. Thus -3
  // passes, 2 does not, and the sign stays free to announce separate lower-surface cards.
  if (c.j5 != 0 && (!outside(c.ncanor, -2, 2) || outside(c.ncanor, -canard_stations, canard_stations))) return "Invalid NCANOR";
  return nullptr;
}

[[noreturn]] void refuse(const char* message) {
  kit::freeform(kit::console(), message);
  kit::stop();
}

// The tests above bound only the total of fuselage stations and let nradx
// reach the meridians of a circular section; a segment's stations and the
// points of an arbitrary section must still fit the store.
constexpr auto capacity_message =
    kit::layout(kit::out::text(), kit::out::integer(2), kit::out::text(), kit::out::integer(4));

// The layout puts the segment in two columns and the count in four, so segment 1 with 31 points
// reads "segment 1 holds" and ends in "nradx =  31". The limit text brings its own leading blank.
[[noreturn]] void refusecapacity(int segment, const std::string& limit, std::int32_t count) {
  kit::write(kit::console(), capacity_message, " Fuselage segment", segment, limit, count);
  kit::stop();
}

// Relies on firstfailure having passed, which keeps nfus within the store and nradx at 3 or more.
void testcapacities(const corvelcommon& c) {
  if (c.j2 == 0) return;
  for (int s = 1; s <= c.nfus; ++s) {
    // The total tested earlier cannot reveal this, as a zero or negative count only lowers the
    // sum.
    if (c.nforx(s) < 1) refusecapacity(s, " needs at least 1 station; nforx =", c.nforx(s));
    if (c.nforx(s) > segment_stations)
      refusecapacity(s, " holds at most " + std::to_string(segment_stations) + " stations; nforx =", c.nforx(s));
    if (c.j2 == 1 && c.nradx(s) > section_points)
      refusecapacity(s, " holds at most " + std::to_string(section_points) + " points per section; nradx =",
                     c.nradx(s));
  }
}

}  // namespace

// Neither kind of refusal returns, so "Valid data." is written only after both sets of tests have
// passed. The store is left unchanged.
void testforvalidity(const corvelcommon& c) {
  if (const char* message = firstfailure(c)) refuse(message);
  testcapacities(c);
  kit::freeform(kit::console(), "Valid data.");
}

}  // namespace corvel
