/*
 * Runs ReadConfigurationData on decks built as text and checks the stored values together with the
 * number of cards taken, so that a card skipped or read in excess shows up even when the values
 * look right. Each reading test sets the control integers by hand in a fresh zeroed store, because
 * neither the control card nor the validity test is involved. It then builds its cards with group
 * and passes both to read. The last test checks radiusofarea on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "corvel/corvelprocedures.h"
#include "corvel/geometry.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::MemoryDeck;

// A group of values as its cards: ten fields of 7 columns a card.
std::string group(std::initializer_list<double> values) {
  std::string cards;
  int n = 0;
  char field[16];
  for (double v : values) {
    // Three decimals in seven columns hold -99.999 to 999.999; a wider value would push every
    // later field of its card out of its columns.
    std::snprintf(field, sizeof field, "%7.3f", v);
    cards += field;
    if (++n % 10 == 0) cards += '\n';
  }
  // Closes a card that is not full. Eleven values give two cards, ten give one with no blank card
  // after it, and an empty list gives one blank card.
  if (n == 0 || n % 10 != 0) cards += '\n';
  return cards;
}

// Reads `deck` into `c` and returns the number of cards it took.
int read(corvelcommon& c, const std::string& deck) {
  // The capture has to exist before the reader runs, or its two console lines would not be caught
  // for the check below.
  CapturedConsole console;
  MemoryDeck cards(deck);
  ReadConfigurationData(cards.reader, c);
  EXPECT_EQ(console.out.text(), " Begin subroutine ReadConfigurationData\r\n Configuration Data has been read\r\n");
  return cards.reader.record();
}

// Eleven stations are one more than a card holds, so each group of stations or half-thicknesses
// takes two cards. With j1 at -1 the camber comes from no card and is set to zero.
TEST(ReadConfigurationData, AGroupFillsTenValuesACardAndIgnoresTheRestOfItsLastCard) {
  auto c = phases::store();
  c->j0 = 1;
  c->j1 = -1;
  c->nwaf = 2;
  c->nwafor = 11;
  const std::string deck = "SKIPPED, NOT A NUMBER\n" + group({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}) +
                           // Fields after the fourth are never read, whatever they hold.
                           "     1.     2.     3.     4. x.x.x.\n" + group({5, 6, 7, 8}) +
                           group({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) + group({0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}) +
                           "NOT READ\n";
  // Skipped card, 2 for the stations, 2 origins, no camber, 2 x 2 half-thicknesses.
  EXPECT_EQ(read(*c, deck), 9);
  // Value 11 is the first field of the second card, which shows that the group carried on there.
  EXPECT_EQ(c->xaf(11), 100.0f);
  EXPECT_EQ(c->waforg(1, 4), 4.0f);
  // The second origin starts on a new card instead of continuing in the unread fields of the
  // first.
  EXPECT_EQ(c->waforg(2, 1), 5.0f);
  EXPECT_EQ(c->waford(2, 1, 11), 20.0f);
  EXPECT_EQ(c->waford(2, 2, 11), 20.0f);  // the lower surface is the upper one
  EXPECT_EQ(c->waford(2, 3, 11), 0.0f);   // x comes with the transform
  EXPECT_EQ(c->tzord(2, 11), 0.0f);
}

// The camber groups hold .1 and .2, the half-thickness groups 1 and 2. If the reader took camber
// and thickness section by section, tzord(2, 1) would be 1 and waford(1, 1, 5) would be 0.2.
TEST(ReadConfigurationData, CamberCardsOfEverySectionComeBeforeTheHalfThicknesses) {
  auto c = phases::store();
  c->j1 = 1;
  c->nwaf = 2;
  c->nwafor = 10;
  const std::string deck = group({0, 10, 20, 30, 40, 50, 60, 70, 80, 100}) + group({1, 0, 0, 2}) + group({2, 1, 0, 1}) +
                           group({.1, .1, .1, .1, .1, .1, .1, .1, .1, .1}) +
                           group({.2, .2, .2, .2, .2, .2, .2, .2, .2, .2}) + group({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}) +
                           group({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  EXPECT_EQ(read(*c, deck), 7);  // ten values: one card a group
  EXPECT_EQ(c->tzord(1, 10), 0.1f);
  EXPECT_EQ(c->tzord(2, 1), 0.2f);
  EXPECT_EQ(c->waford(1, 1, 5), 1.0f);
  EXPECT_EQ(c->waford(2, 2, 10), 2.0f);
}

// A segment takes stations, then heights if j6 is 0, then areas: two segments make 2 x 3 = 6 cards
// with heights and 2 x 2 = 4 without.
TEST(ReadConfigurationData, CircularSegmentsTakeAxisHeightsOnlyWhenJ6IsZero) {
  for (int j6 : {0, -1, 1}) {
    SCOPED_TRACE(j6);
    auto c = phases::store();
    c->j2 = -1;
    c->j6 = j6;
    c->nfus = 2;
    // The reader does not use nradx for circular segments; only given sections have a group length
    // that depends on it.
    c->nradx(1) = c->nradx(2) = 5;
    c->nforx(1) = 3;
    c->nforx(2) = 2;
    c->zfus(3, 1) = 9.0f;  // a stale value is cleared when no heights are read
    std::string deck = group({0, 1, 2});
    if (j6 == 0) deck += group({.5, .5, .5});
    // The format of group turns 3.14159 into 3.142, so the radius is checked at station 3, whose
    // area of 2 passes through unchanged.
    deck += group({0, 3.14159, 2});
    deck += group({2, 3});
    if (j6 == 0) deck += group({.25, .25});
    deck += group({1, 0});
    EXPECT_EQ(read(*c, deck), j6 == 0 ? 6 : 4);
    EXPECT_EQ(c->zfus(3, 1), j6 == 0 ? 0.5f : 0.0f);
    EXPECT_EQ(c->zfus(2, 2), j6 == 0 ? 0.25f : 0.0f);
    EXPECT_EQ(c->fusard(3, 1), 2.0f);
    EXPECT_EQ(c->fusrad(1, 1), 0.0f);
    EXPECT_EQ(c->fusrad(2, 2), 0.0f);
    EXPECT_EQ(c->fusrad(3, 1), radiusofarea(2.0f));
  }
}

// Twelve points need two cards for y and two for z at every station, and all of a station's y
// values come before its z values.
TEST(ReadConfigurationData, ArbitrarySectionsTakeAYAndAZGroupPerStation) {
  auto c = phases::store();
  c->j2 = 1;
  c->nfus = 1;
  c->nradx(1) = 12;
  c->nforx(1) = 5;
  std::string deck = group({0, 1, 2, 3, 4});
  for (int p = 1; p <= 5; ++p) {
    deck += group({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    deck += group({-0., -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11.5});
  }
  EXPECT_EQ(read(*c, deck), 21);  // 1 + 5 x (2 + 2)
  EXPECT_EQ(c->sfus(12, 5, 1, 1), 11.0f);
  EXPECT_EQ(c->sfus(12, 5, 2, 1), -11.5f);
  EXPECT_EQ(c->xfus(5, 1), 4.0f);
  EXPECT_EQ(c->fusard(1, 1), 0.0f);  // no areas for given sections
}

TEST(ReadConfigurationData, PodsTakeOriginStationsAndRadii) {
  auto c = phases::store();
  c->j3 = 1;
  c->np = 2;
  c->npodor = 4;
  const std::string deck = group({1, 2, 3}) + group({0, 1, 2, 3}) + group({0, .5, .5, 0}) + group({4, 0, -1}) +
                           group({0, 2, 4, 6}) + group({0, .25, .25, .125});
  EXPECT_EQ(read(*c, deck), 6);
  EXPECT_EQ(c->podorg(1, 3), 3.0f);
  EXPECT_EQ(c->podorg(2, 1), 4.0f);
  EXPECT_EQ(c->xpod(2, 4), 6.0f);
  EXPECT_EQ(c->podord(2, 4), 0.125f);
}

// Both signs of nf mean two fins. The sign decides whether a fin has four cards or three, and with
// three the tip takes a copy of the root's half-thicknesses.
TEST(ReadConfigurationData, FinTipsHaveTheirOwnCardsOnlyWhenNfIsNegative) {
  for (int nf : {2, -2}) {
    SCOPED_TRACE(nf);
    auto c = phases::store();
    c->j4 = 1;
    c->nf = nf;
    c->nfinor = 3;
    std::string deck;
    for (int i = 1; i <= 2; ++i) {
      deck += group({1, 0, 0, 2, 1.5, .5, 1, 1}) + group({0, 50, 100}) + group({0, 4, 0});
      if (nf < 0) deck += group({0, 3, 0});
    }
    EXPECT_EQ(read(*c, deck), nf < 0 ? 8 : 6);
    EXPECT_EQ(c->finorg(2, 1, 4), 2.0f);
    // Value 5 of the origin card lands here: (5 - 1) / 4 + 1 = 2 selects the tip and (5 - 1) % 4 +
    // 1 = 1 its x.
    EXPECT_EQ(c->finorg(2, 2, 1), 1.5f);
    EXPECT_EQ(c->finorg(2, 2, 4), 1.0f);
    EXPECT_EQ(c->xfin(2, 3), 100.0f);
    EXPECT_EQ(c->finord(2, 1, 2), 4.0f);
    EXPECT_EQ(c->finord(2, 2, 2), nf < 0 ? 3.0f : 4.0f);
  }
}

// The group length is the absolute value of ncanor, 4 in both runs. A positive value makes the
// lower surface a copy of the upper one.
TEST(ReadConfigurationData, CanardLowerSurfacesHaveTheirOwnCardsOnlyWhenNcanorIsNegative) {
  for (int ncanor : {4, -4}) {
    SCOPED_TRACE(ncanor);
    auto c = phases::store();
    c->j5 = 1;
    c->ncan = 1;
    c->ncanor = ncanor;
    std::string deck = group({1, .5, 0, 2, 1.5, 1.5, .25, 1}) + group({0, 25, 50, 100}) + group({0, 3, 2, 0});
    if (ncanor < 0) deck += group({0, 1, .5, 0});
    EXPECT_EQ(read(*c, deck), ncanor < 0 ? 4 : 3);
    // Value 7 of the card is the tip's z: (7 - 1) / 4 + 1 = 2 and (7 - 1) % 4 + 1 = 3.
    EXPECT_EQ(c->canorg(1, 2, 3), 0.25f);
    EXPECT_EQ(c->xcan(1, 4), 100.0f);
    EXPECT_EQ(c->canord(1, 2, 2), 3.0f);  // the tip is the root
    EXPECT_EQ(c->canor1(1, 1, 2), ncanor < 0 ? 1.0f : 3.0f);
    EXPECT_EQ(c->canor1(1, 2, 2), ncanor < 0 ? 1.0f : 3.0f);
  }
}

// The canard loop runs from 1 to ncan, so at -2 its body is never entered and the card count stays
// 0.
TEST(ReadConfigurationData, ANegativeNcanReadsNoCanard) {
  auto c = phases::store();
  c->j5 = 1;
  c->ncan = -2;
  c->ncanor = 4;
  EXPECT_EQ(read(*c, "NEVER READ\n"), 0);
  EXPECT_EQ(c->canorg(1, 1, 4), 0.0f);
}

// Multiples of pi by 0, 1 and 4 have whole-number radii, which can be compared exactly. NaN equals
// nothing, itself included, so the negative area needs isnan.
TEST(Radiusofarea, IsTheRootOfAreaOverPi) {
  EXPECT_EQ(radiusofarea(0.0f), 0.0f);
  EXPECT_EQ(radiusofarea(pi), 1.0f);
  EXPECT_EQ(radiusofarea(4.0f * pi), 2.0f);
  EXPECT_TRUE(std::isnan(radiusofarea(-1.0f)));
}

}  // namespace
}  // namespace corvel
