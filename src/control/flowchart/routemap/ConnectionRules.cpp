#include "control/flowchart/routemap/ConnectionRules.h"

#include "control/flowchart/FlowchartControl.h"
#include "foundation/IdSet.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ILineItem.h"

namespace drafel {

namespace {

// The message box of a refused connection: the error icon and the OK button.
constexpr std::uint32_t kRefusalBoxStyle = 16;
constexpr std::int32_t kNotARoutePoint = -1;

}  // namespace

ConnectionRules::Point ConnectionRules::pointAt(std::int32_t itemId) {
    Point found;
    found.item = control_.findItemById(itemId);
    found.point = tavo::queryInterface<IRoutePointItem>(found.item.get());
    return found;
}

bool ConnectionRules::isConnectionAllowed(std::int32_t beginItemId, std::uint32_t lineId, std::int32_t endItemId) {
    const bool refused = closesLoop(beginItemId, endItemId) || leavesEndPoint(beginItemId) ||
                         isSecondExitOfEntryPoint(beginItemId, lineId);
    if (refused && control_.refittingLines) control_.connectionRuleFailed = true;
    return !refused;
}

// Only the one step back counts: a loop through three or more points is allowed. A
// condition or switch point chooses its way, so a loop through it is no loop.
bool ConnectionRules::closesLoop(std::int32_t beginItemId, std::int32_t endItemId) {
    const Point begin = pointAt(beginItemId), end = pointAt(endItemId);
    if (!begin || !end) return false;
    for (const Point* p : {&begin, &end}) {
        const std::int32_t kind = p->point->getPointKind();
        if (kind == kConditionPointKind || kind == kSwitchPointKind) return false;
    }
    IdSet lineIds;
    end.item->collectAttachedLineIds(lineIds);
    for (const std::uint32_t lineId : lineIds) {
        // Decorative lines count as well.
        if (begin.item->getLinePortSide(static_cast<std::int32_t>(lineId), kLineEndEnd, kNoReferencePoint) == kNoPort)
            continue;
        if (!control_.fittingLines && !control_.connectionRuleFailed) tell("IDS_ERROR_ENDLESS_LOOP");
        return true;
    }
    return false;
}

bool ConnectionRules::leavesEndPoint(std::int32_t beginItemId) {
    const Point begin = pointAt(beginItemId);
    if (!begin || begin.point->getPointKind() != kEndPointKind) return false;
    if (!control_.fittingLines) tell("IDS_ERROR_LINE_OUT_OF_ENDPOINT");
    return true;
}

// The line being attached does not count, so the only exit may move to another port;
// decorative lines are no exits.
bool ConnectionRules::isSecondExitOfEntryPoint(std::int32_t beginItemId, std::uint32_t lineId) {
    const Point begin = pointAt(beginItemId);
    if (!begin || begin.point->getPointKind() != kEntryPointKind) return false;
    IdSet lineIds;
    begin.item->collectAttachedLineIds(lineIds);
    for (const std::uint32_t other : lineIds) {
        const auto otherId = static_cast<std::int32_t>(other);
        if (other == lineId || begin.item->getLinePortSide(otherId, kLineBeginEnd, kNoReferencePoint) == kNoPort)
            continue;
        auto line = tavo::queryInterface<ILineItem>(control_.findItemById(otherId).get());
        if (!line || line->isDecorative()) continue;
        if (!control_.fittingLines) tell("IDS_ERROR_MULTIPLE_LINE_OUT_ENTRYPOINT");
        return true;
    }
    return false;
}

void ConnectionRules::tell(const char* messageKey) {
    if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText(messageKey), kRefusalBoxStyle, {}, {}, 0);
}

std::int32_t ConnectionRules::getPointKind(IUnknown* item) {
    auto point = tavo::queryInterface<IRoutePointItem>(item);
    return point ? point->getPointKind() : kNotARoutePoint;
}

std::int32_t ConnectionRules::getFirstBranchLineId(IUnknown*) { return kNotARoutePoint; }

std::int32_t ConnectionRules::getSecondBranchLineId(IUnknown*) { return kNotARoutePoint; }

void ConnectionRules::setFirstBranchLineId(IUnknown*, std::int32_t) {}

void ConnectionRules::setSecondBranchLineId(IUnknown*, std::int32_t) {}

}  // namespace drafel
