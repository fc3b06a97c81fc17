#include "items/geometry/RoutingObstacles.h"

#include <utility>

#include "items/geometry/LineGeometry.h"

namespace drafel {

bool RoutingObstacles::lineTouchesRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect,
                                       std::int32_t tolerance) const {
    return polylineTouchesRect(points, rect, tolerance);
}

RoutePointList::RoutePointList(std::vector<RoutePointRect> points, tavo::Size extent)
    : points_(std::move(points)), extent_(extent) {}

void RoutePointList::collectObstacleRects(std::vector<tavo::Rect>& out, std::int32_t beginItemId,
                                          std::int32_t endItemId, std::int32_t margin) const {
    out.clear();
    out.reserve(points_.size());
    for (const auto& p : points_) {
        const bool endItem = p.itemId != kNoItem && (p.itemId == beginItemId || p.itemId == endItemId);
        out.push_back(inflateRect(p.rect, endItem ? -1 : margin));
    }
}

tavo::Rect inflateRect(const tavo::Rect& rect, std::int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

}  // namespace drafel
