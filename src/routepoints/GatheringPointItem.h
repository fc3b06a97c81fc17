// The gathering point (kind 8): the route's branches meet at it. Every connection
// line arrives at its top; the begin of a line that leaves it is never attached by
// dropping it there. It has no script event and is named in the palette by its kind.
#pragma once

#include "interfaces/ClassIds.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"

namespace drafel {

class GatheringPointItem : public RoutePointItem, public IGatheringPointCategory {
  public:
    static const com::InterfaceEntry* interfaceMap();

    const GUID& getClassId() override { return clsid::kGatheringPointItem; }
    // A decorative line's ends attach as to any route point; a connection line's end
    // only at the top, within reach of it, and its begin nowhere.
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;
};

}  // namespace drafel
