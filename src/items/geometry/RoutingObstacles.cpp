/*
 * Supplies routing with the rectangles a line has to avoid, either all of them or those near an
 * area. The base class answers the area question by filtering the full list. RoutePointList
 * instead asks a grid over the bare rectangles with a widened area, then applies margin and
 * shrinking to the candidates and tests them again. Both ways give the same rectangles in the same
 * order.
 */
#include "items/geometry/RoutingObstacles.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "items/geometry/LineGeometry.h"

namespace drafel {

bool RoutingObstacles::lineTouchesRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect,
                                       std::int32_t tolerance) const {
    return polylineTouchesRect(points, rect, tolerance);
}

void RoutingObstacles::collectObstacleRectsMeeting(std::vector<tavo::Rect>& out, const tavo::Rect& area,
                                                   std::int32_t beginItemId, std::int32_t endItemId,
                                                   std::int32_t margin) const {
    collectObstacleRects(out, beginItemId, endItemId, margin);
    out.erase(std::remove_if(out.begin(), out.end(), [&](const tavo::Rect& r) { return !closedBoxesMeet(r, area); }),
              out.end());
}

RoutePointList::RoutePointList(std::vector<RoutePointRect> points, tavo::Size extent)
    : points_(std::move(points)), extent_(extent) {}

tavo::Rect RoutePointList::obstacleRect(const RoutePointRect& point, std::int32_t beginItemId, std::int32_t endItemId,
                                        std::int32_t margin) const {
    // The kNoItem check keeps points without an id from passing for a line's end when the line
    // itself has no item there.
    const bool endItem = point.itemId != kNoItem && (point.itemId == beginItemId || point.itemId == endItemId);
    return inflateRect(point.rect, endItem ? -1 : margin);
}

void RoutePointList::collectObstacleRects(std::vector<tavo::Rect>& out, std::int32_t beginItemId,
                                          std::int32_t endItemId, std::int32_t margin) const {
    out.clear();
    out.reserve(points_.size());
    for (const auto& p : points_) out.push_back(obstacleRect(p, beginItemId, endItemId, margin));
}

void RoutePointList::collectObstacleRectsMeeting(std::vector<tavo::Rect>& out, const tavo::Rect& area,
                                                 std::int32_t beginItemId, std::int32_t endItemId,
                                                 std::int32_t margin) const {
    out.clear();
    // Built on the first question and kept until points() resets it. These const calls write
    // index_ and found_, so one list must not be asked from two threads at once.
    if (!index_) {
        std::vector<tavo::Rect> rects;
        rects.reserve(points_.size());
        for (const auto& p : points_) rects.push_back(p.rect);
        index_.emplace(rects);
    }
    // The index holds the points' own rectangles.
    index_->query(obstacleSearchArea(area, margin), found_);
    // The widened search can return too many, so each final rectangle is tested against the real
    // area. Positions come ascending, which keeps list order.
    for (const std::uint32_t at : found_) {
        const tavo::Rect r = obstacleRect(points_[at], beginItemId, endItemId, margin);
        if (closedBoxesMeet(r, area)) out.push_back(r);
    }
}

tavo::Rect inflateRect(const tavo::Rect& rect, std::int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

tavo::Rect obstacleSearchArea(const tavo::Rect& area, std::int32_t margin) {
    // Normalised first, since growing a turned-over area would shrink it. A margin of 0 still
    // widens by 1.
    const tavo::Rect normalised{std::min(area.left, area.right), std::min(area.top, area.bottom),
                                std::max(area.left, area.right), std::max(area.top, area.bottom)};
    return inflateRect(normalised, std::max(std::abs(margin), 1));
}

}  // namespace drafel
