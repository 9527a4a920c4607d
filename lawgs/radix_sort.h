// Sorting many keyed items fast: a least-significant-digit radix sort of
// 64-bit keys, 16 bits a pass, skipping the passes in which every key has the
// same digit. Stable. Measure sorts millions of edges and triangles with it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lawgs {

struct Keyed {
  std::uint64_t key;
  std::uint32_t value;
};

inline void radix_sort(std::vector<Keyed>& items) {
  std::vector<Keyed> other(items.size());
  for (int shift = 0; shift < 64; shift += 16) {
    std::vector<std::size_t> count(65537, 0);
    for (const Keyed& k : items) ++count[((k.key >> shift) & 0xffff) + 1];
    bool one_digit = false;
    for (std::size_t d = 1; d <= 65536; ++d)
      if (count[d] == items.size()) one_digit = true;
    if (one_digit) continue;
    for (std::size_t d = 1; d <= 65536; ++d) count[d] += count[d - 1];
    for (const Keyed& k : items) other[count[(k.key >> shift) & 0xffff]++] = k;
    items.swap(other);
  }
}

// A key that sorts as the double does (no NaN).
inline std::uint64_t order_key(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & (std::uint64_t{1} << 63)) ? ~bits : bits | (std::uint64_t{1} << 63);
}

}  // namespace lawgs
