#include "lawgs/input.h"

#include <cerrno>

#include "kit/fault.h"

namespace lawgs {

Input::Input(const std::string& path) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) kit::fail_file("Cannot open", path, errno);
  bytes_ = std::make_unique<kit::FileSource>(file_, path);
  reader_ = std::make_unique<Reader>(*bytes_, path);
}

Input::~Input() {
  if (file_ != nullptr) std::fclose(file_);
}

}  // namespace lawgs
