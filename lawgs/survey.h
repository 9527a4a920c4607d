// What a first pass over a file learns about each object: its counts, where
// it and its images lie, and what a reader downstream may trip over (the
// notices of the reader, and names that two objects share).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lawgs/object.h"
#include "lawgs/placement.h"

namespace lawgs {

struct ObjectSummary {
  std::string name;
  std::int32_t number = 0;
  std::int32_t lines = 0;
  std::int32_t points = 0;
  Mirror local = Mirror::None;
  Mirror global = Mirror::None;
  Box box;  // of the object as placed and its images
  int copies = 1;
  Position name_at;
  std::vector<Notice> notices;

  std::int64_t point_count() const { return static_cast<std::int64_t>(lines) * points; }
  // A transform may carry finite points beyond the 32-bit range (a scale of
  // 1e30 on a value of 1e30): no picture or format can hold them.
  bool placed_beyond_range() const;
};

// The fault of an object placed beyond the 32-bit range.
ReadFault beyond_range_fault(const std::string& file, const Object& object);

class Survey {
 public:
  const ObjectSummary& add(const Object& object);

  const std::vector<ObjectSummary>& objects() const { return objects_; }
  const Box& box() const { return box_; }
  std::int64_t points() const { return points_; }
  std::int64_t placed_points() const { return placed_points_; }  // images included
  // Copies that hold points: what an export writes.
  std::int64_t filled_copies() const { return filled_copies_; }

 private:
  std::vector<ObjectSummary> objects_;
  std::unordered_map<std::string, std::size_t> first_with_name_;
  std::vector<float> buffer_;
  Box box_;
  std::int64_t points_ = 0;
  std::int64_t placed_points_ = 0;
  std::int64_t filled_copies_ = 0;
};

// Every object of the file in turn: reads it whole, throwing its first fault.
Survey survey_file(const std::string& path);

// The plane of a symmetry code, as people name it.
const char* plane_name(Mirror m);

}  // namespace lawgs
