// The picture of the area distribution: the side view of the configuration
// on top and S(x) under it, both on one scale of x, so that each bump of the
// curve sits under the part of the configuration that makes it.
#include <algorithm>
#include <cmath>

#include "lawgs/measure.h"
#include "lawgs/output.h"
#include "lawgs/palette.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

// Margins and panel sizes in SVG units. The width is fixed by these, while the height also depends
// on the side view.
constexpr double left = 80, right = 30, plot_w = 800, top = 56, gap = 40, chart_h = 320, bottom = 56;
constexpr double side_min = 60, side_max = 280;
constexpr int most_lines = 150;  // lines drawn per copy and direction; more are thinned out

std::string px(double v) {
  std::string text;
  append_fixed(text, v, 1);
  return text;
}

std::string label(double v) {
  char text[32];
  // Adding 0.0 turns a negative zero into plain zero, so a tick at the origin does not read "-0".
  std::snprintf(text, sizeof text, "%.4g", v + 0.0);
  return text;
}

// A tick step of 1, 2 or 5 times a power of ten, for about five ticks.
double tick_step(double extent) {
  // Also catches NaN, and keeps zero and negative extents away from the logarithm.
  if (!(extent > 0)) return 1;
  // An extent of 8 gives raw 1.6 and power 1, so the step is 2; an extent of 35 gives raw 7, past
  // 5 times the power, so the step is 10.
  const double raw = extent / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double f : {1.0, 2.0, 5.0})
    if (f * power >= raw) return f * power;
  return 10 * power;
}

}  // namespace

// Settles all the geometry first, the scale of x, then the side view's height, then the chart
// below it, because the svg element states the full size before anything is drawn. The side view,
// the axes, the curves and the mark at the largest section follow, later ones painted over earlier
// ones.
void write_area_plot(const Measurement& m, kit::OutStream& out) {
  const auto line = [&](const std::string& text) { put_lines(out, text); };
  const Mesh& mesh = m.mesh;
  // One scale of x for both panels, over everything drawn.
  double x0 = 0, x1 = 1;
  bool any = false;
  // The first range replaces the default 0 to 1 instead of joining it, so a body from x = 5 to 9
  // is not stretched back to 0.
  const auto widen = [&](double a, double b) {
    x0 = any ? std::min(x0, a) : a;
    x1 = any ? std::max(x1, b) : b;
    any = true;
  };
  if (!mesh.box.empty) widen(mesh.box.min[0], mesh.box.max[0]);
  if (!m.sections.x.empty()) widen(m.sections.x.front(), m.sections.x.back());
  if (!m.oblique_mean.x.empty()) widen(m.oblique_mean.x.front(), m.oblique_mean.x.back());
  // With no length in x the scale would divide by zero; a lone x = 5 becomes 4.5 to 5.5.
  if (!(x1 > x0)) {
    x0 -= 0.5;
    x1 += 0.5;
  }
  const double scale = plot_w / (x1 - x0);
  const auto sx = [&](double x) { return left + (x - x0) * scale; };

  // The side view keeps the scale of x for z unless that makes it too flat or too tall.
  const double z0 = mesh.box.empty ? 0 : mesh.box.min[2], z1 = mesh.box.empty ? 0 : mesh.box.max[2];
  const double natural = (z1 - z0) * scale;
  // With a scale of 80, a body 2 high takes 160 units as it is. One 0.1 high would take 8 and gets
  // a panel of 60 at the same scale; one 5 high would take 400 and is squeezed into 280, at 56
  // units per length.
  const double side_h = std::clamp(natural, side_min, side_max);
  const double z_scale = natural > side_max ? side_max / (z1 - z0) : scale;
  const double z_mid = (z0 + z1) / 2, side_mid = top + side_h / 2;
  // SVG's y grows downwards, hence the minus: larger z lands higher up.
  const auto sz = [&](double z) { return side_mid - (z - z_mid) * z_scale; };
  const double chart_top = top + side_h + gap, chart_bottom = chart_top + chart_h;
  const double height = chart_bottom + bottom, width = left + plot_w + right;

  double s_max = 0;
  for (double a : m.sections.area) s_max = std::max(s_max, a);
  for (double a : m.oblique_mean.area) s_max = std::max(s_max, a);
  // Leaves 8 percent of headroom above the highest curve, so a largest area of 50 puts 54 at the
  // top. When every area is zero, 1 stands in to keep the division in ss sound.
  const double s_top = s_max > 0 ? s_max * 1.08 : 1;
  const auto ss = [&](double a) { return chart_bottom - a / s_top * chart_h; };

  line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(width) + "\" height=\"" + px(height) +
       "\" viewBox=\"0 0 " + px(width) + " " + px(height) + "\" font-family=\"sans-serif\" font-size=\"12\">");
  line("<title>" + xml_escaped(m.file) + ": cross-section area S(x)</title>");
  line("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
  // The file name may hold characters such as & or <, which would break the XML if written raw.
  line("<text x=\"16\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" + xml_escaped(m.file) +
       ": cross-section area S(x)</text>");
  // Comparing doubles exactly works here, since z_scale is a plain copy of scale unless the view
  // was squeezed.
  line("<text x=\"16\" y=\"40\" xml:space=\"preserve\">side view (x right, z up" +
       std::string(z_scale != scale ? ", z compressed" : "") + ") above S(x), at the same scale of x</text>");

  // The side view: each copy's lines and columns, thinned out when dense.
  for (std::size_t i = 0; i < mesh.copies.size(); ++i) {
    const MeshCopy& c = mesh.copies[i];
    if (!c.placed || c.lines == 0 || c.points == 0) continue;
    const auto at = [&](std::int32_t l, std::int32_t p) {
      return mesh.point(c.first_point + static_cast<std::uint32_t>(l) * static_cast<std::uint32_t>(c.points) +
                        static_cast<std::uint32_t>(p));
    };
    // Whole division, so thinning starts only at twice the limit: 299 lines are all drawn, 400 are
    // drawn by every second one. The points along a drawn line are all kept.
    const std::int32_t line_step = std::max(1, c.lines / most_lines), point_step = std::max(1, c.points / most_lines);
    const Look look = object_look(c.object);
    out.pending() += "<path fill=\"none\" stroke=\"" + std::string(look.colour) + "\"" +
                     (look.dashes.empty() ? "" : " stroke-dasharray=\"" + std::string(look.dashes) + "\"") +
                     " stroke-width=\"0.8\" stroke-opacity=\"0.7\" d=\"";
    int n = 0;
    const auto to = [&](const float* p, bool move) {
      std::string& d = out.pending();
      d += move ? 'M' : 'L';
      // Looking along y, the view simply drops p[1].
      d += px(sx(p[0])) + " " + px(sz(p[2]));
      if (++n % 8 == 0) out.end_record();  // long paths go over many text lines
    };
    // First along the lines, then across them through points of equal number. Each run starts with
    // a move, so one path element holds the whole net without strokes joining separate runs.
    for (std::int32_t l = 0; l < c.lines; l += line_step)
      for (std::int32_t p = 0; p < c.points; ++p) to(at(l, p), p == 0);
    for (std::int32_t p = 0; p < c.points; p += point_step)
      for (std::int32_t l = 0; l < c.lines; ++l) to(at(l, p), l == 0);
    out.pending() += "\"/>";
    out.end_record();
  }

  // The chart: axes, ticks, the curves, the largest section.
  line("<rect x=\"" + px(left) + "\" y=\"" + px(chart_top) + "\" width=\"" + px(plot_w) + "\" height=\"" + px(chart_h) +
       "\" fill=\"none\" stroke=\"#808080\"/>");
  const double xs = tick_step(x1 - x0);
  // Ticks are whole multiples of the step, worked out afresh from k so rounding does not add up.
  // From -0.3 to 7.7 the step is 2 and k runs from 0 to 3, giving 0, 2, 4 and 6. The k + 20 bounds
  // the number of ticks.
  for (double k = std::ceil(x0 / xs), last = std::min(std::floor(x1 / xs), k + 20); k <= last; ++k) {
    const double x = k * xs;
    line("<line x1=\"" + px(sx(x)) + "\" y1=\"" + px(chart_bottom) + "\" x2=\"" + px(sx(x)) + "\" y2=\"" +
         px(chart_bottom + 5) + "\" stroke=\"#808080\"/>");
    line("<text x=\"" + px(sx(x)) + "\" y=\"" + px(chart_bottom + 18) + "\" text-anchor=\"middle\">" + label(x) + "</text>");
  }
  const double ys = tick_step(s_top);
  // Areas start at 0, so k does too: a top of 54 has a step of 20 and ticks at 0, 20 and 40.
  for (double k = 0, last = std::min(std::floor(s_top / ys), 20.0); k <= last; ++k) {
    const double a = k * ys;
    line("<line x1=\"" + px(left - 5) + "\" y1=\"" + px(ss(a)) + "\" x2=\"" + px(left) + "\" y2=\"" + px(ss(a)) +
         "\" stroke=\"#808080\"/>");
    line("<text x=\"" + px(left - 8) + "\" y=\"" + px(ss(a) + 4) + "\" text-anchor=\"end\">" + label(a) + "</text>");
  }
  line("<text x=\"" + px(left + plot_w / 2) + "\" y=\"" + px(chart_bottom + 38) + "\" text-anchor=\"middle\">x</text>");
  line("<text x=\"18\" y=\"" + px(chart_top + chart_h / 2) + "\" transform=\"rotate(-90 18 " +
       px(chart_top + chart_h / 2) + ")\" text-anchor=\"middle\">S(x)</text>");
  // Pairs x and area by index, so both must have the same length. Empty sections draw nothing, as
  // a path without points would serve no purpose.
  const auto curve = [&](const Sections& s, const std::string& style) {
    if (s.x.empty()) return;
    out.pending() += "<path fill=\"none\" " + style + " d=\"";
    for (std::size_t i = 0; i < s.x.size(); ++i) {
      std::string& d = out.pending();
      d += i == 0 ? 'M' : 'L';
      d += px(sx(s.x[i])) + " " + px(ss(s.area[i]));
      // Breaks the text after every eighth point; path data allows white space between commands.
      if (i % 8 == 7) out.end_record();
    }
    out.pending() += "\"/>";
    out.end_record();
  };
  curve(m.sections, "stroke=\"#1f4e9c\" stroke-width=\"2\"");
  double legend_y = chart_top + 18;
  line("<text x=\"" + px(left + plot_w - 10) + "\" y=\"" + px(legend_y) + "\" text-anchor=\"end\" fill=\"#1f4e9c\">S(x), planes x = const</text>");
  // Decided by the option, not by the data: the legend entry appears even if the mean has no
  // sections and no curve is drawn.
  if (m.options.mach) {
    curve(m.oblique_mean, "stroke=\"#c0392b\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
    legend_y += 16;
    line("<text x=\"" + px(left + plot_w - 10) + "\" y=\"" + px(legend_y) +
         "\" text-anchor=\"end\" fill=\"#c0392b\">oblique S at Mach " + label(*m.options.mach) + ", averaged over " +
         std::to_string(m.options.rolls) + " roll angles</text>");
  }
  // Guards the reads at index 0 below.
  if (!m.sections.x.empty()) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < m.sections.area.size(); ++i)
      if (m.sections.area[i] > m.sections.area[at]) at = i;
    const double x = sx(m.sections.x[at]);
    line("<line x1=\"" + px(x) + "\" y1=\"" + px(top) + "\" x2=\"" + px(x) + "\" y2=\"" + px(chart_bottom) +
         "\" stroke=\"#e67e22\" stroke-dasharray=\"3 3\"/>");
    line("<circle cx=\"" + px(x) + "\" cy=\"" + px(ss(m.sections.area[at])) + "\" r=\"4\" fill=\"#e67e22\"/>");
    line("<text x=\"" + px(x + 6) + "\" y=\"" + px(ss(m.sections.area[at]) - 8) + "\" fill=\"#a04000\">largest S " +
         label(m.sections.area[at]) + " at x " + label(m.sections.x[at]) + "</text>");
  }
  line("</svg>");
}

}  // namespace lawgs
