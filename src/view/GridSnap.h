// Rounding of a moved, resized or inserted rectangle to the grid.
#pragma once

#include "tavo/geometry.h"

namespace drafel {

// Which edges of a rectangle may be rounded.
struct SnapEdges {
    bool left = true;
    bool top = true;
    bool right = true;
    bool bottom = true;
};

// Rounds `rect`, the new place of a rectangle that was at `before`, to multiples of
// `step` (each component at least 1). A rectangle of the same size as before counts
// as moved: its left and top edges are rounded, when they moved and may be, and it
// keeps its size exactly. Otherwise every edge that moved and may be is rounded.
// `growToCells` (an insertion) rounds left and top toward zero and right and bottom
// up, so that the rectangle covers whole cells; otherwise edges go to the nearest
// multiple.
void snapRectToSteps(const tavo::Rect& before, tavo::Rect& rect, const SnapEdges& edges, const tavo::Size& step,
                     bool growToCells);

}  // namespace drafel
