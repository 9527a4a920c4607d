// Any bytes through lawgs's reader: they end in objects or in a ReadFault,
// never in a crash, a hang or another exception.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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
