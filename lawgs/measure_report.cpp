// The report of lawgs measure: a table for people, CSV tables for a
// spreadsheet, JSON with everything.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "lawgs/measure.h"
#include "lawgs/output.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

// Turns a finished Measurement into text in one of three forms, chosen by write_measurement from
// m.options.format. The writers walk the same data in much the same order: copies, the sets they
// form, projected areas, sections and wave drag, then the oblique results, which appear only when
// options.mach is set. The arrays of the topology are read with the index of the copy in
// mesh.copies, so the two must stay in step. Copies, sets, lines and points are counted from 0 in
// memory and from 1 in the output. The table rounds for reading, while CSV and JSON write 17
// digits so that a program gets the same double back.
constexpr const char* projection_method =
    "union of the triangles' projections: exact along scanlines, midpoint rule across";
// Caps the table only: JSON lists each entry of set.open, and CSV gives just the count.
constexpr std::size_t listed_open_edges = 10;

// A number as people read it (7 digits), or as a program reads it back (17).
std::string figure(double v, int digits = 7) {
  // NaN ends here as well as the infinities, so callers may pass a result that overflowed.
  if (!std::isfinite(v)) return "out of range";
  // The longest text at 17 digits, such as -1.2345678901234567e-308, takes 24 characters and the
  // closing null, so 40 leaves room.
  char text[40];
  // Adding 0.0 turns a negative zero into a plain one, so that "-0" is not printed.
  std::snprintf(text, sizeof text, "%.*g", digits, v + 0.0);
  return text;
}

// JSON has no literal for an infinity or NaN, so those become null.
std::string json_number(double v) { return std::isfinite(v) ? figure(v, 17) : "null"; }

// The number here is c.number, the object's, which is not the row of the copy in the table: object
// 3 may give "3 'wing'" in row 5, followed by its label in brackets if it has one.
std::string copy_name(const MeshCopy& c) {
  std::string text = std::to_string(c.number) + " '" + c.name + "'";
  if (!c.label.empty()) text += " (" + std::string(c.label) + ")";
  return text;
}

// The copies of a set by their numbers in the table, between `separator`s.
std::string copy_list(const SurfaceSet& set, const char* separator) {
  // The set holds indices from 0, so copies {0, 2} with the separator ", " give "1, 3".
  std::string text;
  for (std::uint32_t c : set.copies) {
    if (!text.empty()) text += separator;
    text += std::to_string(c + 1);
  }
  return text;
}

// Only exactly 1 takes the singular; 0 reads as "0 edges".
std::string plural(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Tells which way the normals of a copy point, from the turned flag of the topology. The result is
// a string literal, so it is not null and needs no freeing; it is empty when there is no answer,
// which write_json tests by its first character.
const char* faces(const Measurement& m, std::size_t copy) {
  const std::int32_t set = m.topology.set_of[copy];
  if (set < 0) return "";
  const SurfaceSet& s = m.topology.sets[static_cast<std::size_t>(set)];
  // In and out mean something only where the set bounds a volume, by itself or together with its
  // mirror image.
  if (!s.closed && !s.half) return "";
  return m.topology.turned[copy] ? "in" : "out";
}

// The strict comparison keeps the first of equal areas. An empty Sections also gives 0, so callers
// check that there are stations before they use the index.
std::size_t largest_at(const Sections& s) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < s.area.size(); ++i)
    if (s.area[i] > s.area[at]) at = i;
  return at;
}

// Where an open edge starts: its object, line and point, counted from 1.
std::string open_edge_place(const Measurement& m, const OpenEdge& e) {
  const MeshCopy& c = m.mesh.copies[e.copy];
  const auto per_line = static_cast<std::uint32_t>(std::max(c.points, 1));
  return "object " + copy_name(c) + ", line " + std::to_string(e.from / per_line + 1) + ", point " +
         std::to_string(e.from % per_line + 1);
}

// The order of the tests matters: the open edges of a half lie in the plane y = 0, so it has to be
// caught before the test of plane_edges, which would describe it without its volume. The last line
// is for a set that has no open edges and yet is not marked closed.
std::string set_state(const SurfaceSet& s) {
  if (s.closed) return "closed, volume " + figure(s.volume);
  if (s.half)
    return "open: " + plural(s.open_edges, "edge", "edges") +
           ", all in the plane y = 0: a half, with its mirror image a volume of " + figure(s.volume);
  if (s.plane_edges > 0)
    return "open: " + plural(s.open_edges, "edge", "edges") + ", " + std::to_string(s.plane_edges) +
           " in the plane y = 0, where its mirror image meets it";
  if (s.open_edges > 0) return "open: " + plural(s.open_edges, "edge", "edges");
  return "not closed";
}

// An empty box is answered first, so its limits are not printed as if they were measured.
// Otherwise the text runs like "x 0 .. 10, y -2 .. 2, z 0 .. 1".
std::string box_text(const Box& b) {
  if (b.empty) return "no points";
  std::string text;
  const char axes[] = "xyz";
  for (std::size_t k = 0; k < 3; ++k)
    text += std::string(k > 0 ? ", " : "") + axes[k] + " " + number_text(b.min[k]) + " .. " + number_text(b.max[k]);
  return text;
}

// In degrees: Mach 2 gives asin(0.5) = 30, Mach 1 gives 90. Below Mach 1 the arcsine has no real
// value and the result is NaN.
double mach_angle(double mach) { return std::asin(1 / mach) * 180 / std::numbers::pi; }

// The text brings its own leading colon or space, because the caller puts it straight after "wave
// drag D/q". Zero terms means there was no distribution to work from, so no figure is shown.
std::string drag_text(const WaveDrag& d) {
  if (d.terms == 0) return ": no area distribution";
  std::string text = " " + figure(d.d_over_q) + " (" + wave_drag_method + ", " + plural(d.terms, "term", "terms") + ")";
  if (d.ends_open) text += "; S is not zero at an end: the base is left out";
  return text;
}

// Writes lines to a stream it refers to but does not own, so the stream must outlive it. Columns
// need all their rows at once, since the widths are known only after the last row is seen.
class Table {
 public:
  explicit Table(kit::OutStream& out) : out_(out) {}
  void line(const std::string& text) { put_lines(out_, text); }
  // Columns padded to their widest cell; those marked right-aligned are.
  void columns(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right) {
    // There is one width per flag in `right`, so a row may have fewer cells than there are flags
    // but not more.
    std::vector<std::size_t> width(right.size(), 0);
    for (const auto& row : rows)
      for (std::size_t k = 0; k < row.size(); ++k) width[k] = std::max(width[k], row[k].size());
    for (const auto& row : rows) {
      std::string text;
      for (std::size_t k = 0; k < row.size(); ++k) {
        const std::string pad(width[k] - row[k].size(), ' ');
        if (k > 0) text += "  ";
        // In a column 5 wide, "ab" becomes "   ab" when right-aligned and "ab   " when not. A
        // left-aligned last cell gets no padding, and the loop below strips what empty cells leave
        // at the end.
        text += right[k] ? pad + row[k] : row[k] + (k + 1 < row.size() ? pad : "");
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      line(text);
    }
  }

 private:
  kit::OutStream& out_;
};

// Writes the report for people from top to bottom, each part as soon as it is ready. The long
// listings of stations come last, so the summary stays together at the top.
void write_table(const Measurement& m, kit::OutStream& out) {
  Table t(out);
  const Mesh& mesh = m.mesh;
  const Topology& top = m.topology;
  t.line("lawgs measure: " + printable(m.file));
  t.line("title: " + printable(mesh.title));
  t.line("box: " + box_text(mesh.box) + "; size " + figure(mesh.size) + "; tolerance " + figure(top.tolerance) + " (" +
         figure(m.options.tolerance) + " of the size); lengths as the file's");
  t.line("");
  std::vector<std::vector<std::string>> rows{{"#", "copy", "grid", "triangles", "wetted area", "set", "faces"}};
  std::int64_t triangles = 0;
  for (std::size_t i = 0; i < mesh.copies.size(); ++i) {
    const MeshCopy& c = mesh.copies[i];
    // Negative for a copy that belongs to no set; its cell is then left blank.
    const std::int32_t set = top.set_of[i];
    triangles += c.triangles;
    // Seven cells, matching the header and the seven alignment flags below; a new column has to be
    // added in all of these and in the total row. A copy that is not placed shows the reason where
    // its triangles would be counted, and no area.
    rows.push_back({std::to_string(i + 1), copy_name(c), std::to_string(c.lines) + " x " + std::to_string(c.points),
                    c.placed ? std::to_string(c.triangles) : "not placed: out of range", c.placed ? figure(c.area) : "",
                    set < 0 ? "" : std::to_string(set + 1), faces(m, i)});
  }
  rows.push_back({"", "total", "", std::to_string(triangles), figure(m.wetted_area()), "", ""});
  t.columns(rows, {true, false, true, true, true, true, false});
  t.line("");
  t.line(std::string("projected areas (") + projection_method + ", " + std::to_string(projection_lines) + " strips):");
  // Two digits are enough for the error, which is itself an estimate.
  t.columns({{"  planform (x-y)", figure(m.planform.area), "error " + figure(m.planform.error, 2)},
             {"  frontal (y-z)", figure(m.frontal.area), "error " + figure(m.frontal.error, 2)},
             {"  side (x-z)", figure(m.side.area), "error " + figure(m.side.error, 2)}},
            {false, true, false});
  t.line("");
  t.line("sets of copies that share edges (" + plural(static_cast<std::int64_t>(top.sets.size()), "set", "sets") +
         "; volume of the closed ones and of the halves with their images " + figure(m.closed_volume()) + "):");
  for (std::size_t s = 0; s < top.sets.size(); ++s) {
    const SurfaceSet& set = top.sets[s];
    const std::string copies = copy_list(set, ", ");
    std::string text = "  set " + std::to_string(s + 1) + " (" + (set.copies.size() == 1 ? "copy " : "copies ") + copies +
                       "): " + set_state(set);
    // For a set with an inside, the copies are split by the way their normals point. For the rest
    // only the agreement between neighbours can be told.
    if (set.closed || set.half) {
      std::string out_list, in_list;
      for (std::uint32_t c : set.copies) {
        std::string& list = top.turned[c] ? in_list : out_list;
        list += (list.empty() ? "" : ", ") + std::to_string(c + 1);
      }
      // A comma in the list means more than one copy: "3" gives " on copy 3", and "1, 2" gives "
      // on copies 1, 2".
      const auto on = [&](const std::string& list) {
        return std::string(list.find(',') == std::string::npos ? " on copy " : " on copies ") + list;
      };
      // The copies are named only when they differ. With 1 and 3 facing out and 2 facing in, the
      // text is "; normals out on copies 1, 3, in on copy 2".
      text += in_list.empty() ? "; normals out" : out_list.empty() ? "; normals in" : "; normals out" + on(out_list) + ", in" + on(in_list);
    } else {
      text += set.turned_edges == 0 ? "; neighbours agree"
                                    : "; neighbours disagree along " + plural(set.turned_edges, "edge", "edges");
    }
    t.line(text);
    // With 13 entries, ten are listed and the line after them says "and 3 open edges more".
    for (std::size_t i = 0; i < set.open.size() && i < listed_open_edges; ++i)
      t.line("    open edge from " + open_edge_place(m, set.open[i]));
    if (set.open.size() > listed_open_edges)
      t.line("    and " + plural(static_cast<std::int64_t>(set.open.size() - listed_open_edges), "open edge", "open edges") +
             " more");
    if (set.crowded_edges > 0) t.line("    " + plural(set.crowded_edges, "edge", "edges") + " shared by three triangles or more");
    if (set.twisted_edges > 0)
      t.line("    " + plural(set.twisted_edges, "edge", "edges") + " where the normals cannot be made to agree");
    // A gap within the tolerance is passed over here, while CSV and JSON give the figure in any
    // case.
    if (set.widest_gap > top.tolerance)
      t.line("    gaps up to " + figure(set.widest_gap) + " between open edges of different copies");
  }
  // Remarks on single copies, joined on one line, such as "copy 2: 1 collapsed line, 3 panels of
  // no area". A copy with nothing to remark gets no line.
  for (std::size_t i = 0; i < mesh.copies.size(); ++i) {
    const MeshCopy& c = mesh.copies[i];
    std::vector<std::string> notes;
    if (top.collapsed_lines[i] > 0) notes.push_back(plural(top.collapsed_lines[i], "collapsed line", "collapsed lines"));
    if (c.panels.partial > 0) notes.push_back(plural(c.panels.partial, "panel", "panels") + " with a part of no area");
    if (c.panels.empty > 0) notes.push_back(plural(c.panels.empty, "panel", "panels") + " of no area");
    // A copy that is not placed has already been explained in its row above, so this is kept for
    // placed ones.
    if (c.placed && c.triangles == 0) notes.push_back("no surface");
    if (notes.empty()) continue;
    std::string text = "  copy " + std::to_string(i + 1) + ":";
    for (std::size_t k = 0; k < notes.size(); ++k) text += (k > 0 ? "," : "") + std::string(" ") + notes[k];
    t.line(text);
  }
  t.line("");
  // Serves both the plain and the oblique sections. The early return for no stations is what makes
  // front(), back() and the index from largest_at valid further down.
  const auto sections_line = [&](const std::string& what, const Sections& s) {
    if (s.x.empty()) {
      t.line(what + ": no surface to cut");
      return;
    }
    // Two different counts: with open_ends {0, 2, 1} there are 3 open pieces at 2 stations.
    std::int64_t open = 0, stations = 0;
    for (std::int64_t e : s.open_ends) {
      open += e;
      // The comparison adds 1 for a station with any open piece, however many it has.
      stations += e > 0;
    }
    const std::size_t at = largest_at(s);
    std::string text = what + ": " + plural(static_cast<std::int64_t>(s.x.size()), "station", "stations");
    if (!s.x.empty())
      text += ", x " + figure(s.x.front()) + " .. " + figure(s.x.back()) + "; largest " + figure(s.area[at]) +
              " at x " + figure(s.x[at]);
    text += open == 0 ? "; every cut closes"
                      : "; " + plural(stations, "station has", "stations have") + " cuts that do not close (" +
                            plural(open, "open piece", "open pieces") + ")";
    t.line(text);
  };
  sections_line("cross-sections S(x)", m.sections);
  t.line("wave drag D/q" + drag_text(m.drag));
  if (m.options.mach) {
    sections_line("oblique sections at Mach " + figure(*m.options.mach) + " (planes at the Mach angle " +
                      figure(mach_angle(*m.options.mach), 5) + " degrees, S seen along x, averaged over " +
                      plural(m.options.rolls, "roll angle", "roll angles") + ")",
                  m.oblique_mean);
    // Without stations the line above has already said that there is no surface to cut, so no drag
    // is given.
    if (!m.oblique_mean.x.empty())
      t.line("wave drag D/q at Mach " + figure(*m.options.mach) + " " + figure(m.oblique_drag) +
             " (averaged over the roll angles)");
  }
  // This also skips the oblique table below, which would have no surface to show either.
  if (m.sections.x.empty()) return;
  t.line("");
  std::vector<std::vector<std::string>> s_rows{{"x", "S(x)"}};
  for (std::size_t i = 0; i < m.sections.x.size(); ++i)
    s_rows.push_back({figure(m.sections.x[i]), figure(m.sections.area[i])});
  t.columns(s_rows, {true, true});
  if (!m.options.mach) return;
  t.line("");
  // Only the mean over the roll angles is tabulated here; the curve of each angle is in the CSV
  // and JSON forms.
  std::vector<std::vector<std::string>> o_rows{{"x", "mean oblique S"}};
  for (std::size_t i = 0; i < m.oblique_mean.x.size(); ++i)
    o_rows.push_back({figure(m.oblique_mean.x[i]), figure(m.oblique_mean.area[i])});
  t.columns(o_rows, {true, true});
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside
// it: a"b becomes "a""b". Without this, a name with a comma would push the rest of its row one
// column along.
std::string csv_text(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Writes several tables one after another, each with its own header and parted from the next by an
// empty line. A reader has to split at those lines, since the number of columns changes from table
// to table.
void write_csv(const Measurement& m, kit::OutStream& out) {
  const auto line = [&](const std::string& text) { put_lines(out, text); };
  // A value that is not finite leaves its cell empty, so a numeric column holds no words and the
  // row keeps its columns.
  const auto n = [](double v) { return std::isfinite(v) ? figure(v, 17) : std::string(); };
  line("copy,object,name,image,lines,points,triangles,wetted_area,set,faces");
  std::int64_t triangles = 0;
  for (std::size_t i = 0; i < m.mesh.copies.size(); ++i) {
    const MeshCopy& c = m.mesh.copies[i];
    const std::int32_t set = m.topology.set_of[i];
    triangles += c.triangles;
    // For a copy that is not placed the lone "," stands for two empty cells, triangles and
    // wetted_area, so that set and faces stay under their headings.
    line(std::to_string(i + 1) + "," + std::to_string(c.number) + "," + csv_text(c.name) + "," +
         csv_text(std::string(c.label)) + "," + std::to_string(c.lines) + "," + std::to_string(c.points) + "," +
         (c.placed ? std::to_string(c.triangles) + "," + n(c.area) : ",") + "," + (set < 0 ? "" : std::to_string(set + 1)) +
         "," + faces(m, i));
  }
  // Six commas bring the count under triangles, the seventh column; the two at the end leave set
  // and faces empty.
  line("total,,,,,," + std::to_string(triangles) + "," + n(m.wetted_area()) + ",,");
  line("");
  line("set,copies,closed,volume,open_edges,plane_edges,crowded_edges,turned_edges,twisted_edges,widest_gap");
  for (std::size_t s = 0; s < m.topology.sets.size(); ++s) {
    const SurfaceSet& set = m.topology.sets[s];
    // Parted by spaces, so that the list stays in one cell without quotes.
    const std::string copies = copy_list(set, " ");
    // Each choice supplies two cells, closed and volume: "yes," or "half," with the volume after
    // it, or "no," with the volume left empty.
    line(std::to_string(s + 1) + "," + copies + "," +
         (set.closed ? "yes," + n(set.volume) : set.half ? "half," + n(set.volume) : "no,") + "," +
         std::to_string(set.open_edges) + "," + std::to_string(set.plane_edges) + "," + std::to_string(set.crowded_edges) + "," +
         std::to_string(set.turned_edges) + "," + std::to_string(set.twisted_edges) + "," + n(set.widest_gap));
  }
  line("");
  line("projection,area,error");
  line("planform,"+ n(m.planform.area) + "," + n(m.planform.error));
  line("frontal," + n(m.frontal.area) + "," + n(m.frontal.error));
  line("side," + n(m.side.area) + "," + n(m.side.error));
  line("");
  line("x,S,open_ends");
  for (std::size_t i = 0; i < m.sections.x.size(); ++i)
    line(n(m.sections.x[i]) + "," + n(m.sections.area[i]) + "," + std::to_string(m.sections.open_ends[i]));
  line("");
  line("wave_drag,terms,ends_open");
  line(n(m.drag.d_over_q) + "," + std::to_string(m.drag.terms) + "," + (m.drag.ends_open ? "yes" : "no"));
  if (!m.options.mach) return;
  line("");
  // S(x, theta) of each roll angle, then their mean.
  std::string head = "x";
  // One column per roll angle, headed by the angle itself, as in S_0.5. The rows below go through
  // m.oblique in the same order, which is what ties a column to its heading.
  for (const ObliqueCut& c : m.oblique) head += ",S_" + n(c.theta);
  line(head + ",mean_oblique_S,open_ends");
  for (std::size_t i = 0; i < m.oblique_mean.x.size(); ++i) {
    std::string row = n(m.oblique_mean.x[i]);
    // Indexed by the station of the mean, so each roll angle must have at least as many stations
    // as oblique_mean.
    for (const ObliqueCut& c : m.oblique) row += "," + n(c.sections.area[i]);
    line(row + "," + n(m.oblique_mean.area[i]) + "," + std::to_string(m.oblique_mean.open_ends[i]));
  }
  line("");
  line("roll_angle,wave_drag");
  for (const ObliqueCut& c : m.oblique) line(n(c.theta) + "," + n(c.drag.d_over_q));
  line("mean," + n(m.oblique_drag));
}

// Builds JSON text piece by piece and places the commas itself. It does not check the structure:
// the caller must match each open with its close and give a key before each value inside an
// object. For example, open('{'), key("a"), number(1), key("b"), number(2), close('}') gives
// {"a":1,"b":2}.
class Json {
 public:
  // The comma goes before the key, if one is due; setting fresh_ afterwards keeps another from
  // coming between the colon and the value.
  void key(const char* k) { comma(); text_ += json_string(k) + ":"; fresh_ = true; }
  // Takes text that is already valid JSON, such as null or a formatted number; plain text has to
  // go through string(), which escapes it.
  void value(const std::string& raw) { comma(); text_ += raw; }
  void number(double v) { value(json_number(v)); }
  void integer(std::int64_t v) { value(std::to_string(v)); }
  void string(std::string_view s) { value(json_string(s)); }
  void boolean(bool b) { value(b ? "true" : "false"); }
  // A member: its key, then its value.
  void number(const char* k, double v) { key(k); number(v); }
  void integer(const char* k, std::int64_t v) { key(k); integer(v); }
  void string(const char* k, std::string_view s) { key(k); string(s); }
  void boolean(const char* k, bool b) { key(k); boolean(b); }
  // An object or array is itself an item of what encloses it, so it may need a comma before it,
  // but its first item does not.
  void open(char c) { comma(); text_ += c; fresh_ = true; }
  // No comma is asked for, so an empty array comes out as []. Clearing fresh_ makes whatever
  // follows the bracket start with a comma.
  void close(char c) { text_ += c; fresh_ = false; }
  // A value that is not finite becomes a null element and is not dropped, so arrays that run side
  // by side, like x and area, keep the same positions.
  void numbers(const std::vector<double>& v) {
    open('[');
    for (double x : v) number(x);
    close(']');
  }
  const std::string& text() const { return text_; }

 private:
  void comma() {
    if (!fresh_) text_ += ',';
    fresh_ = false;
  }
  std::string text_;
  // True when the next item needs no comma before it: at the start, after an opening bracket and
  // after a key.
  bool fresh_ = true;
};

// Writes members only, without braces, so the caller must have an object open. With no stations
// the arrays are empty and "largest" is absent.
void sections_json(Json& j, const Sections& s) {
  j.key("x");
  j.numbers(s.x);
  j.key("area");
  j.numbers(s.area);
  j.key("open_ends");
  j.open('[');
  for (std::int64_t e : s.open_ends) j.integer(e);
  j.close(']');
  if (s.x.empty()) return;
  const std::size_t at = largest_at(s);
  j.key("largest");
  j.open('{');
  j.number("x", s.x[at]);
  j.number("area", s.area[at]);
  j.close('}');
}

// Writes a whole object, so it serves both as the value after a key and as an element of an array.
void drag_json(Json& j, const WaveDrag& d) {
  j.open('{');
  j.string("method", wave_drag_method);
  j.integer("terms", d.terms);
  j.number("d_over_q", d.d_over_q);
  j.boolean("ends_open", d.ends_open);
  j.close('}');
}

// Gathers the whole document in memory and hands it to the stream in one piece at the end.
void write_json(const Measurement& m, kit::OutStream& out) {
  Json j;
  j.open('{');
  j.string("file", m.file);
  j.string("title", m.mesh.title);
  j.string("units", "as the file's");
  j.key("box");
  j.open('{');
  // With no points the box is written as an empty object, {}.
  if (!m.mesh.box.empty) {
    j.key("min");
    j.numbers({m.mesh.box.min[0], m.mesh.box.min[1], m.mesh.box.min[2]});
    j.key("max");
    j.numbers({m.mesh.box.max[0], m.mesh.box.max[1], m.mesh.box.max[2]});
  }
  j.close('}');
  j.number("size", m.mesh.size);
  j.key("tolerance");
  j.open('{');
  j.number("fraction", m.options.tolerance);
  j.number("length", m.topology.tolerance);
  j.close('}');
  j.key("copies");
  j.open('[');
  std::int64_t triangles = 0;
  for (std::size_t i = 0; i < m.mesh.copies.size(); ++i) {
    const MeshCopy& c = m.mesh.copies[i];
    triangles += c.triangles;
    j.open('{');
    j.integer("object", c.number);
    j.string("name", c.name);
    j.string("image", c.label);
    j.integer("lines", c.lines);
    j.integer("points", c.points);
    j.boolean("placed", c.placed);
    j.integer("triangles", c.triangles);
    j.integer("panels", c.panels.panels);
    j.integer("panels_part_no_area", c.panels.partial);
    j.integer("panels_no_area", c.panels.empty);
    j.integer("collapsed_lines", m.topology.collapsed_lines[i]);
    // Written for copies that are not placed too, unlike in the other two forms; a reader tells
    // them apart by "placed".
    j.number("wetted_area", c.area);
    j.key("set");
    // A negative index means no set and becomes null; otherwise the number matches the position in
    // "sets", counted from 1.
    if (m.topology.set_of[i] < 0) j.value("null");
    else j.integer(m.topology.set_of[i] + 1);
    j.key("faces");
    if (*faces(m, i) == 0) j.value("null");
    else j.string(faces(m, i));
    j.close('}');
  }
  j.close(']');
  j.key("total");
  j.open('{');
  j.integer("triangles", triangles);
  j.number("wetted_area", m.wetted_area());
  j.number("closed_volume", m.closed_volume());
  j.close('}');
  j.key("projected");
  j.open('{');
  j.string("method", projection_method);
  j.integer("strips", projection_lines);
  // The first element is spelled std::pair so that the type of the list can be deduced; the others
  // are converted to it. Pointers spare copying the results.
  for (auto [name, p] : {std::pair{"planform", &m.planform}, {"frontal", &m.frontal}, {"side", &m.side}}) {
    j.key(name);
    j.open('{');
    j.number("area", p->area);
    j.number("error", p->error);
    j.close('}');
  }
  j.close('}');
  j.key("sets");
  j.open('[');
  for (const SurfaceSet& s : m.topology.sets) {
    j.open('{');
    j.key("copies");
    j.open('[');
    for (std::uint32_t c : s.copies) j.integer(c + 1);
    j.close(']');
    j.integer("triangles", s.triangles);
    j.boolean("closed", s.closed);
    j.boolean("half", s.half);
    j.integer("plane_edges", s.plane_edges);
    j.key("volume");
    // The key is written in either case, with null where the set bounds no volume, so readers can
    // count on finding it.
    if (s.closed || s.half) j.number(s.volume);
    else j.value("null");
    j.integer("open_edges", s.open_edges);
    j.integer("crowded_edges", s.crowded_edges);
    j.integer("turned_edges", s.turned_edges);
    j.integer("twisted_edges", s.twisted_edges);
    j.number("widest_gap", s.widest_gap);
    j.key("open");
    j.open('[');
    for (const OpenEdge& e : s.open) {
      const MeshCopy& c = m.mesh.copies[e.copy];
      // The same arithmetic as in open_edge_place; the two must change together, or the table and
      // the JSON will name different points.
      const auto per_line = static_cast<std::uint32_t>(std::max(c.points, 1));
      j.open('{');
      j.integer("copy", e.copy + 1);
      j.integer("line", e.from / per_line + 1);
      j.integer("point", e.from % per_line + 1);
      j.close('}');
    }
    j.close(']');
    j.close('}');
  }
  j.close(']');
  j.key("sections");
  j.open('{');
  sections_json(j, m.sections);
  j.close('}');
  j.key("wave_drag");
  drag_json(j, m.drag);
  j.key("mach");
  // The key "mach" is always present: null if no Mach number was asked for, otherwise an object
  // with all the oblique results.
  if (!m.options.mach) {
    j.value("null");
  } else {
    j.open('{');
    j.number("mach", *m.options.mach);
    j.number("mach_angle", mach_angle(*m.options.mach));
    j.key("roll_angles");
    j.open('[');
    // The arrays roll_angles, wave_drag and areas all follow the order of m.oblique, so entry i of
    // each belongs to the same angle.
    for (const ObliqueCut& c : m.oblique) j.number(c.theta);
    j.close(']');
    j.key("wave_drag");
    j.open('[');
    for (const ObliqueCut& c : m.oblique) drag_json(j, c.drag);
    j.close(']');
    j.key("areas");  // S(x, theta) of each roll angle, at the stations of mean_sections
    j.open('[');
    for (const ObliqueCut& c : m.oblique) j.numbers(c.sections.area);
    j.close(']');
    j.number("mean_wave_drag", m.oblique_drag);
    j.key("mean_sections");
    j.open('{');
    sections_json(j, m.oblique_mean);
    j.close('}');
    j.close('}');
  }
  j.close('}');
  put_lines(out, j.text());
}

}  // namespace

// Each format has its own writer and returns at once. There is no default, so a new MeasureFormat
// writes nothing until it is given a case here.
void write_measurement(const Measurement& m, kit::OutStream& out) {
  switch (m.options.format) {
    case MeasureFormat::Table: write_table(m, out); return;
    case MeasureFormat::Csv: write_csv(m, out); return;
    case MeasureFormat::Json: write_json(m, out); return;
  }
}

}  // namespace lawgs
