/*
 * Lays out a line during a drag by trying three results in turn: a straight two-point line, the
 * old shape with its end segments moved, and a new port-to-port shape. The helpers prepare the
 * ends beforehand, choosing the side an end leaves by and placing its rectangle there. No state is
 * kept between calls.
 */
#include "items/geometry/EndDragLayout.h"

#include <cstdlib>

#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

// How far off the fixed end's row or column a dragged end still straightens the line.
constexpr std::int32_t kStraighteningReach = 5;

}  // namespace

tavo::Rect moveRectToPort(const tavo::Point& point, const tavo::Rect& rect, std::int32_t side) {
    // Half the extent is added to the near edge, so the middle rounds towards that edge for
    // negative coordinates too: edges -5 and 0 give -3, where halving their sum would give -2.
    const std::int32_t centreX = rect.left + (rect.right - rect.left) / 2;
    const std::int32_t centreY = rect.top + (rect.bottom - rect.top) / 2;
    tavo::Point port = point;
    switch (normaliseSide(side)) {
        case kSideLeft: port = {rect.left, centreY}; break;
        case kSideTop: port = {centreX, rect.top}; break;
        case kSideRight: port = {rect.right, centreY}; break;
        case kSideBottom: port = {centreX, rect.bottom}; break;
        default: break;
    }
    const tavo::Point by = point - port;
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

std::int32_t draggedEndSide(const tavo::Point& fromFixedEnd) {
    const tavo::Point& d = fromFixedEnd;
    // An offset of (10, -4) gives the left side, which faces back to the fixed end; (6, 6) is a
    // tie, falls through to the vertical rule and gives the top.
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? kSideLeft : kSideRight;
    return d.y >= 0 ? kSideTop : kSideBottom;
}

DragLineEnd freeFixedLineEnd(const std::vector<tavo::Point>& points, bool isBegin, const tavo::Point& point,
                             std::int32_t margin) {
    DragLineEnd end;
    end.point = point;
    if (points.size() >= 2) end.side = directionSide(isBegin ? points[1] - points[0] : points[0] - points[1]);
    const std::int32_t half = margin / 2;
    // A margin of 7 around x = 20 gives 17 to 24, and so does a margin of 6, because the half is
    // rounded down and one unit is added at the far edge.
    const tavo::Rect square{point.x - half, point.y - half, point.x + half + 1, point.y + half + 1};
    end.rect = moveRectToPort(point, square, end.side);
    return end;
}

PortPair endDragPorts(const EndDragEnds& ends) {
    return {ends.begin.point, ends.end.point, ends.begin.side,  ends.end.side,
            ends.end.point - ends.begin.point, ends.begin.rect, ends.end.rect};
}

EndDragShape layOutDraggedLineEnd(const LineShape& line, const EndDragEnds& ends, bool keepShape) {
    const DragLineEnd& dragged = ends.beginDragged ? ends.begin : ends.end;
    const DragLineEnd& fixed = ends.beginDragged ? ends.end : ends.begin;
    const PortPair ports = endDragPorts(ends);

    if (!ends.draggedOnPort) {
        const tavo::Point d = ports.delta;
        const tavo::Point fixedDirection = sideDirection(fixed.side);
        // The two conditions exclude each other, so only one axis is ever moved. An offset of (40,
        // 3) can become horizontal, while (40, 6) is too far off the row and goes on to the steps
        // below.
        const bool horizontal = std::abs(d.y) < std::abs(d.x) && std::abs(d.y) <= kStraighteningReach &&
                                (!ends.fixedAttached || fixedDirection.x != 0);
        const bool vertical = std::abs(d.x) <= std::abs(d.y) && std::abs(d.x) <= kStraighteningReach &&
                              (!ends.fixedAttached || fixedDirection.x == 0);
        if (horizontal || vertical) {
            tavo::Point moved = dragged.point;
            if (horizontal) moved.y = fixed.point.y;
            else moved.x = fixed.point.x;
            EndDragShape straight;
            straight.step = EndDragStep::Straightened;
            // The points run from begin to end whichever end is dragged.
            straight.shape.points = ends.beginDragged ? std::vector<tavo::Point>{moved, fixed.point}
                                                      : std::vector<tavo::Point>{fixed.point, moved};
            return straight;
        }
    }

    if (keepShape && line.points.size() >= 3) {
        // The end segments are moved in a copy; when that is rejected the copy is dropped, and the
        // last step starts from the ports alone.
        EndDragShape adjusted{line, EndDragStep::EndSegmentsMoved};
        if (!adjustEndSegments(adjusted.shape, line.points.front(), ports.beginPort, line.points.back(), ports.endPort))
            return adjusted;
    }
    return {LineShape{connectPortsOrthogonally(ports), {}}, EndDragStep::LaidAfresh};
}

}  // namespace drafel
