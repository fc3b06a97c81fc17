// A small route-point kind over RoutePointItem, which tests register under the
// kinds' class ids so that the schema model makes it the view of route points.
#pragma once

#include <set>

#include "com/guid.h"
#include "orsa/string.h"

#include "routepoints/RoutePointEvents.h"
#include "routepoints/RoutePointItem.h"

namespace drafel::testing {

inline constexpr GUID kTestRoutePointClass = com::guid("5D3E2F10-8A4B-4C6D-9E7F-0A1B2C3D4E5F");

// A route-point kind with the least a kind adds: a class id, the events of its
// model's kind, and sides a test may close.
class TestRoutePoint : public RoutePointItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<TestRoutePoint, RoutePointItem>(), com::endOfMap()};
        return map;
    }
    const GUID& getClassId() override { return kTestRoutePointClass; }
    const RoutePointEventTable* eventTable() override { return routePointEventTable(getPointKind()); }
    bool isPortAvailable(std::int32_t side) override { return closedSides.count(side) == 0; }
    // As the action and sub-process points do, the kind keeps a task of its own.
    void getTaskDescription(orsa::BasicString& text) override { text = task; }
    void setTaskDescription(const orsa::BasicString& text) override { task = text; }

    std::set<std::int32_t> closedSides;
    orsa::BasicString task;
};

}  // namespace drafel::testing
