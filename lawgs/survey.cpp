#include "lawgs/survey.h"

#include <bit>
#include <cstdint>

#include "lawgs/input.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

// Whether the transform only adds images: no turn, no move, no scale, each
// written as a plain zero or one (a -0 would leave its mark on zeros).
bool only_mirrors(const Transform& t) {
  for (std::size_t k = 0; k < 3; ++k)
    if (std::bit_cast<std::uint32_t>(t.rotation[k]) != 0 || std::bit_cast<std::uint32_t>(t.translation[k]) != 0 ||
        std::bit_cast<std::uint32_t>(t.scale[k]) != std::bit_cast<std::uint32_t>(1.0f))
      return false;
  return true;
}

// The axis a mirror negates.
int axis(Mirror m) { return m == Mirror::XZ ? 1 : m == Mirror::XY ? 2 : m == Mirror::YZ ? 0 : -1; }

// The box of copy `index` of points that only mirrors place, from the box of
// the points as written: placing a point negates the mirrored coordinates
// and leaves every zero a plain +0 (adding +0 does that to a bound).
Box image_box(const Box& written, const Transform& t, int index) {
  Box b = written;
  if (b.empty) return b;
  const int local = (index & 1) != 0 ? axis(t.local) : -1, global = (index & 2) != 0 ? axis(t.global) : -1;
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if ((k == local) != (k == global)) {
      b.min[i] = -written.max[i] + 0.0f;
      b.max[i] = -written.min[i] + 0.0f;
    } else {
      b.min[i] = written.min[i] + 0.0f;
      b.max[i] = written.max[i] + 0.0f;
    }
  }
  return b;
}

}  // namespace

const ObjectSummary& Survey::add(const Object& object) {
  ObjectSummary s;
  s.name = object.name;
  s.number = object.number;
  s.lines = object.lines;
  s.points = object.points;
  s.local = object.transform.local;
  s.global = object.transform.global;
  s.copies = copy_count(object.transform);
  s.name_at = object.name_at;
  s.notices = object.notices;
  if (only_mirrors(object.transform)) {
    // The images' boxes follow from the box of the points as written.
    Box written;
    written.add(object.xyz);
    s.box.add(written);
    for (int i = 1; i < 4; ++i)
      if (((i & 1) == 0 || object.transform.local != Mirror::None) &&
          ((i & 2) == 0 || object.transform.global != Mirror::None))
        s.box.add(image_box(written, object.transform, i));
  } else {
    for_each_copy(object, buffer_, [&](const Copy& copy) { s.box.add(copy.xyz); });
  }

  auto [first, fresh] = first_with_name_.try_emplace(object.name, objects_.size());
  if (!fresh) {
    const ObjectSummary& other = objects_[first->second];
    s.notices.push_back({object.name_at, "the name '" + printable(object.name) + "' is also that of object " +
                                             std::to_string(other.number) + " at line " +
                                             std::to_string(other.name_at.line)});
  }
  box_.add(s.box);
  points_ += s.point_count();
  placed_points_ += s.point_count() * s.copies;
  if (s.point_count() > 0) filled_copies_ += s.copies;
  objects_.push_back(std::move(s));
  return objects_.back();
}

Survey survey_file(const std::string& path) {
  Input input(path);
  Survey survey;
  Object object;
  while (input.reader().next(object)) survey.add(object);
  return survey;
}

const char* plane_name(Mirror m) {
  switch (m) {
    case Mirror::XZ: return "x-z";
    case Mirror::XY: return "x-y";
    case Mirror::YZ: return "y-z";
    default: return "none";
  }
}

}  // namespace lawgs
