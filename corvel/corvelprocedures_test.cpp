// The whole conversion driven from memory: every deck ends in a refusal, a
// named fault or a conversion, never anything else; the largest deck the
// store holds converts in a few milliseconds.
#include "corvel/corvelprocedures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "corvel/profile.h"
#include "kit/run.h"
#include "tests/support/corvel_phases.h"

namespace corvel {
namespace {

using phases::CapturedConsole;
using phases::lines;
using phases::MemoryDeck;

using End = kit::Ending::End;  // Completed: converted; Stop: refused

struct Outcome {
  End end;
  std::string output, listing;
};

// Any other way out (a read outside a table, a logic error) fails the test.
Outcome convert(const std::string& deck) {
  CapturedConsole console;
  MemoryDeck cards(deck);
  kit::StringOut output(output_file_name), listing(listing_file_name);
  auto c = phases::store();
  const kit::Ending ending = kit::run_captured([&] { convertdeck(cards.reader, output, listing, *c); });
  return {ending.end, output.text(), listing.text()};
}

std::string field3(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d", value);
  return text;
}

std::string field7(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%7.3f", value);
  return text;
}

// Counts near every limit the validity test and the store know.
int anycount(std::mt19937& random) {
  static const int counts[] = {-99, -11, -10, -7, -6, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11,
                               12,  19,  20,  21, 25, 29, 30, 31, 49, 50, 51, 99, 100, 101, 999};
  return counts[std::uniform_int_distribution<std::size_t>(0, std::size(counts) - 1)(random)];
}

int between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

// A control card that passes, mostly, so that the reader and the writers are
// reached; now and then one field goes to any count.
std::string anycontrolcard(std::mt19937& random) {
  int card[24] = {};
  for (int f = 0; f < 7; ++f) card[f] = between(random, f == 0 || (f >= 3 && f <= 5) ? 0 : -1, 1);
  if (card[2] == 1 && card[6] == 1) card[6] = 0;
  if (card[1] != 0) card[7] = between(random, 2, 20), card[8] = between(random, 3, 30);
  if (card[2] != 0) {
    card[9] = between(random, 1, 4);
    for (int s = 0; s < card[9]; ++s)
      card[10 + 2 * s] = between(random, 3, card[2] == 1 ? 30 : 50), card[11 + 2 * s] = between(random, 1, 25);
  }
  if (card[3] != 0) card[18] = between(random, 1, 9), card[19] = between(random, 4, 30);
  if (card[4] != 0) card[20] = between(random, 1, 6) * (between(random, 0, 1) ? 1 : -1), card[21] = between(random, 3, 10);
  if (card[5] != 0)
    card[22] = between(random, 1, 2) * (between(random, 0, 1) ? 1 : -1),
    card[23] = between(random, 3, 10) * (between(random, 0, 1) ? 1 : -1);
  if (between(random, 0, 3) == 0) card[between(random, 0, 23)] = anycount(random);
  std::string text;
  for (int value : card) text += field3(value);
  return text;
}

std::string anydatacard(std::mt19937& random) {
  static const char* oddities[] = {"  1.2.3", "    NaN", "   -Inf", " 1.5E99", "  1,2,3", "  1e-50", "   \t1.0",
                                   "     1+", "     -0", "    abc", "\r  2.0"};
  std::string card;
  const int fields = std::uniform_int_distribution<int>(0, 10)(random);
  for (int f = 0; f < fields; ++f) {
    if (std::uniform_int_distribution<int>(0, 60)(random) == 0)
      card += oddities[std::uniform_int_distribution<std::size_t>(0, std::size(oddities) - 1)(random)];
    else
      card += field7(std::uniform_real_distribution<double>(-50.0, 150.0)(random));
  }
  return card;
}

TEST(Convertdeck, EveryDeckEndsInARefusalAFaultOrAConversion) {
  std::mt19937 random(20081202);
  int ends[3] = {0, 0, 0};
  for (int run = 0; run < 1000; ++run) {
    std::string deck = "ANY DECK\n" + anycontrolcard(random) + "\n";
    const int cards = between(random, 0, 1200);
    for (int i = 0; i < cards; ++i) deck += anydatacard(random) + "\n";
    ends[static_cast<int>(convert(deck).end)] += 1;
  }
  // The cases reach every way out, conversions included.
  EXPECT_GT(ends[static_cast<int>(End::Completed)], 50);
  EXPECT_GT(ends[static_cast<int>(End::Stop)], 50);
  EXPECT_GT(ends[static_cast<int>(End::Fault)], 50);
}

TEST(Convertdeck, AnyBytesAtAll) {
  std::mt19937 random(7);
  for (int run = 0; run < 2000; ++run) {
    std::string deck;
    const int length = std::uniform_int_distribution<int>(0, 600)(random);
    for (int i = 0; i < length; ++i) deck += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    // A control card of digits and blanks now and then, for the reader.
    if (run % 2 == 0) deck = "TITLE\n" + anycontrolcard(random) + "\n" + deck;
    convert(deck);
  }
}

// Every capacity full: 20 sections of 30 stations, 4 arbitrary segments of
// 25 stations of 30 points, 9 pods of 30 stations, 6 fins and 2 canards of
// 10 stations, each with their own extra cards.
std::string largestdeck() {
  std::string deck = "THE LARGEST DECK THE STORE HOLDS\n";
  const int control[24] = {1, 1, 1, 1, 1, 1, 0, 20, 30, 4, 30, 25, 30, 25, 30, 25, 30, 25, 9, 30, -6, 10, 2, -10};
  for (int value : control) deck += field3(value);
  deck += "\nSKIPPED\n";
  auto group = [&](int n, double first, double step) {
    for (int k = 0; k < n; ++k) {
      deck += field7(first + step * k);
      if (k % 10 == 9 || k == n - 1) deck += '\n';
    }
  };
  group(30, 0.0, 100.0 / 29);
  for (int i = 0; i < 20; ++i) group(4, 10.0 + i, 1.0 * i);  // origins
  for (int i = 0; i < 20; ++i) group(30, 0.0, 0.001);        // camber
  for (int i = 0; i < 20; ++i) group(30, 0.0, 0.1);          // half-thicknesses
  for (int s = 0; s < 4; ++s) {
    group(25, 10.0 * s, 0.4);
    for (int p = 0; p < 25; ++p) {
      group(30, 0.0, 0.05);   // y
      group(30, 1.0, -0.07);  // z
    }
  }
  for (int i = 0; i < 9; ++i) {
    group(3, 20.0, 1.0 + i);  // every pod off the plane of symmetry
    group(30, 0.0, 0.3);
    group(30, 0.0, 0.02);
  }
  // Fins (off the plane too) and canards: origins, stations, and two sets
  // of half-thicknesses.
  for (int i = 0; i < 6 + 2; ++i) {
    group(8, 40.0 + i, 1.0);
    group(10, 0.0, 11.0);
    group(10, 0.0, 0.3);
    group(10, 0.0, 0.2);
  }
  return deck;
}

TEST(Convertdeck, TheLargestDeckConvertsInAFewMilliseconds) {
  const std::string deck = largestdeck();
  convert(deck);  // warm up
  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = convert(deck);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(outcome.end, End::Completed);
  // 2 x (2 + 600) wing, 4 x (2 + 750) fuselage, 9 x (2 + 13 x 30) pods,
  // 6 x 2 x (2 + 20) fins (all off the plane), 2 x 2 x (2 + 20) canards.
  EXPECT_EQ(lines(outcome.output).size(), 1204u + 3008u + 3528u + 264u + 88u);
  RecordProperty("microseconds", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  EXPECT_LT(took, std::chrono::milliseconds(250));  // a few milliseconds, with room for a sanitizer build
}

}  // namespace
}  // namespace corvel
