// Plain geometry of polylines: segment hit tests, bounds, arrowheads and the place
// of a line's label. A segment "meets" a half-open rectangle when it passes through
// one of the rectangle's integer points; widening by a tolerance t grows the
// rectangle by t on every side (the segment drawn with a square pen of side 2t).
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace schemamodel::geometry {

bool segmentMeetsRect(const tavo::Point& a, const tavo::Point& b, const tavo::Rect& rect, std::int32_t tolerance);
bool pointInWidenedRect(const tavo::Point& p, const tavo::Rect& rect, std::int32_t tolerance);

// Whether segment `index` of a polyline with `segmentCount` segments is movable
// under a MovableSegmentRule.
bool isMovableSegment(std::int32_t index, std::int32_t segmentCount, std::int32_t rule);

struct SegmentHit {
    bool hit = false;
    std::int32_t index = -1;
    tavo::Point direction;
    bool movable = false;
    bool onEnd = false;
};
// The first segment of `points` that meets `rect` widened by `tolerance`.
SegmentHit hitTestSegments(const std::vector<tavo::Point>& points, const tavo::Rect& rect, std::int32_t tolerance,
                           std::int32_t movableRule);
// Whether any segment (or the single point of a one-point line) meets the rectangle.
bool polylineMeetsRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect, std::int32_t tolerance);

// The half-open rectangle holding every point grown by `margin`; empty without points.
// Its sides stop at the ends of the int32 range.
tavo::Rect polylineBounds(const std::vector<tavo::Point>& points, std::int32_t margin);
// Smallest rectangle holding both (an empty one adds nothing).
tavo::Rect unite(const tavo::Rect& a, const tavo::Rect& b);
bool rectsIntersect(const tavo::Rect& a, const tavo::Rect& b);

// Arrowhead at `tip` for a line coming from `from`: its left corner, the tip and its
// right corner. Empty when the two points coincide.
std::vector<tavo::Point> arrowHead(const tavo::Point& tip, const tavo::Point& from, std::int32_t length,
                                   std::int32_t halfWidth);
inline constexpr std::int32_t kArrowLength = 8;
inline constexpr std::int32_t kArrowHalfWidth = 4;

// Where a line's label sits: the middle of the first segment (location 0) or the
// point halfway along the whole line (location 1).
tavo::Point labelAnchor(const std::vector<tavo::Point>& points, std::int32_t textLocation);

}  // namespace schemamodel::geometry
