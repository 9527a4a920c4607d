// The variables of the body and wing groups, at their initial values from
// construction on, and the directory by which the group reader finds them by
// name. A variable with no initial value of its own starts at zero.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "kit/table.h"

namespace plimset {

// Entries of the tables x, r, z of a body and f, g, p, shear of a wing.
inline constexpr int table_entries = 51;
using Reals = kit::Table<float, table_entries>;

struct bodygroup {
  std::int32_t nb = 2;
  std::int32_t nxbody = 21;
  std::int32_t nrows = 8;
  std::int32_t bcode = 0;
  std::int32_t ntab = 0;
  Reals x;
  Reals r;
  Reals rprime;
  Reals z;
  float lnose = 0.5f;
  float lbody = 1.0f;
  float ltail = 0.0f;
  float rnose = 0.0f;
  float radius = 0.0f;
  float rbase = 0.0f;
  float znose = 0.0f;
  float zbase = 0.0f;
  float xnose = 0.0f;
  float xstart = 0.0f;
  float sref = 0.0f;
  float cbar = 0.0f;
  float refmom = 0.0f;
  float mach = 0.0f;
  std::int32_t oc = 0;
  std::int32_t opt = 0;
  float rnl = 0.0f;
  std::int32_t bpcode = 0;
  kit::Table<float, 20> bpfs;
  float per = 0.0f;
};

struct winggroup {
  float rootle = 0.0f;
  float rootte = 1.0f;
  float rooty = 0.0f;
  float rootz = 0.0f;
  float tiple = 0.0f;
  float tipte = 1.0f;
  float tipy = 1.0f;
  float tipz = 0.0f;
  std::int32_t rows = 6;
  std::int32_t cols = 8;
  std::int32_t type = 4;
  Reals f;
  Reals g;
  Reals p;
  Reals shear;
  float tcroot = 0.0f;
  float tctip = 0.0f;
  std::int32_t sect = 0;
  std::int32_t oc = 0;
  float mach = 0.0f;
  float sref = 0.0f;
  float refmom = 0.0f;
  float cbar = 0.0f;
  std::int32_t opt = 0;
  float rnl = 0.0f;
  float per = 0.0f;
};

// One variable as the group reader sees it: its lower-case name and its
// elements, real or integer (the other span is empty).
struct Variable {
  std::string_view name;
  std::span<float> reals;
  std::span<std::int32_t> integers;

  std::int64_t elements() const { return static_cast<std::int64_t>(reals.size() + integers.size()); }
  bool scalar() const { return elements() == 1; }
};

// A group: its name and its variables, in declaration order.
struct Group {
  std::string_view name;
  std::span<const Variable> variables;

  // The variable of that name in any letter case, or null.
  const Variable* find(std::string_view name) const;
};

// The directories of the two groups, in declaration order; their sizes follow
// from their entries.
namespace directory {
inline Variable real(std::string_view name, float& value) { return {name, std::span<float>(&value, 1), {}}; }
inline Variable reals(std::string_view name, auto& table) { return {name, table.run(table.size, 1), {}}; }
inline Variable integer(std::string_view name, std::int32_t& value) { return {name, {}, std::span<std::int32_t>(&value, 1)}; }
}  // namespace directory

inline auto body_variables(bodygroup& b) {
  using namespace directory;
  return std::to_array<Variable>({
      integer("nb", b.nb),       integer("nxbody", b.nxbody), integer("nrows", b.nrows), integer("bcode", b.bcode),
      integer("ntab", b.ntab),   reals("x", b.x),             reals("r", b.r),           reals("rprime", b.rprime),
      reals("z", b.z),           real("lnose", b.lnose),      real("lbody", b.lbody),    real("ltail", b.ltail),
      real("rnose", b.rnose),    real("radius", b.radius),    real("rbase", b.rbase),    real("znose", b.znose),
      real("zbase", b.zbase),    real("xnose", b.xnose),      real("xstart", b.xstart),  real("sref", b.sref),
      real("cbar", b.cbar),      real("refmom", b.refmom),    real("mach", b.mach),      integer("oc", b.oc),
      integer("opt", b.opt),     real("rnl", b.rnl),          integer("bpcode", b.bpcode), reals("bpfs", b.bpfs),
      real("per", b.per),
  });
}

inline auto wing_variables(winggroup& w) {
  using namespace directory;
  return std::to_array<Variable>({
      real("rootle", w.rootle), real("rootte", w.rootte), real("rooty", w.rooty), real("rootz", w.rootz),
      real("tiple", w.tiple),   real("tipte", w.tipte),   real("tipy", w.tipy),   real("tipz", w.tipz),
      integer("rows", w.rows),  integer("cols", w.cols),  integer("type", w.type), reals("f", w.f),
      reals("g", w.g),          reals("p", w.p),          reals("shear", w.shear), real("tcroot", w.tcroot),
      real("tctip", w.tctip),   integer("sect", w.sect),  integer("oc", w.oc),    real("mach", w.mach),
      real("sref", w.sref),     real("refmom", w.refmom), real("cbar", w.cbar),   integer("opt", w.opt),
      real("rnl", w.rnl),       real("per", w.per),
  });
}

using BodyVariables = decltype(body_variables(std::declval<bodygroup&>()));
using WingVariables = decltype(wing_variables(std::declval<winggroup&>()));

}  // namespace plimset
