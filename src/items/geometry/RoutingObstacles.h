// What the routing of connection lines needs to know of the schema around a line:
// where the route points are and how far the schema reaches. The line item answers
// it from its control; tests and benchmarks use the plain list below.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "items/geometry/RectGrid.h"
#include "tavo/geometry.h"

namespace drafel {

inline constexpr std::int32_t kNoItem = -1;

class RoutingObstacles {
  public:
    virtual ~RoutingObstacles() = default;

    // Fills `out` (cleared first) with the rectangle of every route point, in the
    // order of the item list: the items `beginItemId` and `endItemId` shrunk by 1 on
    // each side, every other grown by `margin`. kNoItem names no item.
    virtual void collectObstacleRects(std::vector<tavo::Rect>& out, std::int32_t beginItemId,
                                      std::int32_t endItemId, std::int32_t margin) const = 0;
    // The same rectangles, in the same order, but only those whose closed box meets
    // the closed box of `area`; by default the whole list, filtered.
    virtual void collectObstacleRectsMeeting(std::vector<tavo::Rect>& out, const tavo::Rect& area,
                                             std::int32_t beginItemId, std::int32_t endItemId,
                                             std::int32_t margin) const;
    // Whether the query above costs what it finds rather than the whole list, so that
    // a routing asks it area by area. Such a schema keeps the default line hit test.
    virtual bool indexesRoutePoints() const { return false; }
    // The largest right and bottom of the items, at least the visible area.
    virtual tavo::Size schemaExtent() const = 0;
    // The line's hit test of a rectangle; by default polylineTouchesRect.
    virtual bool lineTouchesRect(const std::vector<tavo::Point>& points, const tavo::Rect& rect,
                                 std::int32_t tolerance) const;
};

// A route point as a plain value: its item id and rectangle.
struct RoutePointRect {
    std::int32_t itemId = kNoItem;
    tavo::Rect rect;
};

// Route points held as values, in item-list order, with a spatial index of them
// made when first asked after a change.
class RoutePointList final : public RoutingObstacles {
  public:
    RoutePointList() = default;
    RoutePointList(std::vector<RoutePointRect> points, tavo::Size extent);

    void collectObstacleRects(std::vector<tavo::Rect>& out, std::int32_t beginItemId, std::int32_t endItemId,
                              std::int32_t margin) const override;
    void collectObstacleRectsMeeting(std::vector<tavo::Rect>& out, const tavo::Rect& area, std::int32_t beginItemId,
                                     std::int32_t endItemId, std::int32_t margin) const override;
    bool indexesRoutePoints() const override { return true; }
    tavo::Size schemaExtent() const override { return extent_; }

    // The points for changing: the index is made anew at the next question, so a
    // caller asks for them again for each change.
    std::vector<RoutePointRect>& points() {
        index_.reset();
        return points_;
    }
    const std::vector<RoutePointRect>& points() const { return points_; }
    void setExtent(tavo::Size extent) { extent_ = extent; }

  private:
    tavo::Rect obstacleRect(const RoutePointRect& point, std::int32_t beginItemId, std::int32_t endItemId,
                            std::int32_t margin) const;

    std::vector<RoutePointRect> points_;
    tavo::Size extent_;
    // Over the points' own rectangles.
    mutable std::optional<RectGrid> index_;
    mutable std::vector<std::uint32_t> found_;
};

// The rectangle grown by `by` on every side (shrunk for a negative value).
tavo::Rect inflateRect(const tavo::Rect& rect, std::int32_t by);

// Where to look for the frames of route points whose obstacle under `margin` may meet
// `area`: the area normalised and grown by the most an obstacle reaches past its
// frame, |margin| or the 1 that a line's own end shrinks by (a negative value widens
// a turned-over frame as much as a positive one widens others).
tavo::Rect obstacleSearchArea(const tavo::Rect& area, std::int32_t margin);

}  // namespace drafel
