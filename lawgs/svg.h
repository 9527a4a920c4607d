// lawgs svg: a drawing of the configuration in four views, top, side, front
// and oblique, each object and its images in the object's colour (images
// dashed), scaled to fit, with a legend of the names and the dimensions of
// the box around everything.
#pragma once

#include <string>

#include "kit/stream.h"
#include "lawgs/reader.h"
#include "lawgs/survey.h"

namespace lawgs {

// Draws the objects of `reader`, a second pass over the file that `survey`
// has seen whole; `file` names it in the picture.
void write_svg(const Survey& survey, Reader& reader, const std::string& file, kit::OutStream& out);

}  // namespace lawgs
