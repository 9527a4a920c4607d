#include "lawgs/survey.h"

#include "lawgs/input.h"
#include "lawgs/text.h"

namespace lawgs {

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
  for_each_copy(object, buffer_, [&](const Copy& copy) { s.box.add(copy.xyz); });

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
