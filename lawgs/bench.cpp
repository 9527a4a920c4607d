// lawgs_bench: how fast LaWGS text is read and checked, on one core, in the
// shapes users hold. Writes each shape with the converters' own writers, then
// reads it through (the reader alone) and checks it (the reader and the
// survey that check runs, which places every copy and bounds it), from memory
// and from a file, best of several runs, beside a plain copy of the same
// bytes in the same run (memcpy in memory, read(2) of the file): the
// machine's own ceiling.
//
//   lawgs_bench [megabytes per shape, 200 by default] [runs, 5 by default] [shape...]
//   lawgs_bench --write SHAPE MEGABYTES FILE   writes a file of the shape, for
//                                              measuring a whole lawgs run
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/lawgs.h"
#include "kit/stream.h"
#include "kit/write.h"
#include "lawgs/input.h"
#include "lawgs/reader.h"
#include "lawgs/survey.h"

namespace {

namespace klawgs = kit::lawgs;

float coordinate(int object, int line, int point, int axis) {
  return static_cast<float>(object % 50 * 7 + line) * 0.37f + static_cast<float>(point * (axis + 1)) * 0.0123f - 5.0f;
}

void record(kit::OutStream& out, std::string_view text) {
  out.pending() += text;
  out.end_record();
}

// The points of an object, each object line one statement of `layout`.
void point_lines(kit::OutStream& out, int object, int lines, int points, const kit::OutLayout& layout) {
  for (int l = 0; l < lines; ++l) {
    klawgs::PointLine line(out, layout);
    for (int p = 0; p < points; ++p)
      line.point(coordinate(object, l, p, 0), coordinate(object, l, p, 1), coordinate(object, l, p, 2));
    line.finish();
  }
}

// The format description's own shape: a quoted name, the fourteen values of
// the header on one line, two points a line.
void description_object(kit::OutStream& out, int object) {
  record(out, "'FUSELAGE'");
  record(out, std::to_string(object) + " 100 100 0 0 0 0 0 0 0 1 1 1 0");
  point_lines(out, object, 100, 100, klawgs::strandic_points);
}

// strandic's own output: its counts of 100 touch ("  1100100").
void strandic_object(kit::OutStream& out, int object) {
  klawgs::write_strandic_name(out, "NETWORK   ");
  klawgs::write_strandic_header(out, {object % 100, 100, 100});
  point_lines(out, object, 100, 100, klawgs::strandic_points);
}

void corvel_object(kit::OutStream& out, int object) {
  kit::freeform(out, "'WING UPPER'");
  klawgs::write_free_header(out, {object, 100, 100}, klawgs::corvel_wing_tail);
  for (int l = 0; l < 100; ++l)
    for (int p = 0; p < 100; ++p)
      klawgs::write_free_point(out, coordinate(object, l, p, 0), coordinate(object, l, p, 1), coordinate(object, l, p, 2));
}

void plimset_object(kit::OutStream& out, int object) {
  kit::freeform(out, "'BODY'");
  klawgs::write_plimset_header(out, {object, 100, 100});
  for (int l = 0; l < 100; ++l)
    for (int p = 0; p < 100; ++p)
      klawgs::write_plimset_point(out, coordinate(object, l, p, 0), coordinate(object, l, p, 1),
                                  coordinate(object, l, p, 2));
}

// What Python geometry builders write: bare names, every object numbered 1,
// blanks in the header, one point a line.
void bare_object(kit::OutStream& out, int object) {
  record(out, "wake_" + std::to_string(object));
  record(out, "1 30 61 0   0 0 0   0 0 0    1 1 1  0");
  point_lines(out, object, 30 * 61, 1, klawgs::strandic_elliptic_points);
}

struct Shape {
  const char* name;
  void (*object)(kit::OutStream&, int);
};
constexpr Shape shapes[] = {{"description", description_object},
                            {"strandic", strandic_object},
                            {"corvel", corvel_object},
                            {"plimset", plimset_object},
                            {"bare", bare_object}};

// Objects of the shape until `bytes` are written.
void write_shape(const Shape& shape, std::size_t bytes, kit::OutStream& out) {
  kit::StringOut one;
  shape.object(one, 1);
  const std::size_t objects = std::max<std::size_t>(1, bytes / one.text().size());
  record(out, "lawgs_bench " + std::string(shape.name));
  for (std::size_t i = 1; i <= objects; ++i) shape.object(out, static_cast<int>(i));
  out.flush();
}

double best_of(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void read_through(lawgs::Reader& reader, bool check) {
  lawgs::Object object;
  lawgs::Survey survey;
  std::size_t objects = 0;
  while (reader.next(object)) {
    if (check) survey.add(object);
    ++objects;
  }
  if (objects == 0) std::abort();
}

void measure(const Shape& shape, std::size_t bytes, int runs) {
  kit::StringOut out;
  write_shape(shape, bytes, out);
  const std::string& text = out.text();
  const double mb = static_cast<double>(text.size()) / 1e6;

  std::vector<char> copy(text.size());
  const double copied = best_of(runs, [&] { std::memcpy(copy.data(), text.data(), text.size()); });
  const auto from_memory = [&](bool check) {
    return best_of(runs, [&] {
      kit::MemorySource source(text);
      lawgs::Reader reader(source, "bench");
      read_through(reader, check);
    });
  };
  const double read = from_memory(false), checked = from_memory(true);

  const std::string file = std::filesystem::temp_directory_path() / "lawgs_bench.wgs";
  std::ofstream(file, std::ios::binary) << text;
  const double file_copied = best_of(runs, [&] {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    while (::read(fd, copy.data(), std::min<std::size_t>(copy.size(), 1 << 20)) > 0) {
    }
    ::close(fd);
  });
  const double file_checked = best_of(runs, [&] {
    lawgs::Input input(file);
    read_through(input.reader(), true);
  });
  std::filesystem::remove(file);
  std::printf("%-12s %6.1f MB   memory: copy %7.0f  read %5.0f  check %5.0f MB/s   file: copy %6.0f  check %5.0f MB/s\n",
              shape.name, mb, mb / copied, mb / read, mb / checked, mb / file_copied, mb / file_checked);
  std::fflush(stdout);
}

const Shape* shape_named(std::string_view name) {
  for (const Shape& s : shapes)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--write") {
    const Shape* shape = shape_named(argv[2]);
    if (shape == nullptr) {
      std::fprintf(stderr, "lawgs_bench: no shape %s\n", argv[2]);
      return 2;
    }
    auto out = kit::FileOut::create(argv[4]);
    write_shape(*shape, static_cast<std::size_t>(std::atof(argv[3]) * 1e6), *out);
    out->close();
    return 0;
  }
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 200.0;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::printf("best of %d runs, one core\n", runs);
  for (const Shape& shape : shapes) {
    bool chosen = argc <= 3;
    for (int i = 3; i < argc; ++i) chosen = chosen || std::string_view(argv[i]) == shape.name;
    if (chosen) measure(shape, static_cast<std::size_t>(megabytes * 1e6), runs);
  }
  return 0;
}
