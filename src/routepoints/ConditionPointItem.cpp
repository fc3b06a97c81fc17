/*
 * Gives a route point one entrance at the top and two branch exits whose line ids live in the
 * model, not here. The id accessors query the model on every call, so they follow a replaced model
 * without any caching. Hit testing treats the two ends of a connection line differently: the end
 * is tried against the top only, the begin against the exits that conditionBranchMoves offers for
 * the line's current side.
 */
#include "routepoints/ConditionPointItem.h"

#include "foundation/Module.h"
#include "items/VersionedItemState.h"
#include "routepoints/ConditionPointPorts.h"
#include "routepoints/RoutePointKindShared.h"

namespace drafel {

const com::InterfaceEntry* ConditionPointItem::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ConditionPointItem, IConditionPointCategory>(),
                                              com::entry<ConditionPointItem, IConditionPointItem>(),
                                              com::chain<ConditionPointItem, RoutePointItem>(), com::endOfMap()};
    return map;
}

std::int32_t ConditionPointItem::getFirstBranchLineId() {
    auto branches = modelAs<IConditionPointModel>();
    // 0 stands for no branch line as well as for a model without the condition interface; callers
    // cannot tell the two apart.
    return branches ? branches->getFirstBranchLineId() : 0;
}

std::int32_t ConditionPointItem::getSecondBranchLineId() {
    auto branches = modelAs<IConditionPointModel>();
    return branches ? branches->getSecondBranchLineId() : 0;
}

void ConditionPointItem::setFirstBranchLineId(std::int32_t id) {
    // Without the condition interface the id is dropped silently, and the getter goes on answering
    // 0.
    if (auto branches = modelAs<IConditionPointModel>()) branches->setFirstBranchLineId(id);
}

void ConditionPointItem::setSecondBranchLineId(std::int32_t id) {
    if (auto branches = modelAs<IConditionPointModel>()) branches->setSecondBranchLineId(id);
}

// Distance plays no part: the first exit whose area holds the point wins.
std::int32_t ConditionPointItem::hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) {
    if (isDecorativeLine(*this, lineId)) return RoutePointItem::hitTestPort(point, lineId, endFlag);
    // Only the area counts here; unlike at a branching point, connections already at the side are
    // not looked at.
    if (endFlag == kLineEndEnd)
        return sidePortArea(*this, kTopPort, kConnectionPortReach).contains(point) ? kTopPort : kNoPort;
    // The side where the line begins now is needed first, since the exits open to it depend on
    // that side.
    const std::int32_t current = getLinePortSide(static_cast<std::int32_t>(lineId), kLineBeginEnd, kNoReferencePoint);
    // The order of the moves is the priority: where two exit areas overlap, the earlier one is
    // answered. Entries equal to kNoPort are skipped before an area is computed, as they name no
    // side.
    for (const std::int32_t exit : conditionBranchMoves(current))
        if (exit != kNoPort && sidePortArea(*this, exit, kConnectionPortReach).contains(point)) return exit;
    return kNoPort;
}

void ConditionPointItem::save(IListOutStreamHolder* writer) {
    saveVersionedItemState(writer->getStream(), kStoredVersion);
}

void ConditionPointItem::load(IListInStreamHolder* reader) { loadVersionedItemState(reader->getStream()); }

void ConditionPointItem::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_CMD_CONDITION_POINT"); }

const RoutePointEventTable* ConditionPointItem::eventTable() { return routePointEventTable(kConditionPointKind); }

}  // namespace drafel
