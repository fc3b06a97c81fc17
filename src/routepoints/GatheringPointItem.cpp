/*
 * Gives the gathering point its interfaces and its port hit test, which leaves decorative lines to
 * the base and admits connection lines only by their end, at the top.
 */
#include "routepoints/GatheringPointItem.h"

#include "routepoints/RoutePointKindShared.h"

namespace drafel {

const com::InterfaceEntry* GatheringPointItem::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<GatheringPointItem, IGatheringPointCategory>(),
                                              com::chain<GatheringPointItem, RoutePointItem>(), com::endOfMap()};
    return map;
}

std::int32_t GatheringPointItem::hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) {
    if (isDecorativeLine(*this, lineId)) return RoutePointItem::hitTestPort(point, lineId, endFlag);
    // Reached only for lines that are not decorative, so decorative begins are not refused here.
    if (endFlag != kLineEndEnd) return kNoPort;
    return sidePortArea(*this, kTopPort, kConnectionPortReach).contains(point) ? kTopPort : kNoPort;
}

}  // namespace drafel
