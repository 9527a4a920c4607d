// STL, OBJ, Cart3D and glTF: each copy's grid split into triangles as
// measure splits it (triangulation.h). Every format takes its triangles from
// for_each_triangle, so that they all agree with what measure reports.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lawgs/exporter.h"
#include "lawgs/text.h"
#include "lawgs/triangulation.h"

namespace lawgs {
namespace {

struct Facet {
  std::size_t a, b, c;  // point indices in the copy
  float normal[3];
};

// Every triangle of the copy with its unit normal, from the area the
// splitting found.
template <class Each>
void for_each_triangle(const Object& object, const Copy& copy, Each&& each) {
  split_grid(object.lines, object.points, copy.xyz, copy.mirrored,
             [&](const Triangle& t, const std::array<double, 3>& n) {
               const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
               const auto unit = [&](std::size_t k) { return static_cast<float>(n[k] / length + 0.0); };  // never -0
               each(Facet{t.a, t.b, t.c, {unit(0), unit(1), unit(2)}});
             });
}

template <class Each>
void for_each_triangle(const Part& part, Each&& each) {
  for_each_triangle(part.object, part.copy, each);
}

std::string point_text(std::span<const float> xyz, std::size_t i) {
  return number_text(xyz[3 * i]) + " " + number_text(xyz[3 * i + 1]) + " " + number_text(xyz[3 * i + 2]);
}

class Stl final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string&, const ExportSurvey&) override {}
  void part(const Part& part) override {
    const std::string solid = one_word(part.name);
    line("solid " + solid);
    for_each_triangle(part, [&](const Facet& t) {
      line("  facet normal " + number_text(t.normal[0]) + " " + number_text(t.normal[1]) + " " +
           number_text(t.normal[2]));
      line("    outer loop");
      for (std::size_t i : {t.a, t.b, t.c}) line("      vertex " + point_text(part.copy.xyz, i));
      line("    endloop");
      line("  endfacet");
    });
    line("endsolid " + solid);
  }
};

class Obj final : public Exporter {
 public:
  using Exporter::Exporter;
  void begin(const std::string& title, const ExportSurvey&) override {
    line("# written by lawgs from a LaWGS file: " + printable(title));
  }
  void part(const Part& part) override {
    line("o " + part.name);
    line("g " + one_word(part.name));
    const std::size_t n = part.copy.xyz.size() / 3;
    for (std::size_t i = 0; i < n; ++i) line("v " + point_text(part.copy.xyz, i));
    for_each_triangle(part, [&](const Facet& t) {
      line("f " + std::to_string(first_ + t.a) + " " + std::to_string(first_ + t.b) + " " +
           std::to_string(first_ + t.c));
    });
    first_ += n;
  }

 private:
  std::size_t first_ = 1;  // OBJ counts vertices from 1 through the whole file
};

// A Cart3D surface triangulation in ASCII: the counts of points and
// triangles, every point, every triangle (its corners counted from 1), then
// one component number per triangle: the copy's, counted from 1. Each
// section lists every copy, so the copies come in two passes: points, then
// triangles.
class Tri final : public Exporter {
 public:
  using Exporter::Exporter;
  int passes() const override { return 2; }
  void begin(const std::string&, const ExportSurvey& counts) override {
    line(std::to_string(counts.survey.placed_points()) + " " + std::to_string(counts.triangles));
  }
  void part(const Part& part) override {
    const std::size_t n = part.copy.xyz.size() / 3;
    if (part.pass == 0) {
      for (std::size_t i = 0; i < n; ++i) line(point_text(part.copy.xyz, i));
      return;
    }
    std::int64_t triangles = 0;
    for_each_triangle(part, [&](const Facet& t) {
      line(std::to_string(first_ + t.a) + " " + std::to_string(first_ + t.b) + " " + std::to_string(first_ + t.c));
      ++triangles;
    });
    triangles_.push_back(triangles);
    first_ += n;
  }
  void end() override {
    for (std::size_t copy = 0; copy < triangles_.size(); ++copy)
      for (std::int64_t t = 0; t < triangles_[copy]; ++t) line(std::to_string(copy + 1));
  }

 private:
  std::size_t first_ = 1;
  std::vector<std::int64_t> triangles_;  // of each copy
};

// Base64 of a stream of bytes, written into a record as they come.
class Base64 {
 public:
  explicit Base64(kit::OutStream& out) : out_(out) {}
  void put_u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8) put(static_cast<std::uint8_t>(v & 0xff));  // little-endian
  }
  void put_float(float f) { put_u32(std::bit_cast<std::uint32_t>(f)); }
  void finish() {
    if (held_ == 0) return;
    const std::uint32_t group = bytes_ << (8 * (3 - held_));
    static constexpr char pad[] = "==";
    std::string& text = out_.pending();
    for (int i = 0; i <= held_; ++i) text += alphabet[(group >> (18 - 6 * i)) & 63];
    text += pad + (held_ - 1);
    held_ = 0;
    bytes_ = 0;
  }
  std::int64_t count() const { return count_; }

 private:
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  void put(std::uint8_t b) {
    bytes_ = bytes_ << 8 | b;
    ++count_;
    if (++held_ < 3) return;
    std::string& text = out_.pending();
    for (int i = 0; i < 4; ++i) text += alphabet[(bytes_ >> (18 - 6 * i)) & 63];
    held_ = 0;
    bytes_ = 0;
    if (text.size() >= (1 << 16)) out_.flush();  // the buffer is one long line: send it as it grows
  }
  kit::OutStream& out_;
  std::uint32_t bytes_ = 0;
  int held_ = 0;
  std::int64_t count_ = 0;
};

// The exact value of a 32-bit real as JSON, so that an accessor's bounds
// equal the values in the buffer.
std::string exact(float v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v));
  return std::string(buffer, result.ptr);
}

// glTF 2.0 in one .gltf file: the buffer inside as a data URI, a mesh and a
// node per copy, named after it, under a root node that turns the file's z
// up into glTF's y up. The buffer comes as the copies come; the JSON that
// describes it is held and written after it.
class Gltf final : public Exporter {
 public:
  explicit Gltf(kit::OutStream& out) : Exporter(out), buffer_(out) {}
  void begin(const std::string& title, const ExportSurvey& counts) override {
    line("{\"asset\":{\"version\":\"2.0\",\"generator\":\"lawgs\"},");
    line("\"scene\":0,\"scenes\":[{\"name\":" + json_string(title) + ",\"nodes\":[0]}],");
    has_buffer_ = counts.survey.filled_copies() > 0;
    if (has_buffer_) out_.pending() += "\"buffers\":[{\"uri\":\"data:application/octet-stream;base64,";
  }
  void part(const Part& part) override {
    const std::span<const float> xyz = part.copy.xyz;
    const std::size_t n = xyz.size() / 3;
    float low[3], high[3];
    for (std::size_t k = 0; k < 3; ++k) low[k] = high[k] = xyz[k];
    for (std::size_t i = 0; i < xyz.size(); ++i) {
      low[i % 3] = std::min(low[i % 3], xyz[i]);
      high[i % 3] = std::max(high[i % 3], xyz[i]);
    }
    const std::int64_t positions_at = buffer_.count();
    for (float v : xyz) buffer_.put_float(v);
    const std::size_t positions = view(positions_at, 34962);
    accessors_ += comma(accessors_) + "{\"bufferView\":" + std::to_string(positions) +
                  ",\"componentType\":5126,\"count\":" + std::to_string(n) + ",\"type\":\"VEC3\",\"min\":[" +
                  exact(low[0]) + "," + exact(low[1]) + "," + exact(low[2]) + "],\"max\":[" + exact(high[0]) + "," +
                  exact(high[1]) + "," + exact(high[2]) + "]}";
    const std::size_t position_accessor = accessor_count_++;

    // Triangles; a copy without any is drawn as the segments of its lines
    // and columns, and a copy of one point as a point.
    const std::int64_t indices_at = buffer_.count();
    std::int64_t indices = 0;
    for_each_triangle(part, [&](const Facet& t) {
      for (std::size_t i : {t.a, t.b, t.c}) buffer_.put_u32(static_cast<std::uint32_t>(i));
      indices += 3;
    });
    int mode = 4;
    if (indices == 0) {
      mode = 1;
      const auto segment = [&](std::size_t a, std::size_t b) {
        if (xyz[3 * a] == xyz[3 * b] && xyz[3 * a + 1] == xyz[3 * b + 1] && xyz[3 * a + 2] == xyz[3 * b + 2]) return;
        buffer_.put_u32(static_cast<std::uint32_t>(a));
        buffer_.put_u32(static_cast<std::uint32_t>(b));
        indices += 2;
      };
      const auto lines = static_cast<std::size_t>(part.object.lines);
      const auto points = static_cast<std::size_t>(part.object.points);
      for (std::size_t l = 0; l < lines; ++l)
        for (std::size_t p = 0; p < points; ++p) {
          if (p + 1 < points) segment(l * points + p, l * points + p + 1);
          if (l + 1 < lines) segment(l * points + p, (l + 1) * points + p);
        }
      if (indices == 0) mode = 0;
    }
    std::string primitive = "{\"attributes\":{\"POSITION\":" + std::to_string(position_accessor) + "}";
    if (indices > 0) {
      const std::size_t view_of_indices = view(indices_at, 34963);
      accessors_ += ",{\"bufferView\":" + std::to_string(view_of_indices) +
                    ",\"componentType\":5125,\"count\":" + std::to_string(indices) + ",\"type\":\"SCALAR\"}";
      primitive += ",\"indices\":" + std::to_string(accessor_count_++);
    }
    primitive += ",\"mode\":" + std::to_string(mode) + "}";
    const std::string name = json_string(part.name);
    meshes_ += comma(meshes_) + "{\"name\":" + name + ",\"primitives\":[" + primitive + "]}";
    nodes_ += ",\r\n{\"name\":" + name + ",\"mesh\":" + std::to_string(part.ordinal) + "}";
    if (!children_.empty()) children_ += ',';
    children_ += std::to_string(part.ordinal + 1);
  }
  void end() override {
    if (has_buffer_) {
      buffer_.finish();
      line("\",\"byteLength\":" + std::to_string(buffer_.count()) + "}],");
      line("\"bufferViews\":[" + views_ + "],");
      line("\"accessors\":[" + accessors_ + "],");
      line("\"meshes\":[" + meshes_ + "],");
    }
    // The root turns z up into y up: -90 degrees about x.
    line("\"nodes\":[{\"name\":\"LaWGS axes (z up)\",\"rotation\":[-0.7071067811865476,0,0,0.7071067811865476]" +
         (children_.empty() ? std::string() : ",\"children\":[" + children_ + "]") + "}" + nodes_ + "]}");
  }

 private:
  static std::string comma(const std::string& list) { return list.empty() ? "" : ",\r\n"; }
  // A view of the buffer from `at` to its end.
  std::size_t view(std::int64_t at, int target) {
    views_ += comma(views_) + "{\"buffer\":0,\"byteOffset\":" + std::to_string(at) +
              ",\"byteLength\":" + std::to_string(buffer_.count() - at) + ",\"target\":" + std::to_string(target) + "}";
    return view_count_++;
  }

  Base64 buffer_;
  bool has_buffer_ = false;
  std::string views_, accessors_, meshes_, nodes_, children_;
  std::size_t view_count_ = 0, accessor_count_ = 0;
};

}  // namespace

std::int64_t count_triangles(const Object& object, const Copy& copy) {
  std::int64_t n = 0;
  split_grid(object.lines, object.points, copy.xyz, copy.mirrored,
             [&](const Triangle&, const std::array<double, 3>&) { ++n; });
  return n;
}

std::unique_ptr<Exporter> stl_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Stl>(files.create(path));
}
std::unique_ptr<Exporter> obj_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Obj>(files.create(path));
}
std::unique_ptr<Exporter> tri_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Tri>(files.create(path));
}
std::unique_ptr<Exporter> gltf_writer(Outputs& files, const std::string& path) {
  return std::make_unique<Gltf>(files.create(path));
}

}  // namespace lawgs
