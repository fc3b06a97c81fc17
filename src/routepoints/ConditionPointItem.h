// The condition point (kind 4): the business process decides at it between two
// branches. A connection line arrives only at its top; the begin of a branch line
// moves only from the exit it leaves by to one of the other two (left, right,
// bottom). The model keeps the two values by which the branches leave, which the
// lines write as they attach and leave. The connection rules exempt condition points
// from the endless-loop rule.
#pragma once

#include "interfaces/ClassIds.h"
#include "interfaces/IConditionPointItem.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"

namespace drafel {

class ConditionPointItem : public RoutePointItem, public IConditionPointCategory, public IConditionPointItem {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // --- IConditionPointItem: the condition model's branch values -------------------
    std::int32_t getFirstBranchLineId() override;
    std::int32_t getSecondBranchLineId() override;
    void setFirstBranchLineId(std::int32_t id) override;
    void setSecondBranchLineId(std::int32_t id) override;

    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;

    // --- stored form: {{}, 3}; any later form loads --------------------------------
    const GUID& getClassId() override { return clsid::kConditionPointItem; }
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;

    void getTypeName(orsa::BasicString& name) override;
    const RoutePointEventTable* eventTable() override;

    // The version the stored form carries.
    static constexpr std::uint32_t kStoredVersion = 3;
};

}  // namespace drafel
