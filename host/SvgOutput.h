// Writes a drawing as an SVG file: a device of the given size is drawn into, and its
// display list is written out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gdi/svg_writer.h"
#include "pixan/handles.h"

namespace host {

// False with the reason in `error` when the file cannot be written. The folders of the
// path are made when missing. What `draw` throws passes on, with the device freed.
bool renderToSvg(const std::string& path, const platform::SvgCanvas& canvas,
                 const std::function<void(pixan::_VDC)>& draw, std::string& error);
// The same on a white canvas.
bool renderToSvg(const std::string& path, int width, int height, const std::function<void(pixan::_VDC)>& draw,
                 std::string& error);

// A display list written as it stands, on the canvas.
bool writeDisplayListSvg(const std::string& path, const std::vector<platform::GdiCall>& calls,
                         const platform::SvgCanvas& canvas, std::string& error);

}  // namespace host
