// lawgs_bench: how fast LaWGS text is read and checked, on one core, in each
// converter's layout. Writes the text in memory with the converters' own
// writers, then reads it through (the reader alone) and checks it (the reader
// and the survey that check runs, which places every copy and bounds it).
//
//   lawgs_bench [megabytes per layout, 200 by default]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kit/lawgs.h"
#include "kit/stream.h"
#include "kit/write.h"
#include "lawgs/input.h"
#include "lawgs/reader.h"
#include "lawgs/survey.h"

namespace {

constexpr int lines_per_object = 100, points_per_line = 100;

float coordinate(int object, int line, int point, int axis) {
  return static_cast<float>(object * 7 + line) * 0.37f + static_cast<float>(point * (axis + 1)) * 0.0123f - 5.0f;
}

template <class WriteObject>
std::string layout_text(std::size_t bytes, WriteObject&& write_object) {
  kit::StringOut out;
  kit::freeform(out, "benchmark");
  std::string text;
  for (int object = 1; text.size() < bytes; ++object) {
    write_object(out, object);
    if (object % 10 == 0) text = out.text();
  }
  return out.text();
}

std::string corvel_text(std::size_t bytes) {
  return layout_text(bytes, [](kit::OutStream& out, int object) {
    kit::freeform(out, "'WING UPPER'");
    kit::lawgs::write_free_header(out, {object, lines_per_object, points_per_line}, kit::lawgs::corvel_wing_tail);
    for (int l = 0; l < lines_per_object; ++l)
      for (int p = 0; p < points_per_line; ++p)
        kit::lawgs::write_free_point(out, coordinate(object, l, p, 0), coordinate(object, l, p, 1),
                                     coordinate(object, l, p, 2));
  });
}

std::string plimset_text(std::size_t bytes) {
  return layout_text(bytes, [](kit::OutStream& out, int object) {
    kit::freeform(out, "'BODY'");
    kit::lawgs::write_plimset_header(out, {object, lines_per_object, points_per_line});
    for (int l = 0; l < lines_per_object; ++l)
      for (int p = 0; p < points_per_line; ++p)
        kit::lawgs::write_plimset_point(out, coordinate(object, l, p, 0), coordinate(object, l, p, 1),
                                        coordinate(object, l, p, 2));
  });
}

std::string strandic_text(std::size_t bytes) {
  return layout_text(bytes, [](kit::OutStream& out, int object) {
    kit::lawgs::write_strandic_name(out, "NETWORK   ");
    kit::lawgs::write_strandic_header(out, {object % 100, lines_per_object, points_per_line});
    for (int l = 0; l < lines_per_object; ++l) {
      kit::lawgs::PointLine line(out, kit::lawgs::strandic_points);
      for (int p = 0; p < points_per_line; ++p)
        line.point(coordinate(object, l, p, 0), coordinate(object, l, p, 1), coordinate(object, l, p, 2));
      line.finish();
    }
  });
}

// Reads the text from memory, or from a file holding it as check does.
double seconds_to(const std::string& text, bool check, const char* file = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  kit::MemorySource memory(text);
  std::unique_ptr<lawgs::Input> input;
  if (file != nullptr) input = std::make_unique<lawgs::Input>(file);
  lawgs::Reader local(memory, "bench");
  lawgs::Reader& reader = file != nullptr ? input->reader() : local;
  lawgs::Object object;
  lawgs::Survey survey;
  std::size_t objects = 0;
  while (reader.next(object)) {
    if (check) survey.add(object);
    ++objects;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (objects == 0) std::abort();
  return took.count();
}

}  // namespace

int main(int argc, char** argv) {
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 200.0;
  const auto bytes = static_cast<std::size_t>(megabytes * 1e6);
  struct Layout {
    const char* name;
    std::string (*make)(std::size_t);
  };
  const Layout layouts[] = {{"corvel", corvel_text}, {"plimset", plimset_text}, {"strandic", strandic_text}};
  for (const Layout& layout : layouts) {
    const std::string text = layout.make(bytes);
    const double mb = static_cast<double>(text.size()) / 1e6;
    const double read = seconds_to(text, false), check = seconds_to(text, true);
    const std::string file = std::filesystem::temp_directory_path() / "lawgs_bench.wgs";
    std::ofstream(file, std::ios::binary) << text;
    const double from_file = seconds_to(text, true, file.c_str());
    std::filesystem::remove(file);
    std::printf("%-9s %6.1f MB   read %6.1f MB/s   check %6.1f MB/s   check from a file %6.1f MB/s\n", layout.name,
                mb, mb / read, mb / check, mb / from_file);
  }
  return 0;
}
