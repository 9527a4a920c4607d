// Sorting many keyed items fast: a least-significant-digit radix sort, 8
// bits a pass (few enough buckets to stay in the cache), skipping the passes
// in which every key has the same digit.
// Stable. Measure sorts millions of points, edges and triangles with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lawgs {

struct Keyed {
  std::uint64_t key;
  std::uint32_t value;
};

namespace detail {

template <class Item, class Digit>
void radix_passes(std::vector<Item>& items, int from_bit, int to_bit, Digit&& digit) {
  std::vector<Item> other(items.size());
  std::vector<std::size_t> count(257);
  for (int shift = from_bit; shift < to_bit; shift += 8) {
    std::fill(count.begin(), count.end(), 0);
    for (const Item& k : items) ++count[digit(k, shift) + 1];
    bool one_digit = false;
    for (std::size_t d = 1; d <= 256; ++d)
      if (count[d] == items.size()) one_digit = true;
    if (one_digit) continue;
    for (std::size_t d = 1; d <= 256; ++d) count[d] += count[d - 1];
    for (const Item& k : items) other[count[digit(k, shift)]++] = k;
    items.swap(other);
  }
}

}  // namespace detail

inline void radix_sort(std::vector<Keyed>& items) {
  detail::radix_passes(items, 0, 64, [](const Keyed& k, int shift) { return (k.key >> shift) & 0xff; });
}

// Sorts by bits [from_bit, 64) only, keeping the order of equal keys.
inline void radix_sort(std::vector<std::uint64_t>& keys, int from_bit) {
  detail::radix_passes(keys, from_bit, 64, [](std::uint64_t k, int shift) { return (k >> shift) & 0xff; });
}

// A key that sorts as the double does (no NaN).
inline std::uint64_t order_key(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & (std::uint64_t{1} << 63)) ? ~bits : bits | (std::uint64_t{1} << 63);
}

// A 32-bit key that sorts as the double does, never above it: the double
// rounded down to 32 bits.
inline std::uint32_t order_key_below(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) > v) f = std::nextafter(f, -INFINITY);
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// The float a key of order_key_below stands for.
inline float below_value(std::uint32_t key) {
  const std::uint32_t bits = (key & 0x80000000u) ? key & 0x7fffffffu : ~key;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace lawgs
