/*
 * Answers questions that several kinds of route point ask about an item handed in, and keeps no
 * state between calls. Port geometry takes one path: the port is mapped to a resize handle, the
 * handle's square is computed from the item's current frame, and the result is either that square
 * enlarged or its centre. A missing owner or appearance service is answered with false or 0
 * instead of an error.
 */
#include "routepoints/RoutePointKindShared.h"

#include "foundation/ServiceGetters.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ItemRecords.h"
#include "routepoints/RoutePointItem.h"
#include "services/appearance_service.h"

namespace drafel {

namespace {

// The resize handles that stand for the side ports.
std::int32_t handleOfSide(std::int32_t port) {
    switch (port) {
        case kLeftPort: return 7;
        case kTopPort: return 4;
        case kRightPort: return 5;
        // The bottom port and any value outside the four sides end up here.
        default: return 6;
    }
}

tavo::Rect sideSquare(SchemaItem& item, std::int32_t port) {
    tavo::Rect frame{};
    item.getRect(frame);
    tavo::Rect square{};
    return item.getHandleRect(handleOfSide(port), square, frame);
}

}  // namespace

bool isDecorativeLine(SchemaItem& item, std::uint32_t lineId) {
    ItemHost* host = item.owner();
    if (!host) return false;
    auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(lineId)).get());
    return line && line->isDecorative();
}

tavo::Rect sidePortArea(SchemaItem& item, std::int32_t port, std::int32_t reach) {
    const tavo::Rect square = sideSquare(item, port);
    // A square from 100 to 106 with a reach of 20 becomes 80 to 126 on that axis.
    return {square.left - reach, square.top - reach, square.right + reach, square.bottom + reach};
}

tavo::Point sidePortCentre(SchemaItem& item, std::int32_t port) { return sideSquare(item, port).center(); }

std::int32_t borderLineWidth(RoutePointItem& point) {
    IAppearanceService* appearance = getAppearanceService();
    if (!appearance) return 0;
    tavo::TqLine border;
    point.getBorder(border);
    tavo::InterfacePtr<IUnknown> styles;
    point.queryStyleProvider(styles);
    BorderMetrics metrics;
    appearance->getBorderMetrics(border, styles.get(), &metrics);
    return metrics.width;
}

void appendItemCommands(std::vector<CommandState>& commands, std::initializer_list<tavo::CompositeID> ids) {
    // The separator is added even when the list of ids is empty.
    commands.emplace_back(kSeparator);
    for (const tavo::CompositeID& id : ids) commands.emplace_back(id);
}

}  // namespace drafel
