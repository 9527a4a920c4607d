/*
 * Builds the page front to back on one output stream: head with error trap and style, the fixed
 * body, a JSON data block, then the viewer script. write_html takes objects one at a time from the
 * selection, and write_object turns each into a JSON record whose copies go through write_points.
 * Commas are put ahead of an element, since it is not known beforehand whether another follows.
 * Names pass through xml_escaped in markup and json_string in data.
 */
#include "lawgs/html.h"

#include "lawgs/labels.h"
#include "lawgs/output.h"
#include "lawgs/palette.h"
#include "lawgs/placement.h"
#include "lawgs/text.h"

namespace lawgs {
namespace {

// Any fault of the page's script shows in its title and its status line, for
// the people who look and the tests that read the page.
constexpr const char* error_trap = R"(<script>
window.addEventListener('error', function (event) {
  document.title = 'lawgs: script error';
  var status = document.getElementById('lawgs-status');
  if (status) {
    status.setAttribute('data-state', 'error');
    status.textContent = 'script error: ' + event.message;
  }
});
</script>)";

// The canvas starts at 260px because the panel is that wide; border-box keeps padding and border
// inside that width. Change both numbers together.
constexpr const char* style = R"(<style>
html, body { margin: 0; height: 100%; font: 13px sans-serif; color: #202020; background: #ffffff; }
#side { position: absolute; top: 0; left: 0; bottom: 0; width: 260px; overflow: auto; padding: 10px;
        box-sizing: border-box; border-right: 1px solid #d0d0d0; background: #f7f7f7; }
#view { position: absolute; top: 0; left: 260px; cursor: grab; }
#side h1 { font-size: 15px; margin: 0 0 4px 0; word-break: break-all; }
#side p { margin: 4px 0; }
#objects label { display: block; overflow-wrap: anywhere; margin-bottom: 2px; }
.swatch { display: inline-block; width: 18px; height: 0; margin: 0 4px 3px 2px; vertical-align: middle; }
#readout { min-height: 3em; font-family: monospace; white-space: pre-wrap; }
button { margin: 2px 2px 2px 0; }
</style>)";

// The ids and data-view values are the page's handles for scripts; the error trap above finds
// lawgs-status by its id. The file and title elements are empty here, as their text goes out in
// the data block.
constexpr const char* body = R"(<div id="side">
<h1 id="file"></h1>
<p id="title"></p>
<p id="box"></p>
<p><button data-view="top">top</button><button data-view="side">side</button><button data-view="front">front</button><button data-view="rear">rear</button><button data-view="oblique">oblique</button></p>
<p id="images-switch"><label><input type="checkbox" id="images" checked> mirrored images (paler, thinner)</label></p>
<div id="objects"></div>
<p>Drag to turn, shift-drag to move, wheel to zoom, double-click to fit.</p>
<p id="readout"></p>
<p id="lawgs-status" data-state="loading">loading</p>
</div>
<canvas id="view" width="800" height="600"></canvas>)";

void line(kit::OutStream& out, std::string_view text) { put_lines(out, text); }

// The points of every copy as JSON numbers, eight points a text line.
void write_points(kit::OutStream& out, std::span<const float> xyz) {
  std::string& text = out.pending();
  for (std::size_t i = 0; i < xyz.size(); ++i) {
    if (i > 0) text += ',';
    append_number(text, xyz[i]);
    // The break falls between a number and the next comma, where JSON allows white space.
    if (i % 24 == 23) out.end_record();
  }
}

// An object: its name as read and as the panel shows it, its counts, its
// look, and its copies.
void write_object(kit::OutStream& out, const Object& object, std::size_t ordinal, std::vector<float>& buffer) {
  out.pending() += ordinal > 0 ? "," : "";
  const Look look = object_look(ordinal);
  std::string dashes;
  // Blanks become commas so that the pattern fits a JSON array: "9 3" gives [9,3], and an empty
  // pattern gives [].
  for (char c : look.dashes) dashes += c == ' ' ? ',' : c;
  line(out, "{\"name\":" + json_string(object.name) + ",\"label\":" + json_string(collapsed(object.name)) +
                ",\"number\":" + std::to_string(object.number) + ",\"lines\":" + std::to_string(object.lines) +
                ",\"points\":" + std::to_string(object.points) + ",\"colour\":\"" + std::string(look.colour) +
                "\",\"dashes\":[" + dashes + "],\"copies\":[");
  bool first = true;
  for_each_copy(object, buffer, [&](const Copy& copy) {
    // Index 0 is the object itself, and higher indices are its mirrored images. A line at y = 1
    // mirrored in the x-z plane gives a second copy at y = -1 with "image":true.
    out.pending() += std::string(first ? "" : ",") + "{\"label\":" + json_string(copy.label) +
                     ",\"image\":" + (copy.index > 0 ? "true" : "false") + ",\"xyz\":[";
    write_points(out, copy.xyz);
    out.pending() += "]}";
    out.end_record();
    first = false;
  });
  line(out, "]}");
}

}  // namespace

void write_html(Selected& objects, const std::string& file, kit::OutStream& out) {
  line(out, "<!DOCTYPE html>");
  line(out, "<html lang=\"en\">");
  line(out, "<head>");
  line(out, "<meta charset=\"utf-8\">");
  line(out, "<title>lawgs: " + xml_escaped(file) + "</title>");
  line(out, error_trap);
  line(out, style);
  line(out, "</head>");
  line(out, "<body>");
  line(out, body);
  line(out, "<script type=\"application/json\" id=\"lawgs-data\">");
  line(out, "{\"file\":" + json_string(file) + ",\"title\":" + json_string(objects.title()) + ",\"objects\":[");
  Object object;
  std::vector<float> buffer;
  // One Object and one buffer serve the whole loop. The ordinal counts the objects handed out
  // here, not their numbers in the file, and decides both comma and look.
  for (std::size_t ordinal = 0; objects.next(object); ++ordinal) write_object(out, object, ordinal, buffer);
  line(out, "],\"image_opacity\":" + number_text(static_cast<float>(image_opacity)) +
                ",\"image_width\":" + number_text(static_cast<float>(image_width)) + "}");
  line(out, "</script>");
  line(out, "<script>");
  // An inline script runs as soon as it is parsed, so it must come after the elements and the data
  // block.
  line(out, viewer_script);
  line(out, "</script>");
  line(out, "</body>");
  line(out, "</html>");
}

}  // namespace lawgs
