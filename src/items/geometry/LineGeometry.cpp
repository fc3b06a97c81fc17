/*
 * Classifies how line segments lie to each other and to rectangles, and turns port side codes into
 * directions and back. The polyline tests loop over consecutive point pairs and hand each segment
 * to a pair or box test. The overlap, crossing and edge tests look for vertical or horizontal runs
 * by comparing coordinates, while polylineTouchesRect goes through cross products and so takes
 * diagonals as well. Nothing here keeps state between calls: results depend on the arguments
 * alone, and just simplifyPolyline and offsetPolyline write to a vector they are given.
 */
#include "items/geometry/LineGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace drafel {

namespace {

// The cast sends -1 to 4294967295, which is above 6 and odd, so -1 acts as an extra port on the
// right.
bool isExtraSide(std::int32_t side) { return static_cast<std::uint32_t>(side) >= kFirstExtraSide; }

// Extra ports lie on the left for even codes and on the right for odd ones.
bool extraSideIsLeft(std::int32_t side) { return (static_cast<std::uint32_t>(side) & 1u) == 0; }

// Centre and half length of the span lo..hi, worked out as the overlap test wants
// them: the centre of a span is |lo + hi| / 2, so that two spans overlap by more than
// a point when their centres lie closer than their half lengths added.
bool spansOverlap(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2) {
    // Sum and absolute difference do not depend on which end comes first, so callers pass segment
    // ends unsorted.
    const std::int64_t centreA = std::llabs(a1 + a2) / 2, halfA = std::llabs(a2 - a1) / 2;
    const std::int64_t centreB = std::llabs(b1 + b2) / 2, halfB = std::llabs(b2 - b1) / 2;
    return std::llabs(centreA - centreB) < halfA + halfB;
}

bool isVertical(const tavo::Point& a, const tavo::Point& b) { return a.x == b.x; }
bool isHorizontal(const tavo::Point& a, const tavo::Point& b) { return a.y == b.y; }

// The sign tells on which side of the line through a and b the point (x, y) lies; 0 means on the
// line. One operand of each difference is 64 bits wide, so subtracting far-apart coordinates does
// not overflow.
std::int64_t cross(const tavo::Point& a, const tavo::Point& b, std::int64_t x, std::int64_t y) {
    return (std::int64_t{b.x} - a.x) * (y - a.y) - (std::int64_t{b.y} - a.y) * (x - a.x);
}

// Exact test of a segment against the closed box [x0, x1] × [y0, y1]: the bounding
// boxes overlap and the box's corners do not all lie strictly on one side of the line.
bool segmentMeetsClosedBox(const tavo::Point& a, const tavo::Point& b, std::int64_t x0, std::int64_t y0,
                           std::int64_t x1, std::int64_t y1) {
    // Touching counts here, since the box is closed. These two lines are needed because the corner
    // test below looks at the endless line, not at where the segment stops.
    if (std::max<std::int64_t>(std::min(a.x, b.x), x0) > std::min<std::int64_t>(std::max(a.x, b.x), x1)) return false;
    if (std::max<std::int64_t>(std::min(a.y, b.y), y0) > std::min<std::int64_t>(std::max(a.y, b.y), y1)) return false;
    // Take the segment (0,0)–(10,10) and the box [6, 8] × [0, 2]. The bounding boxes overlap, but
    // the corners give -60, -80, -60 and -40, all negative, so the segment passes by without
    // meeting the box.
    const std::int64_t c[4] = {cross(a, b, x0, y0), cross(a, b, x1, y0), cross(a, b, x1, y1), cross(a, b, x0, y1)};
    const bool allAbove = std::all_of(c, c + 4, [](std::int64_t v) { return v > 0; });
    const bool allBelow = std::all_of(c, c + 4, [](std::int64_t v) { return v < 0; });
    // A corner exactly on the line gives 0 and fails both strict tests, so grazing a corner is a
    // meeting. A segment of zero length gives four zeros, which leaves the decision to the
    // bounding boxes.
    return !allAbove && !allBelow;
}

}  // namespace

tavo::Point sideDirection(std::int32_t side) {
    // Extra codes have no case in the switch, so without this line they would end in the default
    // and get no direction.
    if (isExtraSide(side)) return extraSideIsLeft(side) ? tavo::Point(-1, 0) : tavo::Point(1, 0);
    switch (side) {
        case kSideLeft: return {-1, 0};
        case kSideTop: return {0, -1};
        case kSideRight: return {1, 0};
        case kSideBottom: return {0, 1};
        default: return {0, 0};
    }
}

// For example 6 becomes 1, 7 becomes 3, and 5 stays 5.
std::int32_t normaliseSide(std::int32_t side) {
    if (!isExtraSide(side)) return side;
    return extraSideIsLeft(side) ? kSideLeft : kSideRight;
}

std::int32_t directionSide(std::int32_t dx, std::int32_t dy) {
    if (dy == 0 && dx < 0) return kSideLeft;
    if (dy == 0 && dx > 0) return kSideRight;
    if (dx == 0 && dy < 0) return kSideTop;
    if (dx == 0 && dy > 0) return kSideBottom;
    return kSideNone;
}

std::optional<tavo::Point> lineEndPoint(const std::vector<tavo::Point>& points, std::int32_t end) {
    if (points.size() < 2) return std::nullopt;
    if (end == 0) return points.front();
    if (end == 1) return points.back();
    return std::nullopt;
}

std::optional<tavo::Point> lineEndReference(const std::optional<tavo::Rect>& itemRect,
                                            const std::vector<tavo::Point>& points, std::int32_t end,
                                            const tavo::Point& cached) {
    // This comes first so that a wrong end value gives none even when an item rectangle is at
    // hand.
    if (end != 0 && end != 1) return std::nullopt;
    if (itemRect) return itemRect->center();
    if (const auto p = lineEndPoint(points, end)) return p;
    return cached;
}

std::int32_t hitTestLineEnd(const std::vector<tavo::Point>& points, const tavo::Point& point, std::int32_t margin) {
    if (points.empty()) return kNoLineEnd;
    auto square = [margin](const tavo::Point& p) { return tavo::Rect{p.x - margin, p.y - margin, p.x + margin, p.y + margin}; };
    // With a single point both squares are the same, and the answer is 1. A margin of 3 around x =
    // 10 covers 7 to 12.
    if (square(points.back()).contains(point)) return 1;
    if (square(points.front()).contains(point)) return 0;
    return kNoLineEnd;
}

bool segmentsOverlap(const tavo::Point& a1, const tavo::Point& a2, const tavo::Point& b1, const tavo::Point& b2) {
    // A segment of zero length would pass as both vertical and horizontal, so it is turned away
    // before the direction tests.
    if (a1 == a2 || b1 == b2) return false;
    if (isVertical(a1, a2) && isVertical(b1, b2)) return a1.x == b1.x && spansOverlap(a1.y, a2.y, b1.y, b2.y);
    if (isHorizontal(a1, a2) && isHorizontal(b1, b2))
        return a1.y == b1.y && spansOverlap(a1.x, a2.x, b1.x, b2.x);
    return false;
}

bool segmentsCross(const tavo::Point& a1, const tavo::Point& a2, const tavo::Point& b1, const tavo::Point& b2) {
    if (a1 == a2 || b1 == b2) return false;
    // For axis-parallel input these two lines leave exactly one vertical and one horizontal
    // segment.
    if (isVertical(a1, a2) && isVertical(b1, b2)) return false;
    if (isHorizontal(a1, a2) && isHorizontal(b1, b2)) return false;
    const std::int32_t minX = std::min({a1.x, a2.x, b1.x, b2.x}), maxX = std::max({a1.x, a2.x, b1.x, b2.x});
    const std::int32_t minY = std::min({a1.y, a2.y, b1.y, b2.y}), maxY = std::max({a1.y, a2.y, b1.y, b2.y});
    // The four points span no more than the longer segment on each axis only when
    // one segment lies across the other.
    const std::int64_t widestX = std::max(std::llabs(std::int64_t{a2.x} - a1.x), std::llabs(std::int64_t{b2.x} - b1.x));
    const std::int64_t widestY = std::max(std::llabs(std::int64_t{a2.y} - a1.y), std::llabs(std::int64_t{b2.y} - b1.y));
    // Horizontal (0,5)–(10,5) and vertical (4,0)–(4,10) span 10 on both axes, equal to the longer
    // segment on each, and go on. With the vertical at x = 12 the span is 12 against 10, so the
    // segments are apart.
    if (std::int64_t{maxX} - minX != widestX || std::int64_t{maxY} - minY != widestY) return false;
    // A segment on the rim of the common bounding box has the other one on one side of it only, so
    // the two merely touch. If the vertical above ran from (4,5) to (4,10), the horizontal would
    // lie on the rim at y = 5 and there would be no crossing.
    auto onBoundary = [&](const tavo::Point& p, const tavo::Point& q) {
        if (isHorizontal(p, q) && (p.y == minY || p.y == maxY)) return true;
        if (isVertical(p, q) && (p.x == minX || p.x == maxX)) return true;
        return false;
    };
    return !onBoundary(a1, a2) && !onBoundary(b1, b2);
}

// Neighbouring segments are compared too: a right-angled corner is only a touch to segmentsCross,
// so it does not count. The work grows with the square of the number of points.
bool polylineSelfIntersects(const std::vector<tavo::Point>& points) {
    if (points.size() < 3) return false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < points.size(); ++j)
            if (segmentsCross(points[i], points[i + 1], points[j], points[j + 1])) return true;
    return false;
}

bool segmentRunsAlongRectEdge(const tavo::Rect& rect, const tavo::Point& p1, const tavo::Point& p2) {
    // Half-open rectangles end one before right and bottom: for 0 to 10 the outline runs at 0 and
    // 9, so a line at x = 10 is not on an edge. A rectangle one unit wide has top and bottom edges
    // of zero length, which match nothing.
    const tavo::Point topLeft{rect.left, rect.top}, topRight{rect.right - 1, rect.top};
    const tavo::Point bottomRight{rect.right - 1, rect.bottom - 1}, bottomLeft{rect.left, rect.bottom - 1};
    return segmentsOverlap(p1, p2, topLeft, topRight) || segmentsOverlap(p1, p2, topRight, bottomRight) ||
           segmentsOverlap(p1, p2, bottomRight, bottomLeft) || segmentsOverlap(p1, p2, bottomLeft, topLeft);
}

bool segmentTouchesRect(const tavo::Rect& rect, const tavo::Point& p1, const tavo::Point& p2) {
    if (segmentRunsAlongRectEdge(rect, p1, p2)) return true;
    // A horizontal segment at y = 5 gets the band 4 to 6. A diagonal takes the second form, its
    // bounding box widened up and down.
    tavo::Rect band = isVertical(p1, p2) ? tavo::Rect{p1.x - 1, p1.y, p2.x + 1, p2.y}
                                         : tavo::Rect{p1.x, p1.y - 1, p2.x, p2.y + 1};
    // The segment may run in either direction, and the comparison below needs left before right
    // and top before bottom.
    band.normalize();
    return std::max(band.left, rect.left) < std::min(band.right, rect.right) &&
           std::max(band.top, rect.top) < std::min(band.bottom, rect.bottom);
}

bool polylineTouchesRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect, std::int32_t tolerance) {
    if (rect.isEmpty()) return false;
    // Negative tolerances count as 0, and halving rounds down, so 0 and 1 both leave the rectangle
    // as it is.
    const std::int64_t t = std::max(tolerance, 0) / 2;
    const std::int64_t x0 = rect.left - t, y0 = rect.top - t;
    // The box test is closed, hence the -1. A rectangle from 10 to 20 with tolerance 6 becomes 7
    // to 22.
    const std::int64_t x1 = std::int64_t{rect.right} - 1 + t, y1 = std::int64_t{rect.bottom} - 1 + t;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (segmentMeetsClosedBox(points[i], points[i + 1], x0, y0, x1, y1)) return true;
    return false;
}

bool simplifyPolyline(const std::vector<tavo::Point>& in, std::vector<tavo::Point>& out) {
    // `out` must be a different vector from `in`, as this would empty the input before it is read.
    out.clear();
    if (in.empty()) return false;
    out.push_back(in.front());
    if (in.size() < 3) {
        if (in.size() == 2) out.push_back(in.back());
        return false;
    }
    for (std::size_t j = 1; j + 1 < in.size(); ++j) {
        const tavo::Point &before = in[j - 1], &p = in[j], &after = in[j + 1];
        // From (0,0), (5,0), (10,0), (10,8) the point (5,0) goes, since all three y values agree,
        // while (10,0) stays as a corner. Points along a straight diagonal are kept.
        const bool straightVertical = before.x == p.x && p.x == after.x;
        const bool straightHorizontal = before.y == p.y && p.y == after.y;
        if (!straightVertical && !straightHorizontal) out.push_back(p);
    }
    out.push_back(in.back());
    return true;
}

void offsetPolyline(std::vector<tavo::Point>& points, const tavo::Point& delta) {
    for (auto& p : points) p = p + delta;
}

std::array<tavo::Point, 4> vertexMarkerPolygon(const tavo::Point& vertex, std::int32_t deviceWidthOf12Units) {
    // The division rounds down: a width of 16 gives 3, and a width below 5 gives 0, which puts all
    // four corners on the vertex.
    const std::int32_t h = deviceWidthOf12Units / 5;
    return {tavo::Point{vertex.x, vertex.y - h}, tavo::Point{vertex.x + h, vertex.y},
            tavo::Point{vertex.x, vertex.y + h}, tavo::Point{vertex.x - h, vertex.y}};
}

}  // namespace drafel
