// Writes a drawing as an SVG file: a device of the given size is drawn into, and its
// display list is written out.
#pragma once

#include <functional>
#include <string>

#include "pixan/handles.h"

namespace host {

// False with the reason in `error` when the file cannot be written. The folders of the
// path are made when missing.
bool renderToSvg(const std::string& path, int width, int height, const std::function<void(pixan::_VDC)>& draw,
                 std::string& error);

}  // namespace host
