#include "kit/stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
namespace {

// Keeps every delivery as it came, and where its second piece lay.
class Deliveries final : public OutStream {
 public:
  Deliveries() : OutStream("deliveries") {}
  struct Delivery {
    std::string first;
    std::string second;
    const char* second_at;
  };
  std::vector<Delivery> made;

 protected:
  void deliver(std::string_view first, std::string_view second) override {
    made.push_back({std::string(first), std::string(second), second.data()});
  }
};

// The bytes delivered, in order; every delivery but the last must be of
// whole blocks.
std::string delivered_in_whole_blocks(const Deliveries& out) {
  std::string all;
  for (std::size_t i = 0; i < out.made.size(); ++i) {
    const std::size_t size = out.made[i].first.size() + out.made[i].second.size();
    if (i + 1 < out.made.size()) {
      EXPECT_EQ(size % stream_block, 0u) << i;
    }
    all += out.made[i].first + out.made[i].second;
  }
  return all;
}

TEST(OutStream, WholeBlocksOfRecordsGoStraightFromWhereTheyLieAfterWhatIsBuffered) {
  Deliveries out;
  out.pending() += "title";
  out.end_record();
  std::string records;
  while (records.size() < 3 * stream_block + 100) records += "record " + std::to_string(records.size()) + "\r\n";
  out.put_records(records);
  ASSERT_EQ(out.made.size(), 1u);
  EXPECT_EQ(out.made[0].first, "title\r\n");
  EXPECT_EQ(out.made[0].second_at, records.data());
  const std::size_t sent = out.made[0].first.size() + out.made[0].second.size();
  EXPECT_EQ(sent, records.size() / stream_block * stream_block);

  out.put_records("last\r\n");
  EXPECT_EQ(out.made.size(), 1u);  // less than a block waits
  out.flush();
  ASSERT_EQ(out.made.size(), 2u);
  std::string all;
  for (const auto& delivery : out.made) all += delivery.first + delivery.second;
  EXPECT_EQ(all, "title\r\n" + records + "last\r\n");
}

// Whatever was buffered before, even more than a block of a record not yet
// ended: the bytes go out in order, every delivery but the last of whole
// blocks.
TEST(OutStream, EveryDeliveryButTheLastIsOfWholeBlocks) {
  Deliveries out;
  out.pending().append(stream_block + 4464, 'p');
  out.put_records("tail\r\n");
  const std::string more(3 * stream_block + 5, 'm');
  out.put_records(more);
  out.put_records(more);
  out.flush();
  const std::string all = delivered_in_whole_blocks(out);
  EXPECT_EQ(all, std::string(stream_block + 4464, 'p') + "tail\r\n" + more + more);
}

// Records composed in the stream's own buffer, records written by the
// other writers, whole records put in between: all go out in the order
// written, every delivery but the last of whole blocks.
TEST(OutStream, ComposedRecordsKeepTheirPlaceAmongTheOthers) {
  Deliveries out;
  std::string expected;
  for (std::size_t k = 0; k < 300; ++k) {
    const std::string name = "name " + std::to_string(k);
    out.pending() += name;
    out.end_record();
    expected += name + "\r\n";
    for (std::size_t piece = 0; piece < k % 4; ++piece) {
      const std::size_t size = (k * 797 + piece * 31) % OutStream::composing_room + 1;
      const char c = static_cast<char>('a' + (k + piece) % 26);
      std::string(size, c).copy(out.composing_place(), size);
      out.composed(size);
      expected.append(size, c);
    }
    if (k % 7 == 3) {
      const std::string records(k * 211, 'r');
      out.put_records(records);
      expected += records;
    }
  }
  out.flush();
  const std::string all = delivered_in_whole_blocks(out);
  EXPECT_EQ(all, expected);
}

TEST(OutStream, NothingElseIsWrittenAmongComposedRecords) {
  Deliveries out;
  out.composing_place();
  out.pending() += "a record between";
  EXPECT_THROW(out.composed(1), std::logic_error);
}

}  // namespace
}  // namespace kit
