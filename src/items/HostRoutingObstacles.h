// The route points around a line as the showing control knows them, for the
// routing and repair of the line's points.
#pragma once

#include <vector>

#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISchemaItem.h"
#include "items/ItemHost.h"
#include "items/geometry/RoutingObstacles.h"

namespace drafel {

// Lets line routing query route points through the control: it turns the item ids into items and
// forwards each request to the host. It stores nothing but a reference to the host, so the host
// must outlive it, and answers reflect the host's state at the time of the call.
class HostRoutingObstacles final : public RoutingObstacles {
  public:
    explicit HostRoutingObstacles(ItemHost& host) : host_(host) {}

    void collectObstacleRects(std::vector<tavo::Rect>& out, std::int32_t beginItemId, std::int32_t endItemId,
                              std::int32_t margin) const override {
        // The counted pointers keep both items alive until the host call returns; an id that
        // findItemById cannot resolve goes on as null.
        auto begin = host_.findItemById(beginItemId);
        auto end = host_.findItemById(endItemId);
        host_.collectObstacleRects(out, begin.get(), end.get(), margin);
    }
    void collectObstacleRectsMeeting(std::vector<tavo::Rect>& out, const tavo::Rect& area, std::int32_t beginItemId,
                                     std::int32_t endItemId, std::int32_t margin) const override {
        auto begin = host_.findItemById(beginItemId);
        auto end = host_.findItemById(endItemId);
        host_.collectObstacleRectsMeeting(out, area, begin.get(), end.get(), margin);
    }
    bool indexesRoutePoints() const override { return host_.indexesRoutePoints(); }
    tavo::Size schemaExtent() const override {
        // Without an owner interface the extent stays 0 by 0.
        tavo::Size extent{};
        if (ISchemaOwner* owner = host_.schemaOwner()) owner->getSchemaExtent(extent);
        return extent;
    }

  private:
    ItemHost& host_;
};

}  // namespace drafel
