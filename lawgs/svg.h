// lawgs svg: a drawing of the configuration in four views, top, side, rear
// and oblique, each object in its own look and its images in the same look,
// paler, scaled to fit what is drawn, with a legend of the names and the
// dimensions of the box around everything drawn.
#pragma once

#include <string>

#include "kit/stream.h"
#include "lawgs/selection.h"
#include "lawgs/survey.h"

namespace lawgs {

// Draws `objects`, a second pass over the file whose objects taken `survey`
// has seen; `file` names it in the picture.
void write_svg(const Survey& survey, Selected& objects, const std::string& file, kit::OutStream& out);

}  // namespace lawgs
