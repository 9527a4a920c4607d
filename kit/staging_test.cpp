#include "kit/staging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kit/memory.h"

namespace {

// Staging as the rule reads, a character at a time: a record ends at a line
// feed, a carriage return with the line feed after it, or a lone carriage
// return; after 132 characters the rest of the line up to the next line
// feed goes; trailing blanks go; each record is ended with CR LF. When a
// read fault follows the input, a record whose end it hides is not staged.
std::string staged_by_rule(std::string_view input, std::int64_t& count, bool fault_follows = false) {
  std::string out;
  out.reserve(input.size() + input.size() / 8);
  std::size_t i = 0;
  count = 0;
  while (i < input.size()) {
    std::string record;
    bool ended = false;
    while (i < input.size() && record.size() < 132) {
      const char c = input[i++];
      if (c == '\n') {
        ended = true;
        break;
      }
      if (c == '\r') {
        if (i == input.size() && fault_follows) return out;
        if (i < input.size() && input[i] == '\n') ++i;
        ended = true;
        break;
      }
      record += c;
    }
    if (!ended) {
      while (i < input.size() && input[i] != '\n') ++i;
      if (i == input.size() && fault_follows) return out;
      ++i;
    }
    ++count;
    while (!record.empty() && record.back() == ' ') record.pop_back();
    out += record + "\r\n";
  }
  return out;
}

std::string count_line(std::int64_t count) {
  std::string digits = std::to_string(count);
  return std::string(5 - digits.size(), ' ') + digits + " total input records \r\n";
}

struct Staged {
  std::string scratch;
  std::string console;
};

Staged stage(std::string_view input, bool narrow) {
  kit::MemoryConsole console;
  kit::MemorySource bytes(input);
  kit::StringOut scratch;
  kit::copydata(bytes, scratch, narrow);
  return {scratch.text(), console.out.text()};
}

void expect_staged_by_rule(std::string_view input, bool narrow) {
  SCOPED_TRACE(narrow ? "16 bytes at a time" : "the widest look");
  std::int64_t count = 0;
  const std::string expected = staged_by_rule(input, count);
  const Staged staged = stage(input, narrow);
  // Where they part, rather than megabytes of both.
  if (staged.scratch != expected) {
    std::size_t parted = 0;
    while (parted < expected.size() && parted < staged.scratch.size() && expected[parted] == staged.scratch[parted])
      ++parted;
    const std::size_t from = parted > 200 ? parted - 200 : 0;
    ADD_FAILURE() << "staged differently from byte " << parted << "\nexpected: "
                  << testing::PrintToString(expected.substr(from, 240))
                  << "\nstaged:   " << testing::PrintToString(staged.scratch.substr(from, 240));
    return;
  }
  EXPECT_EQ(staged.console, count_line(count));
}

// With the look of 16 bytes at a time as well as with the widest.
void expect_staged_by_rule(std::string_view input) {
  for (const bool narrow : {false, true}) expect_staged_by_rule(input, narrow);
}

constexpr std::size_t block = kit::stream_block;

// Clean records (of 61 characters, as decks hold them) up to `at`, the shape
// there, and clean records after it.
std::string placed(std::size_t at, std::string_view shape) {
  const std::string clean = std::string(60, '1') + "2\r\n";
  std::string input;
  while (input.size() + clean.size() <= at) input += clean;
  input += std::string(at - input.size(), 'x');  // the record that reaches `at`
  input += shape;
  for (int i = 0; i < 40; ++i) input += clean;
  return input;
}

// Shapes of records placed across the boundaries of the blocks the input is
// read in: the first block's end, and the second's, which is looked at
// through a copy of the third's start. Each is staged as the rule says (the
// two looks differ only within blocks, where the random decks try both).
TEST(Copydata, RecordsAcrossTheBlocksOfTheInput) {
  const std::string shapes[] = {
      "\r\n",                  // a CR LF pair cut by the boundary
      "\r",                    // a lone carriage return
      "\rnext\r\n",
      "  \r\n",                // trailing blanks
      " \r",                   // a blank, then a lone carriage return
      "\n",                    // a lone line feed
      "\r\n\r\n\r\n",          // empty records
      "\n\n\r\r",
      std::string(140, 'L') + "\r\n",           // longer than 132 characters
      std::string(131, 'L') + "  \r\n",         // 132 characters, the last a blank
      std::string(132, 'L') + "\rlost\n",       // a carriage return beyond column 132
      std::string(3 * block, 'L') + "\r\n",     // longer than a block
      std::string(200, ' ') + "\r\n",
  };
  for (const std::string& shape : shapes) {
    for (const std::size_t boundary : {block, 2 * block}) {
      for (std::size_t before = 0; before <= 140; before += before < 4 ? 1 : 17) {
        SCOPED_TRACE(std::to_string(boundary) + " - " + std::to_string(before) + ": " + shape.substr(0, 12));
        expect_staged_by_rule(placed(boundary - before, shape), false);
      }
    }
  }
}

TEST(Copydata, TheLastRecordAndTheEndOfTheInput) {
  for (const std::string& input :
       {std::string(), std::string("last"), std::string("last  "), std::string("a\r\nlast\r"), std::string(" \r\n"),
        std::string(block - 1, 'a') + "\r", std::string(block, 'a'), std::string(block - 2, 'a') + "\r\n",
        placed(block, "end"), placed(2 * block - 1, "\r")})
    expect_staged_by_rule(input);
}

// Random decks of every kind of record, line end and length, with long
// runs of clean records between the odd ones.
TEST(Copydata, RandomDecksAreStagedByTheRule) {
  std::mt19937 random(20261222);
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n"};
  for (int deck = 0; deck < 60; ++deck) {
    std::string input;
    const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 5 * block)(random);
    const int odd_in = std::uniform_int_distribution<int>(1, 400)(random);
    while (input.size() < size) {
      const bool odd = std::uniform_int_distribution<int>(1, odd_in)(random) == 1;
      std::size_t length = std::uniform_int_distribution<std::size_t>(0, odd ? 300 : 132)(random);
      for (std::size_t i = 0; i < length; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, odd ? 9 : 30)(random);
        input += kind == 0           ? ' '
                 : kind == 1 && odd ? '\r'
                 : kind == 2 && odd ? '\n'
                                    : static_cast<char>('A' + kind % 26);
      }
      if (odd) input += std::string(std::uniform_int_distribution<std::size_t>(0, 3)(random), ' ');
      input += odd ? ends[std::uniform_int_distribution<int>(0, 6)(random)] : "\r\n";
    }
    input.resize(size);
    SCOPED_TRACE(deck);
    expect_staged_by_rule(input);
  }
}

// Bytes that end in a read fault after `good` of them, given as a file
// gives them: the bytes before the fault first, the fault at the next read.
class FaultingSource final : public kit::ByteSource {
 public:
  FaultingSource(std::string_view bytes, std::size_t good) : bytes_(bytes.substr(0, good)) {}
  std::size_t read(char* to, std::size_t size) override {
    if (bytes_.empty()) throw std::runtime_error("read fault");
    const std::size_t n = std::min(size, bytes_.size());
    bytes_.copy(to, n);
    bytes_.remove_prefix(n);
    return n;
  }

 protected:
  bool refill() override { throw std::logic_error("staging reads by blocks"); }

 private:
  std::string_view bytes_;
};

// A read fault ends the staging after the records whose ends came before
// it: a record whose end it hides is not staged, and no count is written.
TEST(Copydata, AReadFaultStagesTheRecordsBeforeIt) {
  const std::string input = placed(block, std::string(150, 'L') + "\r\n" + "a\r" + "b\r\n");
  for (const std::size_t good : {std::size_t{0}, std::size_t{1}, block - 5, block, block + 30, block + 153,
                                 block + 154, block + 155, block + 156, block + 157, 2 * block + 10}) {
    SCOPED_TRACE(good);
    std::int64_t count = 0;
    const std::string expected = staged_by_rule(std::string_view(input).substr(0, good), count, true);
    kit::MemoryConsole console;
    FaultingSource bytes(input, good);
    kit::StringOut scratch;
    EXPECT_THROW(kit::copydata(bytes, scratch), std::runtime_error);
    EXPECT_TRUE(scratch.text() == expected);
    EXPECT_EQ(console.out.text(), "");
  }
}

}  // namespace
