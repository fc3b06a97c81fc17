// LineItem: laying the polyline again after an end changed, and freeing ends. The
// point work is the pure repair core's; this file finds the items, their ports and
// sides, and writes the result back into the line model.
#include "interfaces/ISchemaOwner.h"
#include "items/HostRoutingObstacles.h"
#include "items/ItemHost.h"
#include "items/LineItem.h"
#include "items/geometry/LineGeometry.h"
#include "items/geometry/LineRepair.h"

namespace drafel {

namespace {

// Port code 5 means "the side facing the reference"; the item resolves it.
std::int32_t resolvedSide(ISchemaItem& item, std::int32_t side, const tavo::Point& reference) {
    return side == 5 ? item.getSideTowards(reference) : side;
}

// The point starts at the origin, so an item that writes no port point yields (0, 0) rather than
// an undefined value.
tavo::Point portPointOf(ISchemaItem& item, std::int32_t side, const tavo::Point& reference, bool exact) {
    tavo::Point port{};
    item.getPortPoint(port, side, reference, exact);
    return port;
}

}  // namespace

// Gathers both ports, sides and rectangles into one relay record, lets relayConnection work on a
// copy of the line, and writes back what changed. The begin item must already be linked in the
// model; the end item need not be, since it comes as an argument and may be recorded at the end.
bool LineItem::routeLineAroundItems(ISchemaItem& beginItem, ISchemaItem& endItem, std::int32_t endPortCode) {
    ItemHost* host = owner();
    LineShape shape{points(), {}};
    if (!host || shape.points.size() < 2 || getEndItemId(0) == -1) return false;
    getLineMarkers(shape.markers);

    // The end's port faces the begin end, as everywhere else in the repair.
    const tavo::Point endRef = endReferencePoint(0);
    // `ports` is a reference into the relay, so filling it below fills what relayConnection
    // receives.
    ConnectionRelay relay;
    PortPair& ports = relay.ports;
    ports.endPort = portPointOf(endItem, endPortCode, endRef, false);
    // Only the side handed to the geometry is resolved. endPortCode itself keeps a 5, because the
    // saved port it is compared with further down may hold a 5 as well.
    ports.endSide = resolvedSide(endItem, endPortCode, endRef);

    tavo::Rect endRect{};
    endItem.getRect(endRect);
    const tavo::Point beginRef = endRect.center();
    // The flag runs opposite to the end index used elsewhere: 1 asks for the begin end, 0 for the
    // other. Index 0 in getEndItemId therefore goes with flag 1 here.
    ports.beginSide = beginItem.getLinePortSide(getId(), 1, beginRef);
    // Side 0 means the begin item has no port for this line; leaving here keeps points, markers
    // and links untouched.
    if (ports.beginSide == 0) return false;
    ports.beginPort = portPointOf(beginItem, ports.beginSide, beginRef, false);
    // Measured from begin to end: ports at (100, 50) and (300, 90) give (200, 40).
    ports.delta = ports.endPort - ports.beginPort;
    beginItem.getRect(ports.beginRect);
    ports.endRect = endRect;

    relay.items = {beginItem.getId(), endItem.getId()};
    // Compared with what saveEndLinks stored last, so a caller must save the links before the
    // change it wants noticed. repairPoints saves just before calling, which leaves a differing
    // port as the thing that can set this.
    relay.endsChanged = relay.items.beginItemId != savedBeginLink().itemId ||
                        relay.items.endItemId != savedEndLink().itemId || ports.beginSide != savedBeginPort() ||
                        endPortCode != savedEndPort();
    relay.movingWithRect = isMovingWithRect();

    // Kept for comparison, so that points and markers are stored only if the relay altered them.
    // Markers name segments by index and are therefore written after the points they refer to.
    const LineShape before = shape;
    const RelayOutcome outcome = relayConnection(shape, relay, HostRoutingObstacles(*host));
    if (shape.points != before.points) replacePoints(shape.points);
    if (shape.markers != before.markers) setLineMarkers(shape.markers);
    if (relayRecordsEndItem(outcome)) setEndItem(1, endItem.getId());
    return outcome != RelayOutcome::Refused;
}

void LineItem::repairPoints() {
    ItemHost* host = owner();
    if (!host) return;
    const std::int32_t beginId = getEndItemId(0), endId = getEndItemId(1);
    if (beginId == -1 && endId == -1) return;

    if (beginId != -1 && endId != -1) {
        auto beginItem = host->findItemById(beginId);
        auto endItem = host->findItemById(endId);
        if (!beginItem || !endItem) return;
        const std::int32_t endPortCode = endItem->getLinePortSide(getId(), 0, endReferencePoint(0));
        // Has to precede the routing, which reads the saved links and ports to decide whether the
        // ends changed.
        saveEndLinks();
        routeLineAroundItems(*beginItem, *endItem, endPortCode);
        return;
    }

    // One end is attached and the other free from here on, so false means attached at the end.
    const bool attachedAtBegin = beginId != -1;
    auto attached = host->findItemById(attachedAtBegin ? beginId : endId);
    if (!attached) return;
    std::vector<tavo::Point> line = points();
    const std::int32_t endFlag = attachedAtBegin ? 1 : 0;
    const tavo::Point otherRef = endReferencePoint(attachedAtBegin ? 1 : 0);
    const std::int32_t side = attached->getLinePortSide(getId(), endFlag, otherRef);
    const tavo::Point port = portPointOf(*attached, side, otherRef, false);
    const std::int32_t portCode = attachedAtBegin ? getBeginPort() : getEndPort();

    // Code 5 lets the side follow the reference, so the line is laid anew from the port to its
    // unmoved free end. The pinned segments go first, as they index the old polyline.
    if (portCode == 5 && !line.empty()) {
        const tavo::Point freePoint = attachedAtBegin ? line.back() : line.front();
        clearLineMarkers();
        replacePoints(connectToFreeEnd(port, side, freePoint, attachedAtBegin));
    } else if (isDecorative() && !line.empty()) {
        // Shifts by the gap between port and attached end: port (120, 40) and end (100, 40) give
        // an offset of (20, 0), keeping the line's form.
        offsetPoints(port - (attachedAtBegin ? line.front() : line.back()));
    } else if (isDecorative()) {
        // The reroute command clears a decorative line with a free end to have it laid
        // afresh; the free end's place was remembered before, so the line goes from
        // its port towards it rather than collapsing at the origin.
        replacePoints(connectToFreeEnd(port, resolvedSide(*attached, side, otherRef), otherRef, attachedAtBegin));
    } else if (line.empty()) {
        replacePoints({tavo::Point{0, 0}, tavo::Point{0, 0}});
    } else if (line.size() == 2) {
        // A connection line of three or more points is left as it lies; a bare two-point one
        // becomes a stub leaving the port.
        replacePoints(portStub(port, resolvedSide(*attached, side, otherRef), attachedAtBegin));
    }
}

void LineItem::detachLineEnd(bool otherEndAttached, bool isBegin, const tavo::Point& point, bool notify,
                             bool relayout) {
    ItemHost* host = owner();
    const std::int32_t thisEnd = isBegin ? 0 : 1, otherEnd = isBegin ? 1 : 0;
    const std::int32_t thisFlag = isBegin ? 1 : 0, otherFlag = isBegin ? 0 : 1;
    auto ownItem = host ? host->findItemById(getEndItemId(thisEnd)) : tavo::InterfacePtr<ISchemaItem>();
    // Both references are taken while the links and the old points still stand, since they are
    // worked out from them.
    const tavo::Point thisRef = endReferencePoint(thisEnd);
    const tavo::Point otherRef = endReferencePoint(otherEnd);

    if (otherEndAttached) {
        auto other = host ? host->findItemById(getEndItemId(otherEnd)) : tavo::InterfacePtr<ISchemaItem>();
        if (other && relayout) {
            const std::int32_t side = resolvedSide(*other, other->getLinePortSide(getId(), otherFlag, thisRef), thisRef);
            const tavo::Point port = portPointOf(*other, side, thisRef, true);
            // Remembers where both ends are while this end is still linked; once the link is
            // cleared its item's rectangle can no longer supply the place.
            refreshEndReferencePoints();
            replacePoints(portStub(port, side, !isBegin));
        }
    } else if (ownItem && relayout) {
        const std::int32_t side = resolvedSide(*ownItem, ownItem->getLinePortSide(getId(), thisFlag, otherRef), otherRef);
        std::vector<tavo::Point> stub = portStub(point, side, isBegin);
        replacePoints(stub);
    }

    // The detachment is reported before the link is cleared, with side 0 if the item cannot be
    // found.
    if (notify) {
        const std::int32_t side = ownItem ? ownItem->getLinePortSide(getId(), thisFlag, otherRef) : 0;
        detachEnd({getId(), side, thisFlag});
    }
    setEndItem(thisEnd, -1);
}

void LineItem::detachItem(std::int32_t itemId) {
    if (itemId == -1) return;
    if (getEndItemId(0) == itemId) {
        std::vector<tavo::Point> line = points();
        detachLineEnd(getEndItemId(1) != -1, true, line.empty() ? tavo::Point{} : line.front(), false, true);
        setEndItem(0, -1);
    }
    if (getEndItemId(1) == itemId) {
        // Read again, because freeing the begin may have replaced the points. For a line from item
        // 7 to item 7 both blocks run, and this one already finds the begin free.
        std::vector<tavo::Point> line = points();
        detachLineEnd(getEndItemId(0) != -1, false, line.empty() ? tavo::Point{} : line.back(), false, true);
        setEndItem(1, -1);
    }
}

void LineItem::detachLines() {
    ItemHost* host = owner();
    for (std::int32_t end : {0, 1}) {
        const std::int32_t itemId = getEndItemId(end);
        if (itemId == -1) continue;
        auto item = host ? host->findItemById(itemId) : tavo::InterfacePtr<ISchemaItem>();
        const std::int32_t flag = end == 0 ? 1 : 0;
        // Asked with the opposite end as reference: 1 - end gives 1 for the begin and 0 for the
        // end.
        const std::int32_t side = item ? item->getLinePortSide(getId(), flag, endReferencePoint(1 - end)) : 0;
        detachEnd({getId(), side, flag});
        setEndItem(end, -1);
    }
}

}  // namespace drafel
