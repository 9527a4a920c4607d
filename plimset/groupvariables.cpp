#include "plimset/groupvariables.h"

namespace plimset {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view lower_name, std::string_view written) {
  if (lower_name.size() != written.size()) return false;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (lower(written[i]) != lower_name[i]) return false;
  return true;
}

Variable real(std::string_view name, float& value) { return {name, std::span<float>(&value, 1), {}}; }
Variable reals(std::string_view name, auto& table) { return {name, table.run(table.size, 1), {}}; }
Variable integer(std::string_view name, std::int32_t& value) { return {name, {}, std::span<std::int32_t>(&value, 1)}; }

}  // namespace

const Variable* Group::find(std::string_view written) const {
  for (const Variable& v : variables)
    if (same_name(v.name, written)) return &v;
  return nullptr;
}

std::array<Variable, 29> body_variables(bodygroup& b) {
  return {{
      integer("nb", b.nb),       integer("nxbody", b.nxbody), integer("nrows", b.nrows), integer("bcode", b.bcode),
      integer("ntab", b.ntab),   reals("x", b.x),             reals("r", b.r),           reals("rprime", b.rprime),
      reals("z", b.z),           real("lnose", b.lnose),      real("lbody", b.lbody),    real("ltail", b.ltail),
      real("rnose", b.rnose),    real("radius", b.radius),    real("rbase", b.rbase),    real("znose", b.znose),
      real("zbase", b.zbase),    real("xnose", b.xnose),      real("xstart", b.xstart),  real("sref", b.sref),
      real("cbar", b.cbar),      real("refmom", b.refmom),    real("mach", b.mach),      integer("oc", b.oc),
      integer("opt", b.opt),     real("rnl", b.rnl),          integer("bpcode", b.bpcode), reals("bpfs", b.bpfs),
      real("per", b.per),
  }};
}

std::array<Variable, 26> wing_variables(winggroup& w) {
  return {{
      real("rootle", w.rootle), real("rootte", w.rootte), real("rooty", w.rooty), real("rootz", w.rootz),
      real("tiple", w.tiple),   real("tipte", w.tipte),   real("tipy", w.tipy),   real("tipz", w.tipz),
      integer("rows", w.rows),  integer("cols", w.cols),  integer("type", w.type), reals("f", w.f),
      reals("g", w.g),          reals("p", w.p),          reals("shear", w.shear), real("tcroot", w.tcroot),
      real("tctip", w.tctip),   integer("sect", w.sect),  integer("oc", w.oc),    real("mach", w.mach),
      real("sref", w.sref),     real("refmom", w.refmom), real("cbar", w.cbar),   integer("opt", w.opt),
      real("rnl", w.rnl),       real("per", w.per),
  }};
}

}  // namespace plimset
