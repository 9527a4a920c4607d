// lawgs html: one self-contained page that shows the configuration in 3-D,
// turns with the mouse, zooms with the wheel, shows or hides each object and
// the mirrored images, and names the point under the cursor. Each object has
// the look it has in the SVG picture. The page needs
// no network and no other file: the points and the script are inside it.
#pragma once

#include <string>

#include "kit/stream.h"
#include "lawgs/selection.h"

namespace lawgs {

// The page of `objects`, from a file already checked whole; `file` names it
// on the page.
void write_html(Selected& objects, const std::string& file, kit::OutStream& out);

// The page's script (viewer_script.cpp).
extern const char* const viewer_script;

}  // namespace lawgs
