// LineItem: how the line answers a drag of the whole line, a segment or an end. The
// line keeps no drag state: every call works from the stored points and pinned
// segments and the offset it is given.
#include <algorithm>
#include <cstdlib>

#include "interfaces/ISchemaOwner.h"
#include "items/geometry/SegmentDrag.h"
#include "items/HostRoutingObstacles.h"
#include "items/ItemHost.h"
#include "items/LineItem.h"
#include "items/RoutePointServices.h"
#include "items/geometry/EndDragLayout.h"
#include "items/geometry/GridRouter.h"
#include "items/geometry/LineGeometry.h"
#include "items/geometry/LineRepair.h"

namespace drafel {

namespace {

// Slack passed to lineTouchesRect along with the one-unit rectangle at the pointer when
// dragSegment looks for the segment to move.
constexpr std::int32_t kSegmentHitTolerance = 10;
// A free end end slid along a line whose begin is attached keeps it this long.
constexpr std::int32_t kMinSlideLength = 10;

// The square is half-open: with end.x = 100 and half = 5, x values 95 to 104 hit and 105 misses.
bool inGrabSquare(const tavo::Point& point, const tavo::Point& end, std::int32_t half) {
    return point.x >= end.x - half && point.x < end.x + half && point.y >= end.y - half && point.y < end.y + half;
}

// With the grid off the point comes back unchanged; otherwise each axis snaps to its own step, as
// the two steps may differ.
tavo::Point snapPointToGrid(ItemHost& host, const tavo::Point& p) {
    if (!host.isGridEnabled()) return p;
    return {snapToStep(p.x, host.getGridStepX()), snapToStep(p.y, host.getGridStepY())};
}

// The live relayout of a dragged end: the line follows the pointer with a
// port-to-port shape (or only its end segments, when it has been shaped), and is
// routed around the route points where that shape would touch one. The shape is
// the one the drag's outline previews.
void dragLineEnd(LineItem& line, const tavo::Point& pointer, const tavo::Point& delta) {
    // Without a host, with fewer than two points, or with the pointer in neither grab square, the
    // line stays as it is.
    ItemHost* host = line.owner();
    std::vector<tavo::Point> pts = line.points();
    if (!host || pts.size() < 2) return;
    const std::int32_t half = line.getSelectionMargin();
    bool isBegin = false;
    // The last point is tested before the first, so on a line short enough for both squares to
    // cover the pointer, the end is dragged and not the begin. dragEnd tests in the same order.
    if (inGrabSquare(pointer, pts.back(), half)) isBegin = false;
    else if (inGrabSquare(pointer, pts.front(), half)) isBegin = true;
    else return;

    // Two numberings are in play: ends are indexed 0 for begin and 1 for end, while the flag given
    // to hitTestItem and getLinePortSide is 1 for begin and 0 for end.
    const std::int32_t thisEnd = isBegin ? 0 : 1, otherEnd = 1 - thisEnd;
    const tavo::Point endPoint = isBegin ? pts.front() : pts.back();
    const tavo::Point newPoint = endPoint + delta, pointerPoint = pointer + delta;
    // The grab square shrunk by 2 on each side and moved with the drag. For an end at x = 100,
    // half = 5 and delta.x = 20 it spans 117 to 123. It stands in for an item's rectangle when the
    // end lands on no port.
    const tavo::Rect grab{endPoint.x - half + 2 + delta.x, endPoint.y - half + 2 + delta.y,
                          endPoint.x + half - 2 + delta.x, endPoint.y + half - 2 + delta.y};
    const std::int32_t otherItemId = line.getEndItemId(otherEnd);

    tavo::InterfacePtr<ISchemaItem> portItem;
    std::int32_t port = 0;
    if (!host->isLineFittingOff()) {
        // The port is looked up at the moved end point, not at the moved pointer, which can differ
        // by up to the grab margin. A connection ignores the item holding its other end and is
        // laid out as if dropped on empty space.
        port = host->hitTestItem(newPoint, portItem, static_cast<std::uint32_t>(line.getId()), isBegin ? 1 : 0);
        if (!portItem || (!line.isDecorative() && portItem->getId() == otherItemId)) port = 0;
    }

    const tavo::Point other = isBegin ? pts.back() : pts.front();
    DragLineEnd dragged;
    const tavo::Point otherRef = line.endReferencePoint(otherEnd);
    if (port != 0) {
        portItem->getRect(dragged.rect);
        portItem->getPortPoint(dragged.point, port, otherRef, false);
        // Port 5 stands for no fixed side, so the side facing the other end is used; the port
        // point is still asked for with the port as hit.
        dragged.side = port == 5 ? portItem->getSideTowards(otherRef) : port;
    } else {
        dragged.point = snapPointToGrid(*host, pointerPoint);
        // The side is judged from the unsnapped pointer relative to the other end, so grid
        // rounding cannot change it; only the point itself is snapped.
        dragged.side = draggedEndSide(pointerPoint - other);
        dragged.rect = moveRectToPort(dragged.point, grab, dragged.side);
    }

    DragLineEnd fixed;
    auto otherItem = host->findItemById(otherItemId);
    if (otherItem) {
        otherItem->getRect(fixed.rect);
        // The fixed end's side and port point depend on where the dragged end now is, so the
        // dragged end has to be worked out first. The flag here is that of the fixed end, hence 0
        // when the begin is dragged.
        fixed.side = otherItem->getLinePortSide(line.getId(), isBegin ? 0 : 1, dragged.point);
        otherItem->getPortPoint(fixed.point, fixed.side, dragged.point, false);
    } else {
        fixed = freeFixedLineEnd(pts, !isBegin, snapPointToGrid(*host, other), half);
    }

    const EndDragEnds ends{isBegin ? dragged : fixed, isBegin ? fixed : dragged, isBegin, port != 0,
                           static_cast<bool>(otherItem)};
    LineShape current{pts, {}};
    line.getLineMarkers(current.markers);
    EndDragShape laid = layOutDraggedLineEnd(current, ends, line.isDecorative());

    // A straightened line is done: it keeps no pinned segments and skips the obstacle test below.
    if (laid.step == EndDragStep::Straightened) {
        line.refreshEndReferencePoints();
        line.clearLineMarkers();
        line.replacePoints(laid.shape.points);
        host->redraw(0);
        return;
    }

    // The dragged end and its neighbour as stored before this call, since pts is not touched by
    // the new layout.
    const tavo::Point oldA = isBegin ? pts[0] : pts[pts.size() - 1];
    const tavo::Point oldB = isBegin ? pts[1] : pts[pts.size() - 2];
    const HostRoutingObstacles schema(*host);
    // A line that moves with its rectangle is tested with its whole new shape against the items,
    // leaving out the two it is attached to. Otherwise only the dragged rectangle is tested
    // against the old end segment.
    const bool touches = line.isMovingWithRect()
                             ? lineCrossesItems(laid.shape.points, {line.getEndItemId(0), line.getEndItemId(1)}, schema)
                             : segmentTouchesRect(dragged.rect, oldA, oldB);
    if (touches) {
        const PortPair ports = endDragPorts(ends);
        // Pinned segments belong to the shape being thrown away, so they go before the new route
        // is stored. When rerouteLine finds no route, the plain orthogonal connection between the
        // ports is used, even if it touches an item.
        laid.shape.markers.clear();
        laid.shape.points = rerouteLine(ports, schema).value_or(connectPortsOrthogonally(ports));
    }
    line.setLineMarkers(laid.shape.markers);
    line.replacePoints(laid.shape.points);
    host->redraw(0);
}
}  // namespace

// Chooses between moving the whole line, one segment or one end. The left and top of the offset
// serve as the drag delta; the right and bottom count only when a free connection is moved through
// its rectangle.
void LineItem::dragBy(const tavo::Point& point, const tavo::Rect& offset) {
    ItemHost* host = owner();
    if (!host) return;
    const tavo::Point delta{offset.left, offset.top};
    const std::int32_t hit = hitTest(host->getReferenceDevice(), point);
    const bool bothFree = getEndItemId(0) == -1 && getEndItemId(1) == -1;
    const bool decorative = isDecorative();

    // A connection attached at either end cannot be moved as a whole: it falls through to the
    // segment or end drag, and dragEnd ignores a pointer outside both grab squares.
    if ((decorative || bothFree) && (hit == kHitNothing || hit == kHitBody) &&
        !hitTestMovableSegment(point.x, point.y)) {
        if (!decorative) {
            tavo::Rect r{};
            getRect(r);
            setRect({r.left + offset.left, r.top + offset.top, r.right + offset.right, r.bottom + offset.bottom});
            return;
        }
        // A decorative line lets go of items that are not selected, while an end on a selected
        // item stays attached. The other end's item is read anew in each pass, so the second pass
        // sees what the first one left.
        for (std::int32_t end : {0, 1}) {
            const std::int32_t itemId = getEndItemId(end);
            if (itemId == -1 || host->isItemSelected(static_cast<std::uint32_t>(itemId))) continue;
            detachLineEnd(getEndItemId(1 - end) != -1, end == 0, point, true, false);
        }
        offsetPoints(delta);
        return;
    }

    // The end drag reads the first and last points and may write line[0] and line[1], so shorter
    // lines stop here.
    if (points().size() < 2) return;
    if (hitTestMovableSegment(point.x, point.y)) dragSegment(point, delta);
    else dragEnd(point, delta);
}

// Moves one segment sideways and pins it with a marker, then keeps the neighbouring markers joined
// to it. It relies on dragBy having checked the owner and the number of points.
void LineItem::dragSegment(const tavo::Point& point, const tavo::Point& delta) {
    ItemHost* host = owner();
    std::vector<tavo::Point> line = points();
    // Markers and points are both copied before any change, so that a move that runs into an item
    // can be undone completely.
    std::vector<LineMarker> keptMarkers;
    getLineMarkers(keptMarkers);
    const std::vector<tavo::Point> keptPoints = line;
    const std::int32_t n = static_cast<std::int32_t>(line.size());

    bool onEnd = false, onMovable = false;
    tavo::Point direction;
    std::int32_t k = -1;
    if (lineTouchesRect(host->getReferenceDevice(), {point.x, point.y, point.x + 1, point.y + 1}, onEnd, direction,
                        onMovable, k, kSegmentHitTolerance) &&
        k >= 0 && k + 1 < n) {
        const bool horizontal = line[k].y == line[k + 1].y;
        // Only the part of the drag perpendicular to the segment counts: a horizontal segment
        // dragged by (7, 12) is offered (0, 12).
        tavo::Point across = horizontal ? tavo::Point{0, delta.y} : tavo::Point{delta.x, 0};

        LineMarker marker{line[k], line[k + 1], k};
        // A segment that is already pinned continues from its stored marker; an unpinned one gets
        // a marker made from its current points.
        if (hasLineMarker(k)) getLineMarker(marker, k);
        else insertLineMarker(marker);

        across = clampSegmentOffset(line, marker.segmentIndex, marker.first, across);
        marker.first = marker.first + across;
        marker.second = marker.second + across;
        // The moved position is snapped, not the offset, and both marker points receive the same
        // coordinate, so the segment stays parallel to its axis.
        if (host->isGridEnabled()) {
            if (horizontal) {
                marker.first.y = marker.second.y = snapToStep(marker.first.y, host->getGridStepY());
            } else {
                marker.first.x = marker.second.x = snapToStep(marker.first.x, host->getGridStepX());
            }
        }

        replaceLineMarker(marker);
        if (k >= 1 && k + 1 < n) {
            line[k] = marker.first;
            line[k + 1] = marker.second;
            replacePoints(line);
        }
        // Adjacent segments share a corner, and each marker holds its own copy of it. After
        // segment 2 moves, marker 1 must end at its first point and marker 3 must start at its
        // second, if those markers exist.
        if (k >= 1 && hasLineMarker(k - 1)) {
            LineMarker before;
            getLineMarker(before, k - 1);
            before.second = marker.first;
            replaceLineMarker(before);
        }
        if (hasLineMarker(k + 1)) {
            LineMarker after;
            getLineMarker(after, k + 1);
            after.first = marker.second;
            replaceLineMarker(after);
        }

        // Crossing an item other than the two at the ends cancels the move. Points and markers are
        // restored together, as markers hold copies of the points. A line that merely crosses
        // itself keeps the move but loses all its pins and is repaired.
        if (lineCrossesItems(points(), {getEndItemId(0), getEndItemId(1)}, HostRoutingObstacles(*host))) {
            replacePoints(keptPoints);
            setLineMarkers(keptMarkers);
        } else if (polylineSelfIntersects()) {
            clearLineMarkers();
            repairPoints();
        }
    }
    host->redraw(0);
}

// Handles an end dropped on a port, an attached end pulled off into empty space, and a free end
// moved in empty space, in that order. A refused drop returns before the links or points are
// changed.
void LineItem::dragEnd(const tavo::Point& point, const tavo::Point& delta) {
    ItemHost* host = owner();
    std::vector<tavo::Point> line = points();
    const std::int32_t margin = getSelectionMargin();
    bool isBegin = false;
    if (inGrabSquare(point, line.back(), margin)) isBegin = false;
    else if (inGrabSquare(point, line.front(), margin)) isBegin = true;
    else return;

    const std::int32_t thisEnd = isBegin ? 0 : 1, otherEnd = 1 - thisEnd;
    const std::int32_t thisFlag = isBegin ? 1 : 0;
    const std::int32_t oldItemId = getEndItemId(thisEnd), otherItemId = getEndItemId(otherEnd);
    const bool decorative = isDecorative();
    const tavo::Point endPoint = isBegin ? line.front() : line.back();
    const tavo::Point newPoint = endPoint + delta;

    tavo::InterfacePtr<ISchemaItem> newItem;
    std::int32_t port = 0;
    if (!host->isLineFittingOff()) {
        port = host->hitTestItem(newPoint, newItem, static_cast<std::uint32_t>(getId()), thisFlag);
        if (!newItem) port = 0;
    }

    if (port != 0) {
        const tavo::Point otherRef = endReferencePoint(otherEnd);
        tavo::Point portPoint{};
        newItem->getPortPoint(portPoint, port, otherRef, false);
        // Port 5 is replaced by a real side only after the port point has been read; the stub
        // direction and the stored link below both use the resolved side.
        if (port == 5) port = newItem->getSideTowards(otherRef);
        const tavo::Point d = sideDirection(port);
        const std::int32_t newId = newItem->getId();

        // A connection may not have both ends on one item, and the route rules decide
        // which items it may join.
        if (newId == otherItemId) return;
        // Decorative lines and flowchart mode skip the route rules, and so does a host without
        // route point services. The ids are passed in begin, end order whichever end is dragged,
        // with -1 for a free other end.
        if (!decorative && !host->schemaOwner()->isFlowchartMode()) {
            RoutePointServices* rules = host->routePointServices();
            const std::int32_t beginId = isBegin ? newId : otherItemId;
            const std::int32_t endId = isBegin ? otherItemId : newId;
            if (rules && !rules->isConnectionAllowed(beginId, static_cast<std::uint32_t>(getId()), endId)) return;
        }

        // Called once the drop can no longer be refused and before the end's item is changed.
        saveEndLinks();
        setEndItem(thisEnd, newId);
        if (otherItemId == -1) {
            // A decorative line follows the pointer onto the port; a connection gets
            // a stub out of it. Either way the end's record moves to the new port, so
            // that the line follows the item when it moves.
            if (decorative) {
                dragLineEnd(*this, point, delta);
            } else {
                // For a port point at (100, 50) and direction (1, 0) the stub runs to (130, 50).
                // The port point goes first when the begin is dragged and second when the end is.
                const tavo::Point stubEnd = portPoint + tavo::Point{30 * d.x, 30 * d.y};
                line[0] = isBegin ? portPoint : stubEnd;
                line[1] = isBegin ? stubEnd : portPoint;
                replacePoints(line);
            }
            moveEndToPort(oldItemId, isBegin, newId, port);
        } else {
            auto beginItem = host->findItemById(isBegin ? newId : otherItemId);
            auto endItem = host->findItemById(isBegin ? otherItemId : newId);
            if (!isBegin) {
                // The link is moved before routing. The last argument of routeLineAroundItems is
                // the side at the end item: here the port just joined, in the other branch the one
                // the end item reports for this line.
                moveEndToPort(oldItemId, isBegin, newId, port);
                if (beginItem && endItem) routeLineAroundItems(*beginItem, *endItem, port);
            } else {
                std::swap(line[0], line[1]);
                replacePoints(line);
                moveEndToPort(oldItemId, isBegin, newId, port);
                if (beginItem && endItem)
                    routeLineAroundItems(*beginItem, *endItem,
                                         endItem->getLinePortSide(getId(), 0, endReferencePoint(0)));
            }
        }
        host->redraw(0);
        return;
    }

    if (oldItemId != -1) {
        if (!decorative && isBegin) return;  // a connection's begin stays on its port
        // The item ids read at the top still describe the state before this call. A decorative
        // line is then laid out live under the pointer, while a connection only drops its pinned
        // segments.
        detachLineEnd(otherItemId != -1, isBegin, point + delta, true, !decorative);
        if (decorative) dragLineEnd(*this, point, delta);
        else clearLineMarkers();
        return;
    }

    if (decorative) {
        dragLineEnd(*this, point, delta);
        return;
    }
    // A free connection end slides along its straight line.
    const tavo::Point other = isBegin ? line.back() : line.front();
    const bool otherFree = otherItemId == -1;
    tavo::Point moved = endPoint;
    // Differing x values mean the line is treated as horizontal. If the other end is attached, the
    // end slides only along that axis. If both are free, a mostly crosswise drag turns the line:
    // from (0, 0)-(100, 0), a delta of (5, 40) puts the end at (0, 40), while (30, 5) puts it at
    // (130, 0).
    if (line.front().x != line.back().x) {
        if (!otherFree || std::abs(delta.x) > std::abs(delta.y)) moved.x += delta.x;
        else moved = {other.x, other.y + delta.y};
    } else {
        if (!otherFree || std::abs(delta.y) > std::abs(delta.x)) moved.y += delta.y;
        else moved = {other.x + delta.x, other.y};
    }
    if (!isBegin && !otherFree) {
        const bool horizontal = line.front().x != line.back().x;
        const std::int32_t before = horizontal ? endPoint.x - other.x : endPoint.y - other.y;
        const std::int32_t after = horizontal ? moved.x - other.x : moved.y - other.y;
        // With the begin attached, the end may neither pass it nor come too near. From a length of
        // 50, a slide of -45 leaves 5 and is refused, and one of -60 gives -10 and is refused for
        // changing sides.
        if ((before > 0) != (after > 0) || std::abs(after) < kMinSlideLength) return;
    }
    (isBegin ? line.front() : line.back()) = moved;
    setPointsAndRedraw(line);
}

namespace {

// A condition point knows its two branches by the ports they leave by. When a line
// end moves from one of its ports to another, those values must follow: two
// branches that trade ports trade values, and a branch that moves to a free port
// takes that port (the first branch is looked at first).
void keepBranchesWithPorts(RoutePointServices& services, IUnknown* conditionPoint, std::int32_t oldPort,
                           std::int32_t newPort) {
    // Despite the accessor names, the values are compared with ports and set to ports here. Both
    // are read before either is written, which the trade below needs.
    const std::int32_t first = services.getFirstBranchLineId(conditionPoint);
    const std::int32_t second = services.getSecondBranchLineId(conditionPoint);
    // With branches on 2 and 4, a move from 2 to 4 gives 4 and 2, while a move from 2 to 3 gives 3
    // and 4. An old port that matches neither branch changes nothing.
    if ((oldPort == first && newPort == second) || (oldPort == second && newPort == first)) {
        services.setFirstBranchLineId(conditionPoint, second);
        services.setSecondBranchLineId(conditionPoint, first);
    } else if (oldPort == first) {
        services.setFirstBranchLineId(conditionPoint, newPort);
    } else if (oldPort == second) {
        services.setSecondBranchLineId(conditionPoint, newPort);
    }
}

}  // namespace

// Moves the end's link from one item to the other. An old item that cannot be found, as for a free
// end with id -1, skips the detaching; a new item that cannot be found leaves the end unattached
// by this call.
void LineItem::moveEndToPort(std::int32_t oldItemId, bool isBegin, std::int32_t newItemId, std::int32_t newPort) {
    ItemHost* host = owner();
    if (!host) return;
    const std::int32_t flag = isBegin ? 1 : 0;
    if (auto oldItem = host->findItemById(oldItemId)) {
        // The old port has to be read while the line is still attached, as both the branch update
        // and detachEnd need it.
        const std::int32_t oldPort = oldItem->getLinePortSide(getId(), flag, endReferencePoint(isBegin ? 1 : 0));
        RoutePointServices* services = host->routePointServices();
        // Branch values follow only a move between ports of the same condition point, not a move
        // to another item.
        if (services && oldItemId == newItemId && services->getPointKind(oldItem.get()) == kConditionPointKind)
            keepBranchesWithPorts(*services, oldItem.get(), oldPort, newPort);
        detachEnd({oldItemId, oldPort, flag});
    }
    if (host->findItemById(newItemId)) attachEnd({newItemId, newPort, flag});
}

// A drag may move this line's begin onto a port that another branch of its
// condition point already uses; that branch then takes this line's old port, so
// that two branches never share one.
void LineItem::resizeBy(const tavo::Point& start, const tavo::Rect& delta) {
    ItemHost* host = owner();
    // The port, the item and its kind are read before the drag, because the drag can change the
    // begin link.
    const std::int32_t oldBeginPort = getBeginPort();
    const std::int32_t beginId = getEndItemId(0);
    auto beginItem = host ? host->findItemById(beginId) : tavo::InterfacePtr<ISchemaItem>();
    RoutePointServices* services = host ? host->routePointServices() : nullptr;
    // Without a begin item or services the kind falls back to an action point, which ends the
    // method after the drag. Getting past that check therefore also proves that host is not null.
    const std::int32_t kind = beginItem && services ? services->getPointKind(beginItem.get()) : kActionPointKind;

    // The qualified name calls this class's own dragBy even if a derived class overrides it.
    LineItem::dragBy(start, delta);

    if (kind != kConditionPointKind || isDecorative()) return;
    std::vector<std::uint32_t> outgoing;
    host->collectOutgoingConnections(beginId, outgoing);
    const std::int32_t newBeginPort = getBeginPort();
    for (std::uint32_t id : outgoing) {
        // This line already sits on the new port and must be skipped, or it would be sent back to
        // its old one.
        if (static_cast<std::int32_t>(id) == getId()) continue;
        auto other = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(id)).get());
        if (!other) continue;
        LineEndLink link;
        other->getBeginLink(link);
        if (link.port != newBeginPort) continue;
        // If this line's begin went from port 2 to port 3, a branch found on 3 is given 2 and
        // marked for update. If the port did not change, this writes back the same value.
        link.port = oldBeginPort;
        other->setBeginLink(link);
        host->markLinesForUpdate({id});
    }
    // Storing each begin link again makes the condition point recompute its branches.
    for (std::uint32_t id : outgoing) {
        auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(id)).get());
        if (!line) continue;
        LineEndLink link;
        line->getBeginLink(link);
        line->setBeginLink(link);
    }
}

}  // namespace drafel
