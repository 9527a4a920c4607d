#include "lawgs/measure_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "kit/fault.h"
#include "lawgs/radix_sort.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

bool all_finite(std::span<const float> xyz) {
  for (float v : xyz)
    if (!std::isfinite(v)) return false;
  return true;
}

// A cube of a grid by its three indices, 21 bits each.
std::uint64_t cube_key(std::int64_t x, std::int64_t y, std::int64_t z) {
  return static_cast<std::uint64_t>(x & 0x1fffff) | static_cast<std::uint64_t>(y & 0x1fffff) << 21 |
         static_cast<std::uint64_t>(z & 0x1fffff) << 42;
}

// Union-find over indices, the smaller index standing for its group.
class Groups {
 public:
  explicit Groups(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), std::uint32_t{0}); }
  std::uint32_t find(std::uint32_t i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  void join(std::uint32_t a, std::uint32_t b) {
    a = find(a);
    b = find(b);
    if (a < b) parent_[b] = a;
    else if (b < a) parent_[a] = b;
  }

 private:
  std::vector<std::uint32_t> parent_;
};

// Makes one every group of points within `tolerance` of each other. Points
// fall into cubes many times the tolerance, sorted by cube and, within one,
// by how far they lie along a slanted line: equal points come together, and
// a point looks back only as far as the tolerance along it. Only a point
// within the tolerance of a face of its cube looks into the cube beyond.
std::vector<std::uint32_t> weld(const Mesh& mesh, double tolerance) {
  const std::size_t n = mesh.xyz.size() / 3;
  std::vector<std::uint32_t> same(n);
  if (n == 0) return same;
  // The cubes numbered along x, y and z in 32 bits, the point's number in
  // the other 32: one word to sort. The smallest cubes that fit, so that
  // few points share one.
  double extent[3], longest = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    extent[k] = static_cast<double>(mesh.box.max[k]) - mesh.box.min[k];
    longest = std::max(longest, extent[k]);
  }
  double cube = std::max({64 * tolerance, longest * 0x1p-30, 0x1p-126}), across = 1;
  std::int64_t last[3], mask[3];
  int shift[3];
  for (;;) {
    across = 1 / cube;
    int bits = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      last[k] = static_cast<std::int64_t>(std::floor(extent[k] * across));
      const int width = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(last[k])));
      mask[k] = (std::int64_t{1} << width) - 1;
      shift[k] = bits;
      bits += width;
    }
    if (bits <= 32) break;
    cube *= 2;
  }
  // Rounded down as it is cut short: it is not negative.
  const auto cell = [&](const float* p, std::size_t k) {
    const double c = (static_cast<double>(p[k]) - mesh.box.min[k]) * across;
    return static_cast<std::int64_t>(std::clamp(c, 0.0, static_cast<double>(last[k])));
  };
  const auto key_of = [&](const std::int64_t c[3]) {
    return static_cast<std::uint64_t>(c[0] << shift[0] | c[1] << shift[1] | c[2] << shift[2]);
  };
  // Whether a point lies within the tolerance of a face of its cube, and
  // looks beyond it.
  const auto sides = [&](const float* at, const std::int64_t own[3], int side[3]) {
    for (std::size_t k = 0; k < 3; ++k) {
      const double offset = static_cast<double>(at[k]) - mesh.box.min[k] - static_cast<double>(own[k]) * cube;
      side[k] = offset < tolerance ? -1 : cube - offset <= tolerance ? 1 : 0;
    }
    return (side[0] | side[1] | side[2]) != 0;
  };
  // Below the cube, whether the point lies near a face of it, then its
  // number (measure numbers fewer than 2^31 points): a point alone in its
  // cube, near no face, needs no more look.
  constexpr std::uint64_t near_face = std::uint64_t{1} << 31, number = near_face - 1;
  std::vector<std::uint64_t> cells(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float* p = mesh.point(static_cast<std::uint32_t>(i));
    const std::int64_t c[3] = {cell(p, 0), cell(p, 1), cell(p, 2)};
    int side[3];
    cells[i] = key_of(c) << 32 | (sides(p, c, side) ? near_face : 0) | i;
  }
  radix_sort(cells, 32);
  const auto index = [&](std::size_t i) { return static_cast<std::uint32_t>(cells[i] & number); };
  const auto key = [&](std::size_t i) { return cells[i] >> 32; };
  const auto point = [&](std::size_t i) { return mesh.point(index(i)); };
  const auto equal = [&](std::size_t i, std::size_t j) { return squared_distance(point(i), point(j)) == 0; };
  Groups groups(n);
  const double limit = tolerance * tolerance;
  const auto join_near = [&](std::size_t i, std::size_t j) {
    const std::uint32_t p = index(i), q = index(j);
    if (groups.find(q) != groups.find(p) && squared_distance(mesh.point(p), mesh.point(q)) <= limit) groups.join(p, q);
  };
  // Where each of the 26 cubes around a point was last looked into begins
  // in the sorted cells: the cubes beyond one face (or edge, or corner) come
  // in the order of the cells, so each search goes on from the last.
  std::size_t cursor[27] = {};
  const auto first_of = [&](std::size_t& from, std::uint64_t wanted) {
    std::size_t low = from, step = 1;  // galloping, then halving
    while (low < n && key(low) < wanted) {
      const std::size_t ahead = std::min(n, low + step);
      if (ahead == n || key(ahead) >= wanted) {
        low = static_cast<std::size_t>(
            std::lower_bound(cells.begin() + static_cast<std::ptrdiff_t>(low), cells.begin() + static_cast<std::ptrdiff_t>(ahead),
                             wanted, [](std::uint64_t c, std::uint64_t v) { return (c >> 32) < v; }) -
            cells.begin());
        break;
      }
      low = ahead;
      step *= 2;
    }
    return from = low;
  };
  // Of unit length: two points within the tolerance lie as near along it,
  // give or take what the sums round away (far less than the margin, the
  // sums being taken from the box's corner).
  const double slant[3] = {1 / std::sqrt(6.0), std::sqrt(2.0) / std::sqrt(6.0), std::sqrt(3.0) / std::sqrt(6.0)};
  const double reach = tolerance + 0x1p-40 * longest;
  struct Along {
    double d;
    std::uint64_t cell;
  };
  std::vector<Along> along;
  for (std::size_t begin = 0; begin < n;) {
    std::size_t end = begin + 1;
    while (end < n && key(end) == key(begin)) ++end;
    if (end - begin == 1 && (cells[begin] & near_face) == 0) {
      begin = end;
      continue;
    }
    // Within the cube, along a direction no grid of the file is likely to
    // line up across (rings at one x, lines at one y): the points sorted by
    // how far they lie along it, equal points together, and each looks back
    // only as far as the tolerance reaches along it.
    along.clear();
    for (std::size_t i = begin; i < end; ++i) {
      const float* p = point(i);
      double d = 0;
      for (std::size_t k = 0; k < 3; ++k) d += slant[k] * (static_cast<double>(p[k]) - mesh.box.min[k]);
      along.push_back({d, cells[i]});
    }
    if (end - begin > 1)
      std::sort(along.begin(), along.end(), [&](const Along& a, const Along& b) {
        if (a.d != b.d) return a.d < b.d;
        const float *p = mesh.point(static_cast<std::uint32_t>(a.cell & number)), *q = mesh.point(static_cast<std::uint32_t>(b.cell & number));
        return std::lexicographical_compare(p, p + 3, q, q + 3);
      });
    for (std::size_t i = begin; i < end; ++i) cells[i] = along[i - begin].cell;
    for (std::size_t i = begin; i < end; ++i) {
      if (i > begin && equal(i, i - 1)) {
        groups.join(index(i), index(i - 1));
        continue;
      }
      const float* at = point(i);
      for (std::size_t j = i; j-- > begin;) {
        if (along[i - begin].d - along[j - begin].d > reach) break;
        if (j > begin && equal(j, j - 1)) continue;
        join_near(i, j);
      }
      // The cubes beyond the faces this point lies near, those later in the
      // order only: the points there that lie near it look back at none.
      if ((cells[i] & near_face) == 0) continue;
      int side[3];
      std::int64_t own[3];
      for (std::size_t k = 0; k < 3; ++k) own[k] = static_cast<std::int64_t>(key(i) >> shift[k]) & mask[k];
      sides(at, own, side);
      for (int corner = 1; corner < 8; ++corner) {
        std::int64_t c[3];
        bool beyond = true;
        int direction = 13;  // of the 27 cubes around, the own one is the middle
        for (std::size_t k = 0, scale = 1; k < 3; ++k, scale *= 3) {
          const bool step = ((corner >> k) & 1) != 0;
          if (step && side[k] == 0) beyond = false;
          c[k] = own[k] + (step ? side[k] : 0);
          if (c[k] < 0 || c[k] > last[k]) beyond = false;
          direction += static_cast<int>(scale) * (step ? side[k] : 0);
        }
        if (!beyond || key_of(c) < key(i)) continue;
        const std::size_t from = first_of(cursor[direction], key_of(c));
        for (std::size_t j = from; j < n && key(j) == key_of(c); ++j)
          if (j == from || !equal(j, j - 1)) join_near(i, j);
      }
    }
    begin = end;
  }
  for (std::size_t i = 0; i < n; ++i) same[i] = groups.find(static_cast<std::uint32_t>(i));
  return same;
}

// Two copies that share an edge, and whether their triangles run the same
// way along it (they disagree).
struct Link {
  std::uint32_t a, b;
  bool disagree;
};

// Turns the copies of each set so that neighbours agree, first copy as
// written; counts the edges where no turning makes them agree.
void orient(const std::vector<Link>& links, Topology& topology) {
  std::vector<std::vector<std::pair<std::uint32_t, bool>>> next(topology.set_of.size());
  for (const Link& l : links) {
    next[l.a].push_back({l.b, l.disagree});
    next[l.b].push_back({l.a, l.disagree});
  }
  std::vector<std::uint8_t> seen(topology.set_of.size(), 0);
  for (SurfaceSet& set : topology.sets) {
    std::vector<std::uint32_t> queue{set.copies.front()};
    seen[set.copies.front()] = 1;
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (auto [c, disagree] : next[queue[i]])
        if (!seen[c]) {
          seen[c] = 1;
          topology.turned[c] = topology.turned[queue[i]] ^ static_cast<std::uint8_t>(disagree);
          queue.push_back(c);
        }
  }
  for (const Link& l : links) {
    SurfaceSet& set = topology.sets[static_cast<std::size_t>(topology.set_of[l.a])];
    if (l.disagree) ++set.turned_edges;
    if ((topology.turned[l.a] ^ topology.turned[l.b]) != static_cast<std::uint8_t>(l.disagree)) ++set.twisted_edges;
  }
}

// Six times the volume the set's triangles enclose, as each copy is turned,
// about the centre of the box, which keeps the sum's rounding small.
// A half closed by the plane y = 0 is summed about a point of that plane,
// where the missing face adds nothing.
double signed_volume(const Mesh& mesh, const Topology& topology, const SurfaceSet& set) {
  double c[3];
  for (std::size_t k = 0; k < 3; ++k) c[k] = (static_cast<double>(mesh.box.min[k]) + mesh.box.max[k]) / 2;
  if (set.half) c[1] = 0;
  double sum = 0;
  for (std::uint32_t copy : set.copies) {
    const MeshCopy& m = mesh.copies[copy];
    double part = 0;
    for (std::uint32_t t = m.first_triangle; t < m.first_triangle + m.triangles; ++t) {
      const Triangle& tri = mesh.triangles[t];
      double v[3][3];
      for (int k = 0; k < 3; ++k) {
        v[0][k] = mesh.point(tri.a)[k] - c[k];
        v[1][k] = mesh.point(tri.b)[k] - c[k];
        v[2][k] = mesh.point(tri.c)[k] - c[k];
      }
      part += v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) + v[0][1] * (v[1][2] * v[2][0] - v[1][0] * v[2][2]) +
              v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0]);
    }
    sum += topology.turned[copy] ? -part : part;
  }
  return sum;
}

// For each set, the widest gap between one of its open edges and the
// nearest open edge of another copy, among those nearer than a hundredth of
// the size: where two copies were meant to meet and do not, within the
// tolerance. Edges are found near each other by cubes of that size.
void measure_gaps(const Mesh& mesh, Topology& topology) {
  const double reach = mesh.size / 100;
  if (!(reach > 0)) return;
  struct Mid {
    double p[3];
    std::uint32_t copy;
    std::size_t set;
  };
  std::vector<Mid> mids;
  for (std::size_t s = 0; s < topology.sets.size(); ++s)
    for (const OpenEdge& e : topology.sets[s].open) {
      const std::uint32_t first = mesh.copies[e.copy].first_point;
      const float *a = mesh.point(first + e.from), *b = mesh.point(first + e.to);
      mids.push_back({{(double{a[0]} + b[0]) / 2, (double{a[1]} + b[1]) / 2, (double{a[2]} + b[2]) / 2}, e.copy, s});
    }
  const auto cube = [&](const Mid& m, std::size_t k) {
    return static_cast<std::int64_t>(std::floor((m.p[k] - mesh.box.min[k]) / reach));
  };
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cubes;
  for (std::uint32_t i = 0; i < mids.size(); ++i) cubes[cube_key(cube(mids[i], 0), cube(mids[i], 1), cube(mids[i], 2))].push_back(i);
  for (const Mid& m : mids) {
    double nearest = reach * reach;
    bool found = false;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto c = cubes.find(cube_key(cube(m, 0) + dx, cube(m, 1) + dy, cube(m, 2) + dz));
          if (c == cubes.end()) continue;
          for (std::uint32_t j : c->second) {
            if (mids[j].copy == m.copy) continue;
            double d2 = 0;
            for (std::size_t k = 0; k < 3; ++k) d2 += (mids[j].p[k] - m.p[k]) * (mids[j].p[k] - m.p[k]);
            if (d2 < nearest) {
              nearest = d2;
              found = true;
            }
          }
        }
    if (found) topology.sets[m.set].widest_gap = std::max(topology.sets[m.set].widest_gap, std::sqrt(nearest));
  }
}

// A set on one side of the plane y = 0, open along it, is half of a
// symmetric body, as wave-drag decks give one: counts its open edges in the
// plane, or none when the set is not such a half.
std::int64_t edges_on_the_plane(const Mesh& mesh, const Topology& topology, const SurfaceSet& set) {
  const double tolerance = topology.tolerance;
  bool below = false, above = false;
  for (std::uint32_t c : set.copies) {
    const MeshCopy& m = mesh.copies[c];
    for (std::uint32_t i = m.first_point; i < m.first_point + static_cast<std::uint32_t>(m.lines) * static_cast<std::uint32_t>(m.points); ++i) {
      below = below || mesh.point(i)[1] < -tolerance;
      above = above || mesh.point(i)[1] > tolerance;
    }
  }
  if (below == above) return 0;
  std::int64_t on = 0;
  for (const OpenEdge& e : set.open) {
    const std::uint32_t first = mesh.copies[e.copy].first_point;
    on += std::abs(mesh.point(first + e.from)[1]) <= tolerance && std::abs(mesh.point(first + e.to)[1]) <= tolerance;
  }
  return on;
}

int collapsed_lines(const MeshCopy& m, const std::vector<std::uint32_t>& same) {
  int count = 0;
  if (!m.placed || m.points < 2) return 0;
  for (std::int32_t l = 0; l < m.lines; ++l) {
    const std::size_t first = m.first_point + static_cast<std::size_t>(l) * static_cast<std::size_t>(m.points);
    bool one = true;
    for (std::size_t p = 1; p < static_cast<std::size_t>(m.points) && one; ++p) one = same[first + p] == same[first];
    count += one ? 1 : 0;
  }
  return count;
}

}  // namespace

std::uint32_t Mesh::copy_of(std::uint32_t triangle) const {
  // The last copy that begins at or before it: copies without triangles
  // begin where the next one does, so they are never the last.
  const auto after = std::upper_bound(copies.begin(), copies.end(), triangle,
                                      [](std::uint32_t t, const MeshCopy& c) { return t < c.first_triangle; });
  return static_cast<std::uint32_t>(after - copies.begin() - 1);
}

Mesh gather_mesh(Reader& reader) {
  Mesh mesh;
  mesh.title = reader.title();
  Object object;
  std::vector<float> buffer;
  for (std::size_t ordinal = 0; reader.next(object); ++ordinal) {
    for_each_copy(object, buffer, [&](const Copy& copy) {
      MeshCopy m;
      m.object = ordinal;
      m.number = object.number;
      m.name = printable(object.name);
      m.label = copy.label;
      m.mirrored = copy.mirrored;
      m.lines = object.lines;
      m.points = object.points;
      m.placed = all_finite(copy.xyz);
      m.first_point = static_cast<std::uint32_t>(mesh.xyz.size() / 3);
      m.first_triangle = static_cast<std::uint32_t>(mesh.triangles.size());
      if (!m.placed) {
        mesh.copies.push_back(std::move(m));
        return;
      }
      // Three edges a triangle, two triangles a point: every edge numbered in 32 bits.
      if (mesh.xyz.size() / 3 + copy.xyz.size() / 3 > UINT32_MAX / 8) kit::fail("too many points to measure");
      // Room for what the copy may add, grown in steps (not doubled: a file of
      // one large object takes just what it needs).
      const auto room = [](auto& v, std::size_t more) {
        if (v.capacity() - v.size() < more) v.reserve(std::max(v.size() + more, v.capacity() + v.capacity() / 2));
      };
      const std::size_t panels = object.lines > 1 && object.points > 1
                                     ? static_cast<std::size_t>(object.lines - 1) * static_cast<std::size_t>(object.points - 1)
                                     : 0;
      room(mesh.triangles, 2 * panels);
      room(mesh.xyz, copy.xyz.size());
      m.panels = split_grid(object.lines, object.points, copy.xyz, copy.mirrored,
                            [&](const Triangle& t, const std::array<double, 3>& n) {
                              m.area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
                              mesh.triangles.push_back({m.first_point + t.a, m.first_point + t.b, m.first_point + t.c});
                            });
      m.triangles = static_cast<std::uint32_t>(mesh.triangles.size() - m.first_triangle);
      mesh.xyz.insert(mesh.xyz.end(), copy.xyz.begin(), copy.xyz.end());
      mesh.box.add(copy.xyz);
      mesh.copies.push_back(std::move(m));
    });
  }
  if (!mesh.box.empty) {
    double d2 = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const double d = static_cast<double>(mesh.box.max[k]) - mesh.box.min[k];
      d2 += d * d;
    }
    mesh.size = std::sqrt(d2);
  }
  return mesh;
}

Topology connect(const Mesh& mesh, double fraction) {
  Topology topology;
  topology.tolerance = fraction * mesh.size;
  topology.same = weld(mesh, topology.tolerance);
  const std::vector<std::uint32_t>& same = topology.same;
  const std::size_t triangles = mesh.triangles.size(), copies = mesh.copies.size();
  topology.loose.assign(triangles, 0);
  topology.set_of.assign(copies, -1);
  topology.turned.assign(copies, 0);

  for (const MeshCopy& m : mesh.copies) topology.collapsed_lines.push_back(collapsed_lines(m, same));

  // An edge between two points that no other point is one with can only be
  // shared by the triangles beside it in its own grid: those edges are
  // counted in place, on the grid. The others, few (where copies meet, and
  // where lines collapse), are matched by sorting.
  std::vector<std::uint8_t> shared(same.size(), 0);
  for (std::size_t i = 0; i < same.size(); ++i)
    if (same[i] != i) shared[i] = shared[same[i]] = 1;
  const auto from_of = [&](std::uint32_t half) {
    const Triangle& tri = mesh.triangles[half / 3];
    const std::uint32_t corner[3] = {tri.a, tri.b, tri.c};
    return corner[half % 3];
  };
  const auto to_of = [&](std::uint32_t half) { return from_of(half - half % 3 + (half % 3 + 1) % 3); };
  struct Odd {
    std::uint32_t half;
    bool open;
  };
  std::vector<Odd> odd;  // open and crowded edges, counted once the sets are known
  std::vector<Keyed> edges;
  // Three counts a point of the copy: of the edge along its line to the next
  // point, across to the next line, and of the diagonal of the panel it is
  // the first corner of.
  std::vector<std::uint8_t> count;
  for (const MeshCopy& m : mesh.copies) {
    if (m.triangles == 0) continue;
    const auto per_line = static_cast<std::uint32_t>(m.points), first = m.first_point;
    count.assign(3 * std::size_t{static_cast<std::uint32_t>(m.lines)} * per_line, 0);
    // The slots of a triangle's three edges, from that of its first corner
    // along its line, by which of the four triangles of a panel it is:
    // which two of the panel's corners follow its first, as split (a
    // mirrored copy turns each triangle the other way round).
    const auto p3 = static_cast<std::ptrdiff_t>(3 * per_line);
    std::ptrdiff_t slots[4][3] = {
        {0, 2, 1},           // first, second, next line's first
        {1, p3 - 3, -1},     // second, next line's second, next line's first
        {0, 4, 2},           // first, second, next line's second
        {2, p3, 1},          // first, next line's second, next line's first
    };
    if (m.mirrored)
      for (auto& s : slots) std::swap(s[0], s[2]);
    const auto kind = [&](const Triangle& t) {
      const std::uint32_t b = (m.mirrored ? t.c : t.b) - t.a, c = (m.mirrored ? t.b : t.c) - t.a;
      return b == 1 ? (c == per_line ? 0 : 2) : b == per_line ? 1 : 3;
    };
    bool single = false;  // an edge only one triangle of the copy has
    for (int pass = 0; pass < 2; ++pass) {
      for (std::uint32_t t = m.first_triangle; t < m.first_triangle + m.triangles; ++t) {
        const Triangle& tri = mesh.triangles[t];
        const std::ptrdiff_t* slot = slots[kind(tri)];
        std::uint8_t* at = count.data() + 3 * std::size_t{tri.a - first};
        if (!(shared[tri.a] | shared[tri.b] | shared[tri.c])) {
          // Three points that are no other's: neither loose, nor an edge beyond the grid.
          for (std::uint32_t k = 0; k < 3; ++k) {
            std::uint8_t& c = at[slot[k]];
            if (pass == 0) c = static_cast<std::uint8_t>(std::min(c + 1, 2));
            else if (c == 1) odd.push_back({3 * t + k, true});
          }
          continue;
        }
        if (pass == 1 && topology.loose[t]) continue;
        const std::uint32_t v[3] = {same[tri.a], same[tri.b], same[tri.c]};
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) {
          topology.loose[t] = 1;
          continue;
        }
        const std::uint32_t corner[3] = {tri.a, tri.b, tri.c};
        for (std::uint32_t k = 0; k < 3; ++k) {
          const std::uint32_t e = (k + 1) % 3;
          if (shared[corner[k]] || shared[corner[e]]) {
            if (pass == 0) edges.push_back({edge_key(v[k], v[e]), 3 * t + k});
            continue;
          }
          std::uint8_t& c = at[slot[k]];
          if (pass == 0) c = static_cast<std::uint8_t>(std::min(c + 1, 2));
          else if (c == 1) odd.push_back({3 * t + k, true});
        }
      }
      if (pass == 0) single = std::find(count.begin(), count.end(), std::uint8_t{1}) != count.end();
      if (!single) break;
    }
  }
  radix_sort(edges);

  Groups joined(copies);
  std::vector<Link> links;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i + 1;
    while (j < edges.size() && edges[j].key == edges[i].key) ++j;
    if (j - i == 2) {
      const std::uint32_t h1 = edges[i].value, h2 = edges[i + 1].value;
      const std::uint32_t c1 = mesh.copy_of(h1 / 3), c2 = mesh.copy_of(h2 / 3);
      const bool disagree = same[from_of(h1)] == same[from_of(h2)];
      joined.join(c1, c2);
      if (c1 != c2 || disagree) links.push_back({c1, c2, disagree});
    } else {
      for (std::size_t k = i + 1; k < j; ++k) joined.join(mesh.copy_of(edges[i].value / 3), mesh.copy_of(edges[k].value / 3));
      odd.push_back({edges[i].value, j - i == 1});
    }
    i = j;
  }

  // The sets, in the order of their first copies.
  std::vector<std::int32_t> set_of_root(copies, -1);
  for (std::uint32_t c = 0; c < copies; ++c) {
    if (mesh.copies[c].triangles == 0) continue;
    const std::uint32_t root = joined.find(c);
    if (set_of_root[root] < 0) {
      set_of_root[root] = static_cast<std::int32_t>(topology.sets.size());
      topology.sets.emplace_back();
    }
    topology.set_of[c] = set_of_root[root];
    SurfaceSet& set = topology.sets[static_cast<std::size_t>(set_of_root[root])];
    set.copies.push_back(c);
    set.triangles += mesh.copies[c].triangles;
  }
  std::sort(odd.begin(), odd.end(), [&](const Odd& a, const Odd& b) { return a.half < b.half; });
  for (const Odd& o : odd) {
    const std::uint32_t copy = mesh.copy_of(o.half / 3);
    SurfaceSet& set = topology.sets[static_cast<std::size_t>(topology.set_of[copy])];
    if (!o.open) {
      ++set.crowded_edges;
      continue;
    }
    ++set.open_edges;
    set.open.push_back({copy, from_of(o.half) - mesh.copies[copy].first_point, to_of(o.half) - mesh.copies[copy].first_point});
  }
  orient(links, topology);
  for (SurfaceSet& set : topology.sets) {
    const bool sound = set.crowded_edges == 0 && set.twisted_edges == 0;
    set.closed = sound && set.open_edges == 0;
    set.plane_edges = set.closed ? 0 : edges_on_the_plane(mesh, topology, set);
    set.half = sound && set.plane_edges > 0 && set.plane_edges == set.open_edges;
    if (!set.closed && !set.half) continue;
    double six = signed_volume(mesh, topology, set);
    if (six < 0) {
      for (std::uint32_t c : set.copies) topology.turned[c] ^= 1;
      six = -six;
    }
    set.volume = set.half ? six / 3 : six / 6;
  }
  measure_gaps(mesh, topology);
  return topology;
}

}  // namespace lawgs
