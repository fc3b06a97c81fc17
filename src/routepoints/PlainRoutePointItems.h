// The route-point kinds that add nothing to the route point but who they are: the
// entry point where a business process starts, the end point where it finishes and
// the processing point. Each is a class of its own with its class id, its marker
// (also its category), the name of its kind in the property palette and the one
// script event of its kind; their ports, stored form (an empty list) and properties
// are the route point's. The connection rules treat entry and end points apart.
#pragma once

#include "foundation/Module.h"
#include "interfaces/ClassIds.h"
#include "interfaces/ItemRecords.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"

namespace drafel {

// What tells one plain kind from another.
struct EntryPointIdentity {
    using Category = IEntryPointCategory;
    static constexpr const GUID& classId = clsid::kEntryPointItem;
    static constexpr std::int32_t kind = kEntryPointKind;
    static constexpr const char* typeNameKey = "IDS_CMD_ENTRY_POINT";
};

struct EndPointIdentity {
    using Category = IEndPointCategory;
    static constexpr const GUID& classId = clsid::kEndPointItem;
    static constexpr std::int32_t kind = kEndPointKind;
    static constexpr const char* typeNameKey = "IDS_CMD_END_POINT";
};

struct ProcessingPointIdentity {
    using Category = IProcessingPointCategory;
    static constexpr const GUID& classId = clsid::kProcessingPointItem;
    static constexpr std::int32_t kind = kProcessingPointKind;
    static constexpr const char* typeNameKey = "IDS_CMD_PROCESSING_POINT";
};

template <class Identity>
class PlainRoutePointItem : public RoutePointItem, public Identity::Category {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PlainRoutePointItem, typename Identity::Category>(),
                                                  com::chain<PlainRoutePointItem, RoutePointItem>(), com::endOfMap()};
        return map;
    }

    const GUID& getClassId() override { return Identity::classId; }
    void getTypeName(orsa::BasicString& name) override { name = loadModuleText(Identity::typeNameKey); }
    const RoutePointEventTable* eventTable() override { return routePointEventTable(Identity::kind); }
};

using EntryPointItem = PlainRoutePointItem<EntryPointIdentity>;
using EndPointItem = PlainRoutePointItem<EndPointIdentity>;
using ProcessingPointItem = PlainRoutePointItem<ProcessingPointIdentity>;

}  // namespace drafel
