// bodytowgs: the body group as one LaWGS object, the half at positive y, one
// line per angle around the section, each line from the nose to the base.
#include <cmath>

#include "kit/lawgs.h"
#include "kit/table.h"
#include "kit/write.h"
#include "plimset/corrections.h"
#include "plimset/plimsetprocedures.h"
#include "plimset/readgroup.h"
#include "plimset/shapelaws.h"
#include "plimset/tablefill.h"

namespace plimset {
namespace {

constexpr std::int32_t body_number = 1;
constexpr int most_stations = 101;
// The 32-bit pi/2: the angles run in 2 nb equal steps to twice it.
constexpr float half_pi = 1.5707964f;

struct Stations {
  int count = 0;
  kit::Table<float, most_stations> x;
  kit::Table<float, most_stations> radius;
  kit::Table<float, most_stations> centre;  // z of the section centre
};

// Stations equally spaced over the body's length, radius and centre height
// from the shape laws.
void analytic_stations(const bodygroup& b, Stations& st) {
  kit::Table<float, most_stations> distance;  // from the nose tip
  fillarray(b.xnose, b.xnose + b.lbody, st.x.run(st.count, 1));
  fillarray(0.0f, b.lbody, distance.run(st.count, 1));
  for (int i = 1; i <= st.count; ++i) {
    const float s = distance(i);
    st.radius(i) = bodyradius(b.bcode, s, b.lnose, b.lbody, b.ltail, b.rnose, b.rbase, b.radius);
    st.centre(i) = bodycamber(s, b.lnose, b.lbody, b.ltail, b.znose, b.zbase);
  }
}

// Stations equally spaced over the table, radius and centre height
// interpolated in it with degree 2.
void tabulated_stations(const bodygroup& b, Stations& st) {
  const auto x = b.x.run(b.ntab, 1);
  const auto r = b.r.run(b.ntab, 1);
  const auto z = b.z.run(b.ntab, 1);
  fillarray(b.x(1), b.x(b.ntab), st.x.run(st.count, 1));
  for (int i = 1; i <= st.count; ++i) {
    st.radius(i) = taint(x, r, st.x(i), 2);
    st.centre(i) = taint(x, z, st.x(i), 2);
  }
}

void write_body(kit::OutStream& out, std::int32_t nb, const Stations& st) {
  const std::int32_t lines = 2 * nb + 1;
  kit::freeform(out, "'BODY'");
  kit::lawgs::write_plimset_header(out, {body_number, lines, st.count});
  for (std::int32_t k = 0; k < lines; ++k) {
    const float phi = static_cast<float>(k * static_cast<double>(half_pi) / nb);
    const float sine = std::sin(phi);
    const float cosine = std::cos(phi);
    for (int i = 1; i <= st.count; ++i) {
      const float y = st.radius(i) * sine;
      const float z = static_cast<float>(st.centre(i) + static_cast<double>(st.radius(i)) * cosine);
      kit::lawgs::write_plimset_point(out, st.x(i), y, z);
    }
  }
}

}  // namespace

void bodytowgs(kit::RecordReader& input, kit::OutStream& output, bodygroup& body) {
  GroupScanner scan(input);
  const auto variables = body_variables(body);
  // A group with a fault is converted from the values as they stand.
  GroupFault fault;
  const GroupResult result = readgroup(scan, {"body", variables}, &fault);
  if (!fault.what.empty()) warn(fault, "body", result == GroupResult::error);
  if (result == GroupResult::end_of_file) return;
  correctbodycounts(body);

  Stations stations;
  stations.count = body.nxbody;
  if (body.bcode >= 0) {
    analytic_stations(body, stations);
  } else {
    correcttablesize(body);
    tabulated_stations(body, stations);
  }
  write_body(output, body.nb, stations);
}

}  // namespace plimset
