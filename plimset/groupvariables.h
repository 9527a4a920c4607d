// The variables of the body and wing groups, at their initial values from
// construction on, and the directory by which the group reader finds them by
// name. A variable with no initial value of its own starts at zero.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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

std::array<Variable, 29> body_variables(bodygroup& body);
std::array<Variable, 26> wing_variables(winggroup& wing);

}  // namespace plimset
