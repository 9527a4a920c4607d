// Any bytes through the kit's record and field reader, with every layout the
// programs use, from a file and from a text in memory; and the field writers
// on every 32-bit pattern the bytes spell.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "kit/fault.h"
#include "kit/fields.h"
#include "kit/records.h"
#include "kit/run.h"
#include "kit/stream.h"

namespace {

constexpr auto control_card = kit::layout(24 * kit::in::integer(3));
constexpr auto deck_card = kit::layout(10 * kit::in::real(7));
constexpr auto value_list = kit::layout(6 * kit::in::real(10));
constexpr auto whole_card = kit::layout(kit::in::text(80));
constexpr auto staged_record = kit::layout(kit::in::text(132));

// Aborts rather than asserts, so that the checks also hold in a build with NDEBUG.
void check(bool ok) {
  if (!ok) std::abort();
}

// Takes the five layouts in turn, starting at choice % 5, until a read meets the end; a fault
// leaves through the caller's run_captured. The arrays are as long as the largest span asked of
// them, 40 reals and 24 integers.
void read_everything(kit::RecordReader& reader, unsigned choice) {
  float reals[40];
  std::int32_t integers[24];
  std::string text;
  for (int statements = 0; statements < 10000; ++statements) {
    bool more = true;
    switch ((choice + static_cast<unsigned>(statements)) % 5) {
      case 0: more = reader.read_unless_end(control_card, "a control card", std::span(integers)); break;
      // 13 values are more than the 10 fields of the layout, as are the 40 below for its 6, so one
      // pass over the layout is not enough.
      case 1: more = reader.read_unless_end(deck_card, "a group", std::span(reals, 13)); break;
      case 2: more = reader.read_unless_end(value_list, "a list", std::span(reals, 40)); break;
      case 3:
        more = reader.read_unless_end(whole_card, "a card", text);
        if (more) {
          check(text.size() == 80);
          // Reads the card just read a second time, as a text in memory; text must stay unchanged
          // while fields is in use.
          kit::RecordReader fields(text, reader);
          fields.read(value_list, "the card's fields", reals[0], reals[1]);
        }
        break;
      case 4:
        more = reader.read_unless_end(staged_record, "a record", text);
        check(!more || text.size() == 132);
        break;
    }
    if (!more) return;
  }
}

void write_patterns(const std::uint8_t* data, std::size_t size) {
  const int widths[][2] = {{9, 4}, {10, 5}, {11, 4}, {12, 6}, {13, 4}, {15, 5}, {15, 6}};
  // At most 16 patterns, and a tail of under four bytes is left out.
  for (std::size_t i = 0; i + 4 <= size && i < 64; i += 4) {
    std::uint32_t bits;
    // Copied because data need not be aligned for a 32-bit read.
    std::memcpy(&bits, data + i, 4);
    const float x = std::bit_cast<float>(bits);
    for (auto [w, d] : widths) {
      std::string s;
      kit::put_fixed(s, x, w, d);
      // The width must hold for NaN, infinities and numbers too large for the field as well, or
      // the columns after it would shift.
      check(s.size() == static_cast<std::size_t>(w));
    }
    std::string s;
    kit::put_free_real(s, x);
    check(s.size() == 16);
    s.clear();
    kit::put_integer(s, static_cast<std::int32_t>(bits), 3, 2);
    check(s.size() == 3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is read below as the choice, so there must be one.
  if (size == 0) return 0;
  const unsigned choice = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  kit::MemorySource source(bytes);
  kit::RecordReader reader(source, "fuzz.inp");
  const kit::Ending ending = kit::run_captured([&] { read_everything(reader, choice); });
  // Reading alone has no normal stop: it finishes or faults, and a fault must say what happened.
  check(ending.end != kit::Ending::End::Stop);
  check(ending.end != kit::Ending::End::Fault || !ending.fault.what.empty());
  // bytes is one shorter than data, so at + 1 < size keeps substr within it; the last field may
  // have fewer than 12 characters.
  for (std::size_t at = 0; at + 1 < size && at < 256; at += 16) {
    std::string_view field = bytes.substr(at, 12);
    (void)kit::parse_real(field);
    (void)kit::parse_integer(field);
  }
  write_patterns(data, size);
  return 0;
}
