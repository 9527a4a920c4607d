/*
 * Draws a surveyed configuration as an SVG picture of four panels and a legend. The survey is
 * complete before the first byte is written, so the Drawing constructor can settle the scales and
 * wrap the legend, and the height in the opening element follows from them. Calls must come in the
 * order begin(), object() for each object of the second pass, end(). Both passes must yield the
 * same objects in the same order, because the legend picks a look by place in the survey and the
 * drawing by place in the second pass.
 */
#include "lawgs/svg.h"

#include <algorithm>
#include <cmath>

#include "lawgs/labels.h"
#include "lawgs/output.h"
#include "lawgs/palette.h"
#include "lawgs/survey.h"
#include "lawgs/text.h"
#include "lawgs/views.h"

namespace lawgs {
namespace {

constexpr double margin = 16, header = 76, panel_w = 480, panel_h = 340, gap = 16, label_h = 22, pad = 12;
constexpr double legend_x = margin + 2 * panel_w + gap + 24, legend_w = 320, legend_row = 18;
// The characters of a legend line: its room right of the sample, 290 units,
// holds 36 capitals of the 12-unit sans-serif font (about 7.8 units each).
constexpr std::size_t legend_characters = 36;
constexpr double line_width = 1.2;
constexpr double width = legend_x + legend_w;
constexpr double panels_bottom = header + 2 * panel_h + gap;

// Where a view is drawn: its panel, and the scale and centre that fit it.
struct Frame {
  double x = 0, y = 0;  // top left of the panel
  double scale = 1, u_mid = 0, v_mid = 0;
};

// Zero means that a flat extent sets no limit; it is not a scale to draw with, and frames_for()
// skips it.
double fit(double extent, double room) { return extent > 0 ? room / extent : 0; }

// A coordinate of the picture as an attribute's text.
std::string px(double v) {
  // No decimals are kept, so this suits whole units: a stroke of 1.2 would come out as 1, which is
  // why that width goes through number_text().
  std::string text;
  append_fixed(text, v, 0);
  return text;
}

// The stroke of a look, as attributes.
std::string look_attributes(const Look& look) {
  std::string a = " stroke=\"" + std::string(look.colour) + "\"";
  if (!look.dashes.empty()) a += " stroke-dasharray=\"" + std::string(look.dashes) + "\"";
  return a;
}

// What an image's lines of the given width add to their object's look.
std::string image_style(double stroke) {
  // Narrowing to float keeps the shortest text short, such as 0.84, where a double's last digits
  // could show.
  return " stroke-opacity=\"" + number_text(static_cast<float>(image_opacity)) + "\" stroke-width=\"" +
         number_text(static_cast<float>(stroke * image_width)) + "\"";
}

// The three views along the axes share one scale, so that they compare; the
// oblique view has its own.
std::array<Frame, 4> frames_for(const Box& box) {
  std::array<Frame, 4> frames;
  // The room is 456 by 294 units: the panel less its padding and, in height, the label's strip.
  const double room_w = panel_w - 2 * pad, room_h = panel_h - label_h - 2 * pad;
  double common = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    Frame& f = frames[i];
    // Panels fill two columns row by row: panel 3 stands at x = 16 + 496 = 512 and y = 76 + 356 =
    // 432.
    f.x = margin + static_cast<double>(i % 2) * (panel_w + gap);
    f.y = header + static_cast<double>(i / 2) * (panel_h + gap);
    // The panel's place is already set, so an empty configuration still gets its four frames, at
    // the default scale.
    if (box.empty) continue;
    const Span s = span_of(drawing_views[i], box);
    f.u_mid = (s.u_min + s.u_max) / 2;
    f.v_mid = (s.v_min + s.v_max) / 2;
    const double fits[] = {fit(s.u_max - s.u_min, room_w), fit(s.v_max - s.v_min, room_h)};
    // The tighter of the two directions wins. A box of 2 by 2 by 0 gives the top view min(228,
    // 147) = 147, while the side view has no height to fit and takes 228 from its width.
    double scale = 0;
    for (double k : fits)
      if (k > 0) scale = scale > 0 ? std::min(scale, k) : k;
    if (i < 3 && scale > 0) common = common > 0 ? std::min(common, scale) : scale;
    f.scale = scale > 0 ? scale : 1;
  }
  // The smallest of the three scales replaces each view's own, 147 in that example. If none of the
  // three views has an extent, as with a single point, the scale is 1.
  for (std::size_t i = 0; i < 3; ++i) frames[i].scale = common > 0 ? common : 1;
  return frames;
}

class Drawing {
 public:
  Drawing(kit::OutStream& out, const Survey& survey, std::string file, std::string title)
      : out_(out), survey_(survey), frames_(frames_for(survey.box())), file_(std::move(file)), title_(std::move(title)) {
    // The entries are wrapped here, ahead of any output, because height() needs their number of
    // rows.
    for (const ObjectSummary& s : survey.objects()) {
      std::string text = std::to_string(s.number) + " " + collapsed(s.name) + " (" + std::to_string(s.lines) +
                         " x " + std::to_string(s.points) + ")";
      if (s.copies > 1) text += s.copies == 2 ? ", 1 image" : ", 3 images";
      legend_.push_back(wrapped(text, legend_characters));
      legend_rows_ += legend_.back().size();
      images_ = images_ || s.copies > 1;
    }
  }

  void begin();
  void object(const Object& object, std::size_t ordinal);
  void end();

 private:
  void line(const std::string& text) { put_lines(out_, text); }
  void point(const Frame& f, const View& v, const float* p, bool move);
  void copy_paths(const Object& object, const Copy& copy);
  void panel(std::size_t i);
  void legend();
  double height() const {
    // Two spare rows are added to the text lines and the note on images. With 37 lines and no
    // images the legend asks for 76 + 39 * 18 + 16 = 794 units, more than the 788 of the panels,
    // and the picture starts to grow.
    const double rows = static_cast<double>(legend_rows_ + (images_ ? 1 : 0)) + 2;
    return std::max(panels_bottom + margin, header + rows * legend_row + margin);
  }

  // The stream and the survey are borrowed and must outlive the drawing.
  kit::OutStream& out_;
  const Survey& survey_;
  std::array<Frame, 4> frames_;
  std::string file_;
  std::string title_;
  std::vector<std::vector<std::string>> legend_;  // the lines of each object's entry
  std::size_t legend_rows_ = 0;
  bool images_ = false;  // any object drawn has an image
  std::vector<float> buffer_;
  // Points written so far, counted on through all paths and objects to space the line breaks.
  int segments_ = 0;
};

void Drawing::begin() {
  const std::string w = px(width), h = px(height());
  line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " +
       h + "\" font-family=\"sans-serif\" font-size=\"12\">");
  line("<title>" + xml_escaped(file_) + "</title>");
  line("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
  line("<text x=\"16\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" + xml_escaped(file_) + "</text>");
  // Without xml:space the runs of blanks in the title would be drawn as one.
  line("<text x=\"16\" y=\"44\" xml:space=\"preserve\">" + xml_escaped(title_) + "</text>");
  std::string dims = "no points";
  const Box& b = survey_.box();
  if (!b.empty) {
    dims = "box:";
    const char axes[] = "xyz";
    for (std::size_t k = 0; k < 3; ++k) {
      const auto size = static_cast<float>(static_cast<double>(b.max[k]) - b.min[k]);
      dims += std::string(k > 0 ? ", " : " ") + axes[k] + " " + number_text(b.min[k]) + " .. " + number_text(b.max[k]) +
              " (" + number_text(size) + ")";
    }
  }
  line("<text x=\"16\" y=\"62\">" + xml_escaped(dims) + "</text>");
  for (std::size_t i = 0; i < 4; ++i) panel(i);
}

void Drawing::panel(std::size_t i) {
  const Frame& f = frames_[i];
  line("<rect x=\"" + px(f.x) + "\" y=\"" + px(f.y) + "\" width=\"" + px(panel_w) + "\" height=\"" + px(panel_h) +
       "\" fill=\"none\" stroke=\"#c8c8c8\"/>");
  line("<text x=\"" + px(f.x + 8) + "\" y=\"" + px(f.y + 16) + "\" fill=\"#505050\">" + drawing_views[i].label +
       "</text>");
}

void Drawing::point(const Frame& f, const View& v, const float* p, bool move) {
  std::string& out = out_.pending();
  // A move starts a new stroke and leaves the last one unjoined.
  out += move ? 'M' : 'L';
  append_fixed(out, f.x + panel_w / 2 + (v.u(p) - f.u_mid) * f.scale, 1);
  out += ' ';
  // SVG's y grows downwards, so v is subtracted. With scale 147 and centre (1, 0), the point (0,
  // 1) of the first panel lands at x = 16 + 240 - 147 = 109 and y = 76 + 22 + 159 - 147 = 110.
  append_fixed(out, f.y + label_h + (panel_h - label_h) / 2 - (v.v(p) - f.v_mid) * f.scale, 1);
  // Long paths go over many text lines.
  if (++segments_ % 8 == 0) out_.end_record();
}

// A ring of radius 2 about the current point, for a line of one point.
constexpr const char* dot = "m-2 0a2 2 0 1 0 4 0a2 2 0 1 0 -4 0m2 0";

// Each view draws the object's lines, then its columns (the n-th point of
// every line); a line of one point is a ring.
void Drawing::copy_paths(const Object& object, const Copy& copy) {
  const std::int32_t lines = object.lines, points = object.points;
  if (lines == 0 || points == 0) return;
  const auto at = [&](std::int32_t l, std::int32_t p) {
    // Points lie line after line, three floats each: with 4 points to a line, at(2, 1) starts at
    // float 3 * (2 * 4 + 1) = 27. The product is taken in size_t so that it cannot overflow 32
    // bits.
    return copy.xyz.data() + 3 * (static_cast<std::size_t>(l) * static_cast<std::size_t>(points) + static_cast<std::size_t>(p));
  };
  // Copy 0 is the object as written and inherits its group's stroke; an image's own attributes
  // override the group's width.
  const std::string style = copy.index == 0 ? "" : image_style(line_width);
  for (std::size_t i = 0; i < 4; ++i) {
    const Frame& f = frames_[i];
    const View& v = drawing_views[i];
    out_.pending() += "<path" + style + " d=\"";
    for (std::int32_t l = 0; l < lines; ++l) {
      for (std::int32_t p = 0; p < points; ++p) point(f, v, at(l, p), p == 0);
      // The ring is written in relative steps from the point just moved to: 2 units left, two half
      // circles, and back to the centre.
      if (points == 1) out_.pending() += dot;
    }
    // With a single line each column would be one point, a bare move that draws nothing.
    if (lines > 1)
      for (std::int32_t p = 0; p < points; ++p)
        for (std::int32_t l = 0; l < lines; ++l) point(f, v, at(l, p), l == 0);
    out_.pending() += "\"/>";
    out_.end_record();
  }
}

void Drawing::object(const Object& object, std::size_t ordinal) {
  // The look is set once on the group, so the paths of the object and its images share colour and
  // dashes.
  line("<g fill=\"none\"" + look_attributes(object_look(ordinal)) + " stroke-width=\"" +
       number_text(static_cast<float>(line_width)) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">");
  line("<title>" + std::to_string(object.number) + " " + xml_escaped(object.name) + "</title>");
  for_each_copy(object, buffer_, [&](const Copy& copy) { copy_paths(object, copy); });
  line("</g>");
}

void Drawing::legend() {
  double y = header + 12;
  constexpr double sample_width = 3;
  // Both helpers read y by reference: sample() draws at the current row and text() moves on to the
  // next.
  const auto sample = [&](const std::string& attributes) {
    line("<line x1=\"" + px(legend_x) + "\" y1=\"" + px(y) + "\" x2=\"" + px(legend_x + 22) + "\" y2=\"" + px(y) +
         "\"" + attributes + "/>");
  };
  const auto text = [&](const std::string& words) {
    line("<text x=\"" + px(legend_x + 30) + "\" y=\"" + px(y + 4) + "\">" + xml_escaped(words) + "</text>");
    y += legend_row;
  };
  for (std::size_t i = 0; i < legend_.size(); ++i) {
    // The sample must come before the words, which advance y; a wrapped entry thus has its sample
    // beside its first line.
    sample(look_attributes(object_look(i)) + " stroke-width=\"" + px(sample_width) + "\"");
    for (const std::string& words : legend_[i]) text(words);
  }
  if (images_) {
    // Grey, as this row speaks for the images of every object, whatever their colour.
    sample(" stroke=\"#808080\"" + image_style(sample_width));
    text("mirrored images: paler, thinner lines");
  }
}

void Drawing::end() {
  legend();
  line("</svg>");
}

}  // namespace

void write_svg(const Survey& survey, Selected& objects, const std::string& file, kit::OutStream& out) {
  Drawing drawing(out, survey, file, objects.title());
  drawing.begin();
  Object object;
  // The ordinal counts the objects taken, not the numbers they carry in the file: if the first is
  // left out, the second gets the first look.
  for (std::size_t ordinal = 0; objects.next(object); ++ordinal) drawing.object(object, ordinal);
  drawing.end();
}

}  // namespace lawgs
