/*
 * Answers questions about polylines: which segment a rectangle touches, what area the line covers,
 * where its arrowheads and label go. The hit tests all come down to clipping one segment against a
 * closed box, with a point treated as a segment of no length. Rectangles are half-open, so right
 * and bottom are lowered by one going into the clipping and raised by one coming out of the
 * bounds. The functions keep no state, and much of the arithmetic is done in double or 64 bits to
 * leave room beyond int32.
 */
#include "line_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "schemamodel/item_interfaces.h"

namespace schemamodel::geometry {

namespace {

// Liang-Barsky clipping of a segment against a closed box.
bool segmentMeetsBox(const tavo::Point& a, const tavo::Point& b, double left, double top, double right,
                     double bottom) {
    // t0 to t1 is the stretch of the segment, as fractions from a to b, that is still inside the
    // sides tested so far.
    double t0 = 0.0, t1 = 1.0;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    // One entry for each side: left, right, top, bottom. A negative p means the segment enters
    // across that side and raises t0, a positive one that it leaves and lowers t1. From (0,0) to
    // (10,0) against x 4 to 6 and y -1 to 1, left gives t0 = 0.4 and right t1 = 0.6, so they meet.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is wholly inside or outside it, and
        // dividing would be by zero. A segment of no length takes this branch for all four sides,
        // which makes it a plain point test.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

bool segmentMeetsRect(const tavo::Point& a, const tavo::Point& b, const tavo::Rect& rect, std::int32_t tolerance) {
    // Tested before widening, so that a tolerance cannot turn an empty rectangle into one that
    // catches lines.
    if (rect.isEmpty()) return false;
    const double t = std::max<std::int32_t>(tolerance, 0);
    // The box is closed, so it ends on the last point inside the rectangle: 0 to 10 with tolerance
    // 2 becomes -2 to 11.
    return segmentMeetsBox(a, b, rect.left - t, rect.top - t, rect.right - 1.0 + t, rect.bottom - 1.0 + t);
}

bool pointInWidenedRect(const tavo::Point& p, const tavo::Rect& rect, std::int32_t tolerance) {
    return segmentMeetsRect(p, p, rect, tolerance);
}

bool isMovableSegment(std::int32_t index, std::int32_t segmentCount, std::int32_t rule) {
    if (index < 0 || index >= segmentCount) return false;
    switch (rule) {
        case kAllSegmentsMovable: return true;
        case kNoSegmentMovable: return false;
        // A rule not named above is treated like this one too. Of four segments 1 and 2 are
        // movable; with two or fewer none is.
        default: return index > 0 && index < segmentCount - 1;
    }
}

SegmentHit hitTestSegments(const std::vector<tavo::Point>& points, const tavo::Rect& rect, std::int32_t tolerance,
                           std::int32_t movableRule) {
    SegmentHit result;
    // No points give -1 and one point gives 0, so the loop does not run and the result stays a
    // miss. polylineMeetsRect, by contrast, does test a single point.
    const auto segmentCount = static_cast<std::int32_t>(points.size()) - 1;
    for (std::int32_t i = 0; i < segmentCount; ++i) {
        if (!segmentMeetsRect(points[i], points[i + 1], rect, tolerance)) continue;
        result.hit = true;
        result.index = i;
        result.direction = points[i + 1] - points[i];
        result.movable = isMovableSegment(i, segmentCount, movableRule);
        // The ends are those of the whole line, not of the segment that was hit.
        result.onEnd = pointInWidenedRect(points.front(), rect, tolerance) ||
                       pointInWidenedRect(points.back(), rect, tolerance);
        return result;
    }
    return result;
}

bool polylineMeetsRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect, std::int32_t tolerance) {
    if (points.size() == 1) return pointInWidenedRect(points.front(), rect, tolerance);
    // Written as i + 1 < size because size - 1 would wrap round for an empty vector.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (segmentMeetsRect(points[i], points[i + 1], rect, tolerance)) return true;
    return false;
}

tavo::Rect polylineBounds(const std::vector<tavo::Point>& points, std::int32_t margin) {
    if (points.empty()) return {};
    tavo::Rect r{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const auto& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    // Taken in 64 bits: points and margins near the ends of the range stop at its edge.
    const auto clamped = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    const std::int64_t m = margin;
    // The extra 1 makes right and bottom exclusive: the single point (5,5) with margin 0 gives 5,
    // 5, 6, 6, which is not empty.
    return {clamped(r.left - m), clamped(r.top - m), clamped(r.right + m + 1), clamped(r.bottom + m + 1)};
}

tavo::Rect unite(const tavo::Rect& a, const tavo::Rect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool rectsIntersect(const tavo::Rect& a, const tavo::Rect& b) {
    // With strict comparisons, rectangles that only share an edge do not intersect.
    return !a.isEmpty() && !b.isEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

std::vector<tavo::Point> arrowHead(const tavo::Point& tip, const tavo::Point& from, std::int32_t length,
                                   std::int32_t halfWidth) {
    const double dx = double(tip.x) - from.x, dy = double(tip.y) - from.y;
    const double d = std::hypot(dx, dy);
    if (d == 0.0) return {};
    const double ux = dx / d, uy = dy / d;
    // The middle of the head's base, set back from the tip along the line; the corners lie
    // halfWidth to either side. For tip (10,0), from (0,0), length 8 and half width 4, it is (2,0)
    // and the corners are (2,4) and (2,-4).
    const double bx = tip.x - ux * length, by = tip.y - uy * length;
    auto at = [](double x, double y) { return tavo::Point(std::int32_t(std::lround(x)), std::int32_t(std::lround(y))); };
    return {at(bx - uy * halfWidth, by + ux * halfWidth), tip, at(bx + uy * halfWidth, by - ux * halfWidth)};
}

tavo::Point labelAnchor(const std::vector<tavo::Point>& points, std::int32_t textLocation) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    auto midpoint = [](const tavo::Point& a, const tavo::Point& b) {
        return tavo::Point(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
    };
    // Each location other than 1 takes the first segment.
    if (textLocation != 1) return midpoint(points[0], points[1]);
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        total += std::hypot(double(points[i + 1].x) - points[i].x, double(points[i + 1].y) - points[i].y);
    double half = total / 2.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double len = std::hypot(double(points[i + 1].x) - points[i].x, double(points[i + 1].y) - points[i].y);
        // half is the distance still to go. For (0,0), (4,0), (4,10) it starts at 7; the first
        // segment uses up 4, and 3 of the next 10 give (4,3). The test for len > 0 avoids dividing
        // zero by zero when points coincide; if all do, the last point is returned.
        if (len >= half && len > 0.0) {
            const double f = half / len;
            return {std::int32_t(std::lround(points[i].x + f * (points[i + 1].x - points[i].x))),
                    std::int32_t(std::lround(points[i].y + f * (points[i + 1].y - points[i].y)))};
        }
        half -= len;
    }
    return points.back();
}

}  // namespace schemamodel::geometry
