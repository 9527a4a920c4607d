// A run held in memory, for tests and fuzz targets: the console and standard
// error collected in strings with a keyboard that has no answer, and records
// read from a text.
#pragma once

#include <string>

#include "kit/console.h"
#include "kit/records.h"
#include "kit/stream.h"

namespace kit {

// The console goes to `out`, standard error to `err`, for the lifetime of this.
class MemoryConsole {
 public:
  MemoryConsole() : keys_(RecordReader::keyboard(no_keys_)), redirect_(out, keys_, &err) {}
  StringOut out{"standard output"};
  StringOut err{"standard error"};

 private:
  MemorySource no_keys_{""};
  RecordReader keys_;
  ConsoleRedirect redirect_;
};

// Records read from a text held here, named `name` in fault reports.
class MemoryRecords {
 public:
  explicit MemoryRecords(std::string text, std::string name = "deck.inp")
      : text_(std::move(text)), bytes_(text_), reader(bytes_, std::move(name)) {}

 private:
  std::string text_;
  MemorySource bytes_;

 public:
  RecordReader reader;
};

}  // namespace kit
