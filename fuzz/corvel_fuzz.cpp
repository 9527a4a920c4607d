// Any bytes as a wave-drag deck: staged, then the control card, the validity
// test, the reader, the transform, the listing and every writer.
#include <cstdint>
#include <memory>
#include <string>

#include "corvel/corvelcommon.h"
#include "corvel/corvelprocedures.h"
#include "corvel/profile.h"
#include "fuzz/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::QuietConsole console;
  console.out.clear();
  const std::string deck = fuzzing::staged(std::string_view(reinterpret_cast<const char*>(data), size));
  kit::MemorySource bytes(deck);
  kit::RecordReader records(bytes, "fuzz.inp");
  kit::StringOut output(corvel::output_file_name), listing(corvel::listing_file_name);
  auto store = std::make_unique<corvel::corvelcommon>();
  fuzzing::run([&] { corvel::convertdeck(records, output, listing, *store); });
  return 0;
}
