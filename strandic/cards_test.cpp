/*
 * Small decks held in memory are run through the card readers, and the tests check the values
 * read, the record reached and the exact text of a fault or console line. Each test hands
 * run_in_memory a lambda that receives the reader. Values leave the lambda through variables
 * captured by reference, while the way the run ended comes back in the Conversion.
 */
#include "strandic/cards.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/strandic_deck.h"

namespace strandic {
namespace {

TEST(Cards, LabelsAreSkippedInFrontOfACardOnly) {
  std::array<float, 8> list{};
  // The two labels and the count take records 1 to 3, the list's label record 4, its six values
  // record 5 and the seventh value record 6, which is why record() must give 6 at the end.
  Conversion c = run_in_memory("=kn\n=kt\n2.\n=list\n1.        2.        3.        4.        5.        6.\n7.\n",
                               [&](kit::RecordReader& scratch, kit::OutStream&) {
                                 EXPECT_EQ(readcount(scratch, "a count"), 2);
                                 readlist(scratch, "a list", std::span(list).first(7));
                                 EXPECT_EQ(scratch.record(), 6);
                               });
  EXPECT_EQ(c.end, Conversion::End::Completed);
  EXPECT_EQ(list[6], 7.0f);

  // Within a list that continues, a label is data, and a bad value.
  c = run_in_memory("1.        2.        3.        4.        5.        6.\n=kt\n",
                    [&](kit::RecordReader& scratch, kit::OutStream&) { readlist(scratch, "a list", std::span(list)); });
  EXPECT_EQ(c.end, Conversion::End::Fault);
  // The columns stop at 3, the length of the record, although a numeric field is ten columns wide.
  EXPECT_EQ(c.fault.where, "  at deck.inp, record 2, columns 1-3: \"=kt\"");

  // Labels up to the end leave the card to be read after them.
  c = run_in_memory("=kn\n=kt", [&](kit::RecordReader& scratch, kit::OutStream&) { readcount(scratch, "a count"); });
  EXPECT_EQ(c.end, Conversion::End::Fault);
  // The last label has no line end but still counts as record 2. With no card read there is no
  // field to show, so the place names neither columns nor text.
  EXPECT_EQ(c.fault.where, "  at deck.inp: the input ends after record 2, while reading a count");
}

TEST(Cards, CountsAreTruncatedTowardZeroWithinTheIntegerRange) {
  struct Case {
    const char* card;
    std::int32_t count;
  };
  // An empty card reads as zero, a comma ends the field, and text from column 11 on is ignored.
  // Floats of this size lie 128 apart, so -2147483000 is read as -2147483008, the nearest multiple
  // of 128.
  const Case fitting[] = {
      {"4.99", 4},
      {"-0.5", 0},
      {"-2.5", -2},
      {"", 0},
      {"12", 12},
      {"1.5,9", 1},
      {"2147483520", 2147483520},
      {"-2147483e3", -2147483008},
      {"7.        not read", 7},
  };
  for (const Case& c : fitting) {
    // No case expects -99, so a count that was never assigned fails the comparison below.
    std::int32_t count = -99;
    Conversion r = run_in_memory(std::string(c.card) + "\n",
                                 [&](kit::RecordReader& s, kit::OutStream&) { count = readcount(s, "a count"); });
    EXPECT_EQ(r.end, Conversion::End::Completed) << c.card;
    EXPECT_EQ(count, c.count) << c.card;
  }
  // The first card is 2^31, one past the largest integer. Values out of range and those that are
  // not finite give the same fault text as a malformed field. No card is longer than ten
  // characters, so the reported columns end at the card's own length.
  for (const char* card : {"2147483648", "-3e9", "1e30", "-Inf", "nan(1)", "Infinity"}) {
    Conversion r = run_in_memory(std::string(card) + "\n",
                                 [&](kit::RecordReader& s, kit::OutStream&) { readcount(s, "a count"); });
    EXPECT_EQ(r.end, Conversion::End::Fault) << card;
    EXPECT_EQ(r.fault.what, "Bad value during floating point read") << card;
    EXPECT_EQ(r.fault.where,
              "  at deck.inp, record 1, columns 1-" + std::to_string(std::string(card).size()) + ": \"" + card + "\"");
  }
}

TEST(Cards, TheIntegerRangeEndsAtTheFloatsNearestItsEnds) {
  Conversion r = run_in_memory("1.\n", [&](kit::RecordReader& s, kit::OutStream&) {
    static constexpr auto one_real = kit::layout(kit::in::real(10));
    const kit::Context what("a count");
    kit::ReadStatement card(s, one_real, what);
    float unused = 0.0f;
    // truncatecount reports the field last taken by the statement, so one must be taken first. The
    // fault below therefore shows "1.", although the refused value never stood on the card.
    card.take(unused);
    // Written as a difference because 2147483648 does not fit an int, so its negation would have a
    // wider type.
    EXPECT_EQ(truncatecount(-2147483648.0f, card), -2147483647 - 1);
    EXPECT_EQ(truncatecount(2147483520.0f, card), 2147483520);  // the float below 2^31
    EXPECT_EQ(truncatecount(-0.0f, card), 0);
    // Beyond 2^31 floats lie 256 apart, which makes this the nearest one out of range. It comes
    // last because the fault ends the run.
    truncatecount(-2147483904.0f, card);  // the float below -2^31
  });
  EXPECT_EQ(r.end, Conversion::End::Fault);
  EXPECT_EQ(r.fault.where, "  at deck.inp, record 1, columns 1-2: \"1.\"");
}

TEST(Cards, TheGroupNameStandsInColumns51To60) {
  struct Case {
    const char* card;
    const char* name;
  };
  // Five numeric fields of ten columns fill columns 1 to 50. The name is always ten characters
  // long: longer text is cut, and a short card is filled up with blanks.
  const Case cases[] = {
      {"1.        2.        3.        4.        5.        fuselage  and more", "fuselage  "},
      {"                                                  nose", "nose      "},
      {"9.", "          "},
      // A comma ends a numeric field of a file record early, so the name
      // moves with it.
      {"1.,2.,3.,4.,5.,pod", "pod       "},
  };
  for (const Case& c : cases) {
    std::string name;
    Conversion r = run_in_memory(std::string("=kt\n") + c.card + "\n",
                                 [&](kit::RecordReader& s, kit::OutStream&) { name = readgroupname(s, "the card"); });
    EXPECT_EQ(r.end, Conversion::End::Completed) << c.card;
    EXPECT_EQ(name, c.name);
  }
  Conversion r = run_in_memory("1.        2.        3.        4.        x5.       name\n",
                               [&](kit::RecordReader& s, kit::OutStream&) { readgroupname(s, "the card"); });
  EXPECT_EQ(r.end, Conversion::End::Fault);
  // The five numbers in front of the name are still converted although only the name is returned,
  // so a malformed one ends the run.
  EXPECT_EQ(r.fault.where, "  at deck.inp, record 1, columns 41-50: \"x5.       \"");
}

TEST(Cards, AListBeyondItsStorageIsRefusedInOrder) {
  const NetworkPlace place{"$CIRCULAR", 12, 3, "body      "};
  Conversion r = run_in_memory("", [&](kit::RecordReader&, kit::OutStream&) { checklength(300, "stations", place); });
  EXPECT_EQ(r.end, Conversion::End::Completed);
  // The limit of 300 is inclusive. One more ends in a Stop with a console line, not in a Fault
  // with a deck position.
  r = run_in_memory("", [&](kit::RecordReader&, kit::OutStream&) { checklength(301, "stations", place); });
  EXPECT_EQ(r.end, Conversion::End::Stop);
  EXPECT_EQ(r.console,
            " Network 3 of the $CIRCULAR group at record 12 ('body      ') has 301 stations; at most 300 can be "
            "converted.\r\n");
}

}  // namespace
}  // namespace strandic
