// Placing an object in the configuration. Each point is turned about x, then
// y, then z (right-handed: a positive angle turns y towards z about x, z
// towards x about y, x towards y about z), then translated, then scaled:
// p' = S (R p + T), as the LaWGS format description places it. A symmetry flag
// adds the image mirrored in its plane (1: x-z, y to -y; 2: x-y, z to -z;
// 3: y-z, x to -x): the local image is mirrored before the object is placed,
// the global images of the object and of its local image after.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "lawgs/object.h"

namespace lawgs {

// One placed copy: the object itself or one of its images.
struct Copy {
  int index = 0;          // 0 for the object itself
  bool mirrored = false;  // an odd number of mirrors: the grid's turning sense reversed
  std::string_view label;  // "" for the object, else what image it is
  std::span<const float> xyz;
};

// How many copies the flags give: 1, 2 or 4.
int copy_count(const Transform& t);

// Places the points `xyz` (x, y, z each) into `out`, as copy `index`.
void place(const Transform& t, int index, std::span<const float> xyz, std::vector<float>& out);

// Calls `each(const Copy&)` for every copy of the points `xyz` under `t` in
// turn; `buffer` holds the placed points of one copy at a time.
template <class Each>
void for_each_copy(const Transform& t, std::span<const float> xyz, std::vector<float>& buffer, Each&& each) {
  static constexpr std::string_view labels[] = {"", "local image", "global image", "global image of the local image"};
  for (int i = 0; i < 4; ++i) {
    const bool local = (i & 1) != 0, global = (i & 2) != 0;
    if ((local && t.local == Mirror::None) || (global && t.global == Mirror::None)) continue;
    if (i == 0 && !t.moves()) {
      each(Copy{0, false, labels[0], xyz});  // in place as written
      continue;
    }
    place(t, i, xyz, buffer);
    each(Copy{i, local != global, labels[i], buffer});
  }
}
template <class Each>
void for_each_copy(const Object& object, std::vector<float>& buffer, Each&& each) {
  for_each_copy(object.transform, object.xyz, buffer, each);
}

// A box around points, empty until a point is added.
struct Box {
  float min[3] = {0.0f, 0.0f, 0.0f};
  float max[3] = {0.0f, 0.0f, 0.0f};
  bool empty = true;

  void add(std::span<const float> xyz);
  void add(const Box& other);
};

}  // namespace lawgs
