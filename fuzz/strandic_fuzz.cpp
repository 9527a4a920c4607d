// Any bytes as an A502 input: staged, then the record scan and the four
// network converters.
#include <cstdint>
#include <string>

#include "fuzz/fuzzing.h"
#include "strandic/profile.h"
#include "strandic/strandicprocedures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::QuietConsole console;
  console.out.clear();
  const std::string input = fuzzing::staged(std::string_view(reinterpret_cast<const char*>(data), size));
  kit::MemorySource bytes(input);
  kit::RecordReader scratch(bytes, "fuzz.inp");
  kit::StringOut output(strandic::output_file_name);
  fuzzing::run([&] { strandic::scanrecords(scratch, output); });
  return 0;
}
