// A fuzz target for the reader: any bytes end in objects or in a ReadFault,
// never in a crash, a hang or another exception. Built with libFuzzer in the
// fuzz build (fuzz/run), else with reader_fuzz_main.cpp, which runs it over
// the files it is given.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lawgs/placement.h"
#include "lawgs/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<float> buffer;
  lawgs::Box box;
  try {
    lawgs::read_all(std::string_view(reinterpret_cast<const char*>(data), size), [&](const lawgs::Object& o) {
      lawgs::for_each_copy(o, buffer, [&](const lawgs::Copy& c) { box.add(c.xyz); });
    });
  } catch (const lawgs::ReadFault&) {
  }
  return 0;
}
