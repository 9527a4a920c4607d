/*
 * Condenses each object of a file into a summary and keeps running totals over them. survey_file()
 * feeds the objects one by one to Survey::add(), which bounds the object with its images, notes a
 * name met before and then stores the summary. The totals and the name index are shared by
 * successive calls, so the order of the objects decides which one counts as the first of its name.
 */
#include "lawgs/survey.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "lawgs/input.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

// Whether the transform only adds images: no turn, no move, no scale, each
// written as a plain zero or one (a -0 would leave its mark on zeros).
bool only_mirrors(const Transform& t) {
  // The bits are compared because == would take -0 for 0.
  for (std::size_t k = 0; k < 3; ++k)
    if (std::bit_cast<std::uint32_t>(t.rotation[k]) != 0 || std::bit_cast<std::uint32_t>(t.translation[k]) != 0 ||
        std::bit_cast<std::uint32_t>(t.scale[k]) != std::bit_cast<std::uint32_t>(1.0f))
      return false;
  return true;
}

}  // namespace

bool ObjectSummary::placed_beyond_range() const {
  for (std::size_t k = 0; k < 3; ++k)
    if (!std::isfinite(box.min[k]) || !std::isfinite(box.max[k])) return true;
  return false;
}

ReadFault beyond_range_fault(const std::string& file, const Object& object) {
  return ReadFault(file, object.header_at,
                   "the transform of object '" + printable(object.name) + "' places points beyond the range of 32-bit reals");
}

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
  std::span<const float> points = object.xyz;
  float corners[6];
  if (only_mirrors(object.transform)) {
    // A mirror maps a box onto a box: each image's box is that of the two
    // corners of the written points' box, placed.
    Box written;
    written.add(object.xyz);
    std::copy(written.min, written.min + 3, corners);
    std::copy(written.max, written.max + 3, corners + 3);
    // An object of no points gets an empty span, as the corners of an empty box are not points of
    // it.
    points = std::span<const float>(corners, written.empty ? 0 : 6);
  }
  for_each_copy(object.transform, points, buffer_, [&](const Copy& copy) { s.box.add(copy.xyz); });

  // The index stored is the place push_back fills below. A name keeps its first holder, so a third
  // object of the same name is reported against the first, not the second.
  auto [first, fresh] = first_with_name_.try_emplace(object.name, objects_.size());
  if (!fresh) {
    const ObjectSummary& other = objects_[first->second];
    s.notices.push_back({object.name_at, "the name '" + printable(object.name) + "' is also that of object " +
                                             std::to_string(other.number) + " at line " +
                                             std::to_string(other.name_at.line)});
  }
  box_.add(s.box);
  points_ += s.point_count();
  // Two points in four copies and one point in a single copy make 9 placed points.
  placed_points_ += s.point_count() * s.copies;
  if (s.point_count() > 0) filled_copies_ += s.copies;
  objects_.push_back(std::move(s));
  // The reference holds until the next add(), which may move the vector's elements.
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
