// Record layouts as data: a layout is the list of typed fields of one record.
//
//   constexpr auto card = kit::layout(10 * kit::in::real(7));
//   constexpr auto row  = kit::layout(kit::out::integer(3), 5 * kit::out::fixed(9, 4));
//
// Input and output fields are distinct types, so an input layout cannot be
// handed to a writer by mistake. A misused builder (a count below one, too
// many fields, fixed(w,d) without room for its digits) does not compile in a
// constant layout and throws std::logic_error in any other.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace kit {

enum class Kind : std::uint8_t {
  Real,     // input real(w)
  Integer,  // input int(w); output int(w) and int(w,m)
  Text,     // input text(w); output text(w)
  Fixed,    // output fixed(w,d)
  TextAll,  // output text: every character of the value
  Skip,     // output skip(n)
};

struct Field {
  Kind kind = Kind::Skip;
  std::int16_t width = 0;  // columns; 0 for TextAll
  std::int16_t extra = 0;  // Fixed: digits after the point; output Integer: minimum digits
};

struct InTag {};
struct OutTag {};

template <class Tag>
struct TypedField {
  Field field;
};

template <class Tag>
struct Repeat {
  int times;
  TypedField<Tag> field;
};

template <class Tag>
constexpr Repeat<Tag> operator*(int times, TypedField<Tag> f) {
  if (times < 1) throw std::logic_error("a repeated field needs a positive count");
  return {times, f};
}

template <class Tag>
class Layout {
 public:
  static constexpr int capacity = 32;

  constexpr void add(TypedField<Tag> f) { add(Repeat<Tag>{1, f}); }
  constexpr void add(Repeat<Tag> r) {
    for (int i = 0; i < r.times; ++i) {
      if (size_ == capacity) throw std::logic_error("a layout of more fields than it holds");
      fields_[static_cast<std::size_t>(size_++)] = r.field.field;
      note(r.field.field);
    }
  }
  constexpr int size() const { return size_; }
  constexpr const Field& operator[](int i) const { return fields_[static_cast<std::size_t>(i)]; }
  // The sum of the fields' widths; whether every field is fixed(w,d), and
  // whether all of them have one width and d: kept as fields are added, so
  // that a writer of many short statements need not go over the fields.
  constexpr int total_width() const { return total_width_; }
  constexpr bool all_fixed() const { return all_fixed_; }
  constexpr bool uniform() const { return uniform_; }

 private:
  constexpr void note(const Field& f) {
    total_width_ += f.width;
    all_fixed_ &= f.kind == Kind::Fixed;
    uniform_ &= f.kind == fields_[0].kind && f.width == fields_[0].width && f.extra == fields_[0].extra;
  }
  std::array<Field, capacity> fields_{};
  int size_ = 0;
  int total_width_ = 0;
  bool all_fixed_ = true;
  bool uniform_ = true;
};

using InLayout = Layout<InTag>;
using OutLayout = Layout<OutTag>;

namespace detail {
template <class T> struct TagOf;
template <class Tag> struct TagOf<TypedField<Tag>> { using type = Tag; };
template <class Tag> struct TagOf<Repeat<Tag>> { using type = Tag; };
}  // namespace detail

template <class First, class... Rest>
constexpr auto layout(First first, Rest... rest) {
  using Tag = typename detail::TagOf<First>::type;
  Layout<Tag> result;
  result.add(first);
  (result.add(rest), ...);
  return result;
}

namespace in {
using Field = TypedField<InTag>;
constexpr Field real(int w) { return {{Kind::Real, static_cast<std::int16_t>(w), 0}}; }
constexpr Field integer(int w) { return {{Kind::Integer, static_cast<std::int16_t>(w), 0}}; }
constexpr Field text(int w) { return {{Kind::Text, static_cast<std::int16_t>(w), 0}}; }
}  // namespace in

namespace out {
using Field = TypedField<OutTag>;
constexpr Field fixed(int w, int d) {
  if (d < 0 || d >= w) throw std::logic_error("fixed(w,d) needs 0 <= d < w");
  return {{Kind::Fixed, static_cast<std::int16_t>(w), static_cast<std::int16_t>(d)}};
}
constexpr Field integer(int w, int m = 0) {
  return {{Kind::Integer, static_cast<std::int16_t>(w), static_cast<std::int16_t>(m)}};
}
constexpr Field text() { return {{Kind::TextAll, 0, 0}}; }
constexpr Field text(int w) { return {{Kind::Text, static_cast<std::int16_t>(w), 0}}; }
constexpr Field skip(int n) { return {{Kind::Skip, static_cast<std::int16_t>(n), 0}}; }
}  // namespace out

}  // namespace kit
