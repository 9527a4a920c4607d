#include "kit/stream.h"

#include <gtest/gtest.h>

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
  std::string all;
  for (std::size_t i = 0; i < out.made.size(); ++i) {
    const std::size_t size = out.made[i].first.size() + out.made[i].second.size();
    if (i + 1 < out.made.size()) {
      EXPECT_EQ(size % stream_block, 0u) << i;
    }
    all += out.made[i].first + out.made[i].second;
  }
  EXPECT_EQ(all, std::string(stream_block + 4464, 'p') + "tail\r\n" + more + more);
}

}  // namespace
}  // namespace kit
