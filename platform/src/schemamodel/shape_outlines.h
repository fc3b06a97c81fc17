// The outlines the model draws for its bodies, in model units.
//
// Decorations: each shape code is a set of polylines in a 1000 x 1000 design box,
// stretched to the frame, mirrored by the option bits (bit 0 left-right, bit 1
// top-bottom) and turned by the angle about the frame's centre. Shape 0 (and any
// unknown code) is the frame itself.
//
// Route points: one closed polygon per kind, laid out on the frame's edges:
// entry a block pointing right, end a block notched on the left, condition a
// diamond, action a rectangle with cut corners, switch a hexagon, branching a
// trapezoid wide at the bottom, gathering one wide at the top, processing a
// parallelogram, sub-process a rectangle (drawn with two inner bars).
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace schemamodel {

using Polyline = std::vector<tavo::Point>;

std::vector<Polyline> decorationOutline(std::int32_t shape, std::int32_t option, double angle, const tavo::Rect& frame);
Polyline routePointOutline(std::int32_t kind, const tavo::Rect& frame);
// What a kind draws inside its outline: the sub-process point's bars and the
// action point's band edge (at `bandHeight` below the top, when it is shown).
std::vector<Polyline> routePointInnerLines(std::int32_t kind, const tavo::Rect& frame, bool bandVisible,
                                           std::int32_t bandHeight);

}  // namespace schemamodel
