// The small vocabulary of line geometry: port side codes and their directions, the
// ends of a polyline, axis-parallel segment tests and polyline simplification.
// Integer model units, x to the right and y downward; rectangles are half-open.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

// Side codes of ports: 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 the side facing
// the other end (chosen by the item), 6 and up extra ports, even ones on the left
// and odd ones on the right. Codes are compared as unsigned, so a negative code
// counts as a large extra port.
enum SideCode : std::int32_t {
    kSideNone = 0,
    kSideLeft = 1,
    kSideTop = 2,
    kSideRight = 3,
    kSideBottom = 4,
    kSideTowards = 5,
    kFirstExtraSide = 6,
};

// The unit vector pointing out of the item on that side; (0, 0) for 0 and 5.
tavo::Point sideDirection(std::int32_t side);
// Extra ports (6 and up) become left or right by their parity; the rest stay.
std::int32_t normaliseSide(std::int32_t side);
// 1 for (negative, 0), 3 for (positive, 0), 2 for (0, negative), 4 for (0, positive);
// 0 for a diagonal or zero vector.
std::int32_t directionSide(std::int32_t dx, std::int32_t dy);
inline std::int32_t directionSide(const tavo::Point& d) { return directionSide(d.x, d.y); }

inline constexpr std::int64_t dot(const tavo::Point& a, const tavo::Point& b) {
    return std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y;
}

// The ends of a polyline: end 0 is the first point, end 1 the last. None for fewer
// than two points or another end value.
std::optional<tavo::Point> lineEndPoint(const std::vector<tavo::Point>& points, std::int32_t end);

// Where a line end is taken to be: the centre of its item when it has one, else the
// end point of a polyline of two or more points, else the last known point.
// Another end value gives none.
std::optional<tavo::Point> lineEndReference(const std::optional<tavo::Rect>& itemRect,
                                            const std::vector<tavo::Point>& points, std::int32_t end,
                                            const tavo::Point& cached);

// Which end lies under `point`: 1 when it lies in the square of half-size `margin`
// around the last point (half-open, tested first, so it wins where the squares
// overlap), 0 in the one around the first point, 2 for none or no points.
inline constexpr std::int32_t kNoLineEnd = 2;
std::int32_t hitTestLineEnd(const std::vector<tavo::Point>& points, const tavo::Point& point, std::int32_t margin);

// Two axis-parallel segments on one line that share more than a point. False when
// either has zero length or they are not both vertical on one x or both horizontal
// on one y.
bool segmentsOverlap(const tavo::Point& a1, const tavo::Point& a2, const tavo::Point& b1, const tavo::Point& b2);
// A strict crossing of a horizontal and a vertical segment; touching at an end, or
// an end lying on the other segment, is no crossing.
bool segmentsCross(const tavo::Point& a1, const tavo::Point& a2, const tavo::Point& b1, const tavo::Point& b2);
// Whether two segments of the polyline cross each other.
bool polylineSelfIntersects(const std::vector<tavo::Point>& points);

// Whether the segment overlaps one edge of the rectangle's inner outline (the edges
// through its first and last rows and columns of points).
bool segmentRunsAlongRectEdge(const tavo::Rect& rect, const tavo::Point& p1, const tavo::Point& p2);
// Whether the segment runs along an edge of the rectangle or, thickened by one unit
// on each side across its direction, overlaps it by a non-empty area.
bool segmentTouchesRect(const tavo::Rect& rect, const tavo::Point& p1, const tavo::Point& p2);

// Whether some segment of the polyline, drawn with a square pen `tolerance` units
// wide, covers a point of `rect`: the pen reaches tolerance / 2 to each side, so with
// a tolerance of 1 the segment itself must pass through the rectangle, and a line
// leaving an item's port does not touch that item shrunk by 1. An empty rectangle is
// touched by nothing, and a polyline of fewer than two points has no segment.
bool polylineTouchesRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect, std::int32_t tolerance);

// Copies `in` to `out` without the middle points that lie on a straight vertical or
// horizontal run through their two neighbours (the input's neighbours). Answers
// false, having copied what there is, for fewer than three points.
bool simplifyPolyline(const std::vector<tavo::Point>& in, std::vector<tavo::Point>& out);

// Every point moved by `delta`.
void offsetPolyline(std::vector<tavo::Point>& points, const tavo::Point& delta);

// The diamond drawn at a vertex of a selected line: its half-size is a fifth of the
// device width of 12 model units; corners top, right, bottom, left.
std::array<tavo::Point, 4> vertexMarkerPolygon(const tavo::Point& vertex, std::int32_t deviceWidthOf12Units);

}  // namespace drafel
