// Sorting many keyed items fast: a least-significant-digit radix sort, 8 or
// 11 bits a pass (few enough buckets to stay in the cache), skipping the
// passes in which every key has the same digit.
// Stable. Measure sorts millions of points and edges with it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace lawgs {

struct Keyed {
  std::uint64_t key;
  std::uint32_t value;
};

namespace detail {

// The digits of every pass counted in one read of the items, then one
// scatter a pass whose digit varies. `digit(item, shift)` gives the key
// shifted right; `Width` bits of it are the digit.
template <int Width = 8, class Item, class Digit>
void radix_passes(std::vector<Item>& items, int from_bit, int to_bit, Digit&& digit) {
  constexpr std::size_t buckets = std::size_t{1} << Width, mask = buckets - 1;
  const int passes = (to_bit - from_bit + Width - 1) / Width;
  if (passes <= 0 || items.size() < 2) return;
  std::vector<std::size_t> count(buckets * static_cast<std::size_t>(passes), 0);
  for (const Item& k : items)
    for (int p = 0; p < passes; ++p) ++count[buckets * static_cast<std::size_t>(p) + (digit(k, from_bit + Width * p) & mask)];
  std::vector<Item> other;
  for (int p = 0; p < passes; ++p) {
    std::size_t* first = count.data() + buckets * static_cast<std::size_t>(p);
    if (std::find(first, first + buckets, items.size()) != first + buckets) continue;  // one digit throughout
    std::size_t sum = 0;
    for (std::size_t d = 0; d < buckets; ++d) sum += std::exchange(first[d], sum);
    other.resize(items.size());
    for (const Item& k : items) other[first[digit(k, from_bit + Width * p) & mask]++] = k;
    items.swap(other);
  }
}

}  // namespace detail

inline void radix_sort(std::vector<Keyed>& items) {
  detail::radix_passes(items, 0, 64, [](const Keyed& k, int shift) { return k.key >> shift; });
}

// Sorts by bits [from_bit, 64) only, keeping the order of equal keys.
inline void radix_sort(std::vector<std::uint64_t>& keys, int from_bit) {
  detail::radix_passes<11>(keys, from_bit, 64, [](std::uint64_t k, int shift) { return k >> shift; });
}

}  // namespace lawgs
