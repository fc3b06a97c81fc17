// Where pasted items land. The offset starts as the distance between the copying
// view's scroll position and this one's, so the copies keep their place in the view;
// then it pulls them back into the client area when they would stick out to the right
// or below, and rounds it to the grid.
#pragma once

#include "tavo/geometry.h"
#include "view/WindowMapping.h"

namespace drafel {

// The offset of pasted items whose rectangles span `pasted` (model units), copied in a
// view scrolled to `copiedScroll`, for the view of `mapping` (whose scroll position is
// this view's) with a client area of `client` pixels. On each axis: copies at least
// as wide (high) as the client area put their left (top) edge at the view's edge;
// copies that would reach past the right (bottom) edge put their far edge on it;
// copies lying before the view's start are not moved.
tavo::Point pasteOffset(const tavo::Rect& pasted, const tavo::Point& copiedScroll, const WindowMapping& mapping,
                        const tavo::Size& client);

// The rectangle moved by `offset`; coordinates stop at the ends of the 32-bit range,
// since pasted rectangles come from outside data.
tavo::Rect movedBy(const tavo::Rect& rect, const tavo::Point& offset);

// The offset rounded to the nearest multiples of the grid steps (halves away from
// zero); each step is at least 1.
tavo::Point offsetOnGrid(const tavo::Point& offset, const tavo::Size& step);

}  // namespace drafel
