#include "kit/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/fault.h"

namespace kit {
namespace {

constexpr auto six_reals = layout(6 * in::real(10));
constexpr auto two_reals = layout(2 * in::real(10));
constexpr auto line = layout(in::text(132));

// A deck in memory, read as a file of records named "deck.inp".
struct Deck {
  explicit Deck(std::string text, bool narrow = false)
      : text_(std::move(text)), bytes(text_), reader(bytes, "deck.inp", narrow) {}
  std::string text_;
  MemorySource bytes;
  RecordReader reader;
};

Fault fault_of(auto&& read) {
  try {
    read();
  } catch (const Fault& fault) {
    return fault;
  }
  ADD_FAILURE() << "the read did not end the run";
  return {};
}

TEST(ReadStatement, ReusesTheLayoutOnTheNextRecord) {
  Deck deck("1 2 3\n"
            "         1         2         3         4         5         6\n"
            "        11        12        13        14        15        16\n"
            "        21        22        23        24        25        26\n"
            "        31\n");
  std::array<float, 15> values{};
  deck.reader.read(six_reals, "values", std::span(values));
  // 15 values take three records; the third supplies its first three fields.
  EXPECT_EQ(values[0], 123.0f);  // blanks inside a field are ignored
  EXPECT_EQ(values[1], 0.0f);        // and the short record gave blank fields
  EXPECT_EQ(values[6], 1.0f);
  EXPECT_EQ(values[14], 13.0f);
  float next = 0;
  deck.reader.read(six_reals, "next", next);
  EXPECT_EQ(next, 21.0f);
  EXPECT_EQ(deck.reader.record(), 4);
}

// Bytes handed over a few at a time, so that no record lies whole in the
// window: every field then goes the character-by-character way.
class TrickleSource final : public ByteSource {
 public:
  explicit TrickleSource(std::string_view bytes) : bytes_(bytes) {}

 protected:
  bool refill() override {
    if (at_ == bytes_.size()) return false;
    const std::size_t n = std::min<std::size_t>(1 + at_ % 7, bytes_.size() - at_);
    pos_ = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    end_ = pos_ + n;
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Reads lists of `count` values until the end, then says what it read,
// and where each list's last field lies, as a value rejected there says.
std::string read_all(RecordReader& reader, std::size_t count = 9, const InLayout& fields = six_reals) {
  std::string seen;
  std::vector<float> values(count);
  try {
    for (;;) {
      bool at_end = false;
      ReadStatement statement(reader, fields, "values", at_end);
      if (at_end) break;
      statement.take(std::span(values));
      for (float v : values) {
        seen += std::to_string(std::bit_cast<std::uint32_t>(v));
        seen += ' ';
      }
      try {
        statement.reject("the last value");
      } catch (const Fault& fault) {
        seen += fault.where;
      }
      statement.finish();
      seen += '@';
      seen += std::to_string(reader.record());
      seen += '\n';
    }
  } catch (const Fault& fault) {
    seen += fault.what;
    seen += fault.where;
  }
  return seen;
}

TEST(ReadStatement, FieldsReadTheSameWhereverTheWindowEnds) {
  const std::string decks[] = {
      "       1.5      -2.5       3.5         4         5         6\r\n"
      "1,2,,4\r\n"
      "  7.25e1  8\r9\r\n"
      "\r\n"
      "        10        11        12        13        14        15        16        17\n"
      "short\n",
      "         1         2         3         4         5         6\r\n"
      "         7         8         9\r\n"
      "        10        11       1x2\r\n",
      "1.5 2.5\n3\r",
  };
  for (const std::string& text : decks) {
    Deck whole(text);
    TrickleSource trickle(text);
    RecordReader trickled(trickle, "deck.inp");
    EXPECT_EQ(read_all(whole.reader), read_all(trickled)) << text;
  }
  Deck first(decks[0]);
  std::array<float, 9> values{};
  first.reader.read(six_reals, "values", std::span(values));
  EXPECT_EQ(values[2], 3.5f);
  EXPECT_EQ(values[6], 1.0f);   // a comma ends a field early
  EXPECT_EQ(values[8], 0.0f);   // two commas: an empty field between them
}

// Seeded random decks of value cards as real decks and faulty ones hold
// them: plain fields right- or left-justified, among them exponents,
// commas, blanks inside a number, bad characters and tabs, short and long
// records, records that end inside a field or right after a bare one, every
// line end; some decks as staging leaves real ones, every field left-
// justified and each record's last cut short by its line end. Read from
// memory (the plain fields taken a record after another in one pass, four
// at a time where the processor can, and sixteen bytes at a time) and a few
// bytes at a time (each field on its own), they give the same values,
// records and faults.
TEST(ReadStatement, RandomDecksReadTheSameWhereverTheWindowEnds) {
  std::mt19937_64 random(20081202);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  static const char* const odd_fields[] = {"  1.5e+02", "1,", ",", "   -", "  1 2.5", "    1.2.3", "     1.5x",
                                           "      +.5", "    -0.   ", "1234567890", "  20.000000", "   .", "1.5D3",
                                           "    1\t2", "\t", "   1234567", "  12345678", " -1234.567", " +12345.678",
                                           "        +.", "       -0.", "         -", "         .", "  1.5e-3",
                                           "  -.000001", "   1.-3", "  +-1.5"};
  static const char* const line_ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
  static constexpr auto ten_sevens = layout(10 * in::real(7));  // the data cards of a corvel deck
  for (int deck = 0; deck < 3000; ++deck) {
    const bool sevens = deck % 3 == 0;
    const bool staged = deck % 4 == 1;  // left-justified, trailing blanks dropped
    const InLayout& layout_of = sevens ? ten_sevens : six_reals;
    const int per_record = sevens ? 10 : 6;
    const std::size_t width = sevens ? 7 : 10;
    std::string text;
    const int records = pick(1, 40);
    for (int r = 0; r < records; ++r) {
      const std::size_t record_start = text.size();
      const int fields = pick(0, 9) != 0 ? per_record : pick(0, per_record + 2);
      for (int f = 0; f < fields; ++f) {
        std::string field;
        if (pick(0, 11) == 0) {
          field = odd_fields[pick(0, static_cast<int>(std::size(odd_fields)) - 1)];
        } else {
          char number[32];
          const int decimals = pick(0, 6);
          std::snprintf(number, sizeof number, "%.*f", decimals, pick(-999999, 999999) / std::pow(10.0, decimals));
          field = number;
        }
        field.resize(std::min(field.size(), width));
        if (f == fields - 1 && (staged || pick(0, 5) == 0))  // bare, as a count card's "60." is: the line end cuts it short
          text += field;
        else if (staged || pick(0, 3) == 0)
          text += field + std::string(width - field.size(), ' ');
        else
          text += std::string(width - field.size(), ' ') + field;
      }
      if (pick(0, 15) == 0 && text.size() > record_start)  // the record ends inside its last field
        text.resize(text.size() - std::min(text.size() - record_start, static_cast<std::size_t>(pick(1, 9))));
      if (pick(0, 20) == 0) text += "  trailing";
      text += line_ends[pick(0, static_cast<int>(std::size(line_ends)) - 1)];
    }
    const std::size_t count = static_cast<std::size_t>(pick(1, 20));
    Deck whole(text);
    Deck narrow(text, true);
    TrickleSource trickle(text);
    RecordReader trickled(trickle, "deck.inp");
    const std::string read = read_all(trickled, count, layout_of);
    ASSERT_EQ(read_all(whole.reader, count, layout_of), read) << text;
    ASSERT_EQ(read_all(narrow.reader, count, layout_of), read) << text;
  }
}

TEST(ReadStatement, AnExactMultipleReadsNoExtraRecordAndNoItemsSkipOne) {
  Deck deck("1,2,3,4,5,6\n7,8,9,10,11,12\nskipped\n99\n");
  std::array<float, 12> values{};
  deck.reader.read(six_reals, "values", std::span(values));
  EXPECT_EQ(values[11], 12.0f);
  deck.reader.read(six_reals, "a skipped card");
  float last = 0;
  deck.reader.read(six_reals, "last", last);
  EXPECT_EQ(last, 99.0f);
}

TEST(ReadStatement, ACommaEndsAFieldOfAFileRecordEarly) {
  Deck deck("1.5,2.5\n,7\n");
  float a = -1, b = -1;
  deck.reader.read(two_reals, "two", a, b);
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.5f);
  deck.reader.read(two_reals, "two", a, b);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 7.0f);
}

TEST(ReadStatement, ACommaInATextHeldInMemoryIsABadValue) {
  Deck deck("  card   1.5,2.5\n");
  std::string card;
  deck.reader.read(layout(in::text(80)), "the card", card);
  RecordReader fields(std::string_view(card).substr(6, 20), deck.reader, 7);
  float a = 0, b = 0;
  Fault fault = fault_of([&] { fields.read(two_reals, "two", a, b); });
  EXPECT_EQ(fault.what, "Bad value during floating point read");
  EXPECT_EQ(fault.where, "  at deck.inp, record 1, columns 7-16: \"   1.5,2.5\"");
}

TEST(ReadStatement, LineEnds) {
  // LF, CR LF, lone CRs that the field reaches, a last line without an end.
  Deck deck("lf\ncrlf\r\nABC\rDEF\nAB\rCD\nlast");
  std::string text;
  const std::string expected[] = {"lf", "crlf", "ABC", "DEF", "AB", "CD", "last"};
  for (const std::string& e : expected) {
    ASSERT_TRUE(deck.reader.read_unless_end(line, "a record", text));
    EXPECT_EQ(text, e + std::string(132 - e.size(), ' '));
  }
  EXPECT_FALSE(deck.reader.read_unless_end(line, "a record", text));
}

TEST(ReadStatement, AStatementThatStopsShortOfALoneCarriageReturnSkipsPastTheLineFeed) {
  Deck deck("AB\rCD\nEF\n");
  std::string text;
  deck.reader.read(layout(in::text(2)), "two columns", text);
  EXPECT_EQ(text, "AB");
  deck.reader.read(layout(in::text(2)), "two columns", text);
  EXPECT_EQ(text, "EF");
}

TEST(RecordReader, PeeksAtTheNextRecordWithoutReadingIt) {
  Deck deck("=kn\r\n  5\r\n");
  EXPECT_EQ(deck.reader.peek_next(), '=');
  deck.reader.read(two_reals, "a label");
  EXPECT_EQ(deck.reader.peek_next(), ' ');
  float n = 0;
  deck.reader.read(two_reals, "a count", n);
  EXPECT_EQ(n, 5.0f);
  EXPECT_EQ(deck.reader.peek_next(), ByteSource::end);
  EXPECT_EQ(deck.reader.record(), 2);
}

TEST(ReadStatement, AnEmptyInputHasNoRecord) {
  Deck deck("");
  std::string text = "unchanged";
  EXPECT_FALSE(deck.reader.read_unless_end(line, "a record", text));
  EXPECT_EQ(text, "unchanged");
  Deck lone_cr("\r");
  EXPECT_TRUE(lone_cr.reader.read_unless_end(line, "a record", text));
  EXPECT_FALSE(lone_cr.reader.read_unless_end(line, "a record", text));
}

TEST(ReadStatement, FaultsSayWhereTheyHappened) {
  struct Case {
    const char* deck;
    const char* what;
    const char* where;
  };
  const Case cases[] = {
      {"1\n2\n     1.2.3\n", "Bad value during floating point read",
       "  at deck.inp, record 3, columns 1-10: \"     1.2.3\""},
      {"1\n2\n3\n", "End of file", "  at deck.inp: the input ends after record 3, while reading the radii of pod 2"},
      {"", "End of file", "  at deck.inp: the input holds no record, while reading the radii of pod 2"},
      {"1\n2\n  7,x\n", "Bad value during floating point read", "  at deck.inp, record 3, columns 5-5: \"x\""},
      // A plain field taken whole leaves the columns of the next one right.
      {"1\n2\n     -1.25  1.5x\n", "Bad value during floating point read",
       "  at deck.inp, record 3, columns 11-16: \"  1.5x\""},
  };
  for (const Case& c : cases) {
    Deck deck(c.deck);
    Fault fault = fault_of([&] {
      std::array<float, 4> values{};
      for (int i = 0; i < 3; ++i) deck.reader.read(two_reals, Context("the radii of pod {}", 2), std::span(values));
      deck.reader.read(two_reals, Context("the radii of pod {}", 2), values[0]);
    });
    EXPECT_EQ(fault.what, c.what) << c.deck;
    EXPECT_EQ(fault.where, c.where) << c.deck;
  }
}

// A context keeps its pattern by reference: a literal or a lasting string
// serve, a temporary string or a bare pointer (into one, perhaps) do not.
static_assert(std::is_constructible_v<Context, const char (&)[4]>);
static_assert(std::is_constructible_v<Context, const std::string&, int>);
static_assert(!std::is_constructible_v<Context, std::string, int>);
static_assert(!std::is_constructible_v<Context, const char*, int>);

TEST(Context, APatternBuiltOnceTakesTheNumbersInOrder) {
  const std::string pattern = std::string("row {} of network {}") + " of the $POINTS group at record {}";
  EXPECT_EQ(Context(pattern, 4, 2, 17).render(), "row 4 of network 2 of the $POINTS group at record 17");
  EXPECT_EQ(Context("a card").render(), "a card");
}

TEST(ReadStatement, IntegerFaults) {
  constexpr auto control = layout(3 * in::integer(3));
  struct Case {
    const char* card;
    const char* what;
    const char* where;
  };
  const Case cases[] = {
      {"  1  2 1.", "Bad value during integer read", "  at deck.inp, record 1, columns 7-9: \" 1.\""},
      {"  1  +  3", "Bad value during integer read", "  at deck.inp, record 1, columns 4-6: \"  +\""},
  };
  for (const Case& c : cases) {
    Deck deck(c.card);
    std::int32_t a, b, d;
    Fault fault = fault_of([&] { deck.reader.read(control, "the control card", a, b, d); });
    EXPECT_EQ(fault.what, c.what);
    EXPECT_EQ(fault.where, c.where);
  }
  Deck wide("99999999999\n");
  std::int32_t v = 0;
  Fault fault = fault_of([&] { wide.reader.read(layout(in::integer(12)), "a count", v); });
  EXPECT_EQ(fault.what, "Value overflowed during integer read");
  EXPECT_EQ(fault.where, "  at deck.inp, record 1, columns 1-11: \"99999999999\"");
}

TEST(ReadStatement, AValueThatCannotServeIsRejectedAtItsField) {
  Deck deck("       2.5  1e30\n");
  float a = 0, b = 0;
  const Context count_card("a count card");
  ReadStatement statement(deck.reader, two_reals, count_card);
  statement.take(a);
  statement.take(b);
  EXPECT_EQ(b, 1e30f);
  Fault fault = fault_of([&] { statement.reject(bad_real_name); });
  EXPECT_EQ(fault.what, "Bad value during floating point read");
  EXPECT_EQ(fault.where, "  at deck.inp, record 1, columns 11-16: \"  1e30\"");

  // In a card held in memory the columns are the card's.
  std::string card = "   7       NaN";
  RecordReader fields(std::string_view(card).substr(10), deck.reader, 11);
  const Context the_card("the card");
  ReadStatement in_memory(fields, two_reals, the_card);
  in_memory.take(a);
  fault = fault_of([&] { in_memory.reject(bad_real_name); });
  EXPECT_EQ(fault.where, "  at deck.inp, record 1, columns 11-14: \" NaN\"");
}

TEST(ReadStatement, TheKeyboardHasNoAnswerAtItsEnd) {
  MemorySource bytes("");
  RecordReader keys = RecordReader::keyboard(bytes);
  std::string answer;
  Fault fault = fault_of([&] { keys.read(line, "the answer", answer); });
  EXPECT_EQ(fault.what, "End of file");
  EXPECT_EQ(fault.where, "  at standard input: no answer to the prompt");
}

TEST(ReadStatement, AnItemAgainstAFieldOfAnotherTypeIsAProgrammingError) {
  Deck deck("1\n");
  std::int32_t n = 0;
  EXPECT_THROW(deck.reader.read(two_reals, "x", n), std::logic_error);
}

// A reader that scans a block at a time takes the bytes whole, across the
// blocks a file is read in.
TEST(ByteSource, MovesBlocksOfBytesAcrossTheFilesBlocks) {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += std::to_string(i * 7919) + ' ';
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
  std::rewind(file);
  FileSource bytes(file, "scratch");
  EXPECT_EQ(bytes.get(), '0');
  std::string got(1, '0');
  char block[5000];
  for (std::size_t n; (n = bytes.read(block, sizeof block)) > 0;) got.append(block, n);
  EXPECT_EQ(got, text);
  EXPECT_EQ(bytes.peek(), ByteSource::end);
  std::fclose(file);
}

}  // namespace
}  // namespace kit
