// Fixed-capacity arrays indexed from 1, the first index varying fastest, as
// the input formats count them. Every access is checked: nothing is ever
// stored or read outside a table's capacity.
//
//   kit::Table<float, 20, 3, 30> waford;   // zero at start
//   waford(i, 1, k) = ...;
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>

namespace kit {

template <class T, int... Extents>
class Table {
  static_assert(sizeof...(Extents) >= 1 && ((Extents > 0) && ...));

 public:
  static constexpr std::size_t size = (static_cast<std::size_t>(Extents) * ...);

  template <class... Index>
  T& operator()(Index... index) {
    return data_[offset(index...)];
  }
  template <class... Index>
  const T& operator()(Index... index) const {
    return data_[offset(index...)];
  }

  // The elements from (index...) on, `count` of them in storage order: the
  // values of a group read or written in one statement.
  template <class... Index>
  std::span<T> run(int count, Index... index) {
    const std::size_t first = offset(index...);
    if (count < 0 || first + static_cast<std::size_t>(count) > size) throw std::out_of_range("table run");
    return std::span<T>(data_.data() + first, static_cast<std::size_t>(count));
  }
  template <class... Index>
  std::span<const T> run(int count, Index... index) const {
    const std::size_t first = offset(index...);
    if (count < 0 || first + static_cast<std::size_t>(count) > size) throw std::out_of_range("table run");
    return std::span<const T>(data_.data() + first, static_cast<std::size_t>(count));
  }

  void fill(const T& value) { data_.fill(value); }

 private:
  template <class... Index>
  static std::size_t offset(Index... index) {
    static_assert(sizeof...(Index) == sizeof...(Extents), "one index per dimension");
    constexpr int extents[] = {Extents...};
    const int indices[] = {static_cast<int>(index)...};
    std::size_t result = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < sizeof...(Extents); ++d) {
      if (indices[d] < 1 || indices[d] > extents[d]) throw std::out_of_range("table index");
      result += static_cast<std::size_t>(indices[d] - 1) * stride;
      stride *= static_cast<std::size_t>(extents[d]);
    }
    return result;
  }

  std::array<T, size> data_{};
};

}  // namespace kit
