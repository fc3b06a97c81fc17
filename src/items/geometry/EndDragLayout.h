// The shape of a line while one of its ends is dragged. The rubber outline of the
// drag and the edit that applies the drop both lay it here, so that what the user
// sees while dragging is what the drop stores.
//
// Integer model units, x to the right and y downward.
#pragma once

#include <cstdint>
#include <vector>

#include "items/geometry/LineRepair.h"
#include "items/geometry/PortShapes.h"
#include "tavo/geometry.h"

namespace drafel {

// One end of a line whose end is dragged: where it lies, the side it leaves by and
// the rectangle the shape keeps clear of.
struct DragLineEnd {
    tavo::Point point;
    std::int32_t side = 0;
    tavo::Rect rect;
};

// The rectangle moved so that the middle of its edge on `side` lies on the point
// (extra ports count as left or right); for any other side it stays where it is.
tavo::Rect moveRectToPort(const tavo::Point& point, const tavo::Rect& rect, std::int32_t side);

// The side a dragged end on no port leaves by, given where it lies from the fixed
// end: facing back along the larger component, the vertical one on a tie (1 when it
// lies to the right, 3 to the left, 2 below or level, 4 above).
std::int32_t draggedEndSide(const tavo::Point& fromFixedEnd);

// A free end that stays while the other end is dragged, at `point` (snapped as the
// caller snaps it). It leaves by the side of the first segment: p1 − p0 when it is
// the begin, p0 − p1 when it is the end. Its rectangle is the square from
// point − margin / 2 to point + margin / 2 + 1, placed on that side.
DragLineEnd freeFixedLineEnd(const std::vector<tavo::Point>& points, bool isBegin, const tavo::Point& point,
                             std::int32_t margin);

// The two ends of a drag, the dragged one already in its new place.
struct EndDragEnds {
    DragLineEnd begin;
    DragLineEnd end;
    bool beginDragged = false;
    bool draggedOnPort = false;  // the dragged end lies on a port of an item
    bool fixedAttached = false;  // the fixed end is attached to an item
};

// The port-to-port input of the two ends.
PortPair endDragPorts(const EndDragEnds& ends);

// How the shape of a dragged end came about.
enum class EndDragStep {
    Straightened,      // two points in one row or column; the pins are dropped
    EndSegmentsMoved,  // the hand-made shape kept, its end segments following the ends
    LaidAfresh,        // the port-to-port shape; the pins are dropped
};

struct EndDragShape {
    LineShape shape;
    EndDragStep step = EndDragStep::LaidAfresh;
};

// The shape that dropping the dragged end gives `line` (its points and pins):
// 1. A dragged end on no port within 5 units of the fixed end's row, where the ends
//    lie farther apart across (|dy| < |dx|), makes the line horizontal; within 5 of
//    its column, where they lie as far or farther apart down (|dx| ≤ |dy|, so a tie
//    goes vertical), vertical. An attached fixed end allows a horizontal line only
//    from a left or right side, a vertical one only from a top or bottom side or one
//    without a direction. The dragged end moves onto the fixed end's row or column.
// 2. Otherwise, when `keepShape` holds (a decorative line) and the line has three
//    points or more, its end segments follow the two ends unless a segment would
//    collapse or turn round.
// 3. Otherwise the port-to-port shape between the two ends.
EndDragShape layOutDraggedLineEnd(const LineShape& line, const EndDragEnds& ends, bool keepShape);

}  // namespace drafel
