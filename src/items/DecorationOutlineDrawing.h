// Drawing a laid-out decoration outline into a device context: moves, straight
// lines and Bézier curves, each path element by element, so that the device's
// current pen and mix mode apply.
#pragma once

#include <span>

#include "gdi/virtual_gdi.h"
#include "items/DecorationOutlines.h"

namespace drafel {

// Walks the path: a move element moves to its point, a line element draws one
// polyline-to point, a curve draws one Bézier-to with its three points. A curve
// without its three elements, or an element naming a point that is not there, is
// left out.
void drawOutlinePath(IVirtualGdi& gdi, pixan::_VDC dc, const OutlinePath& path, std::span<const tavo::Point> points);

// Draws every stroked path of the outline with its laid-out points (what a drag
// outline shows).
void drawStrokedPaths(IVirtualGdi& gdi, pixan::_VDC dc, const DecorationShapeOutline& outline);

}  // namespace drafel
