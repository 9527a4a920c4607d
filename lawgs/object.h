// What a LaWGS file holds once read: objects, each a named grid of points
// given line by line, with the transform and the symmetry flags that place it
// in the configuration.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lawgs {

// Lines and columns count from 1; a column is a byte.
struct Position {
  std::int64_t line = 1;
  std::int64_t column = 1;
};

// "FILE:LINE:COLUMN: ", the start of every message about a place in a file.
inline std::string located(const std::string& file, Position at) {
  return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

// The symmetry codes: the plane in which the image is mirrored.
enum class Mirror : std::int32_t { None = 0, XZ = 1, XY = 2, YZ = 3 };

struct Transform {
  Mirror local = Mirror::None;
  std::array<float, 3> rotation{0.0f, 0.0f, 0.0f};  // degrees about x, y, z
  std::array<float, 3> translation{0.0f, 0.0f, 0.0f};
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  Mirror global = Mirror::None;

  bool moves() const {
    return rotation != std::array<float, 3>{0.0f, 0.0f, 0.0f} ||
           translation != std::array<float, 3>{0.0f, 0.0f, 0.0f} ||
           scale != std::array<float, 3>{1.0f, 1.0f, 1.0f};
  }
};

// Something a reader downstream may trip over, though the file reads.
struct Notice {
  Position at;
  std::string message;
};

struct Object {
  std::string name;  // between the apostrophes, trailing blanks dropped; or the bare line, trimmed
  std::int32_t number = 0;
  std::int32_t lines = 0;
  std::int32_t points = 0;  // per line
  Transform transform;
  std::vector<float> xyz;  // as written: x, y, z of each point, line after line
  Position name_at;
  Position header_at;
  std::vector<Notice> notices;

  std::int64_t point_count() const { return static_cast<std::int64_t>(lines) * points; }
};

// A fault of the file being read: where, and what was expected.
class ReadFault : public std::runtime_error {
 public:
  ReadFault(std::string file, Position at, const std::string& message)
      : std::runtime_error(located(file, at) + message),
        file_(std::move(file)),
        at_(at),
        message_(message) {}
  const std::string& file() const { return file_; }
  Position at() const { return at_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  Position at_;
  std::string message_;
};

}  // namespace lawgs
