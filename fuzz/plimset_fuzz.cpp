// Any bytes as a wing-body input: staged, then the body conversion and, from
// the start again, the wing conversion, through the group reader.
#include <cstdint>
#include <string>

#include "fuzz/fuzzing.h"
#include "plimset/groupvariables.h"
#include "plimset/plimsetprocedures.h"
#include "plimset/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::QuietConsole console;
  console.out.clear();
  console.err.clear();  // the warnings of the group faults
  const std::string input = fuzzing::staged(std::string_view(reinterpret_cast<const char*>(data), size));
  kit::StringOut output(plimset::output_file_name);
  plimset::bodygroup body;
  plimset::winggroup wing;
  fuzzing::run([&] {
    kit::MemorySource first_pass(input);
    kit::RecordReader body_records(first_pass, "fuzz.inp");
    plimset::bodytowgs(body_records, output, body);
    kit::MemorySource second_pass(input);
    kit::RecordReader wing_records(second_pass, "fuzz.inp");
    plimset::wingstowgs(wing_records, output, wing);
  });
  return 0;
}
