/*
 * Decides where lines may attach to a point that splits the route, and creates its outgoing lines.
 * Hit testing weighs three sides and the whole point by distance and never answers the bottom for
 * a connection line. The command path fills that gap: it takes an undo snapshot, has the host
 * create a line at the bottom port, then refreshes lines, scroll bars, drawing and command state.
 * Decorative lines follow the base class.
 */
#include "routepoints/BranchingPointItem.h"

#include <cstdlib>
#include <limits>

#include "foundation/Module.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ISchemaOwner.h"
#include "items/VersionedItemState.h"
#include "routepoints/RoutePointKinds.h"
#include "routepoints/RoutePointKindShared.h"

namespace drafel {

namespace {

// Horizontal plus vertical offset, enough for ranking and free of roots: from (10, 10) to (13, 14)
// it gives 3 + 4 = 7. Distances are compared only with each other, so both candidates must use
// this measure.
std::int32_t cityBlockDistance(const tavo::Point& a, const tavo::Point& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

const com::InterfaceEntry* BranchingPointItem::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<BranchingPointItem, IBranchingPointCategory>(),
                                              com::chain<BranchingPointItem, RoutePointItem>(), com::endOfMap()};
    return map;
}

bool BranchingPointItem::isPortAvailable(std::int32_t side) { return side != kBottomPort; }

std::int32_t BranchingPointItem::hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) {
    if (isDecorativeLine(*this, lineId)) return RoutePointItem::hitTestPort(point, lineId, endFlag);
    if (endFlag != kLineEndEnd) return kNoPort;
    // Starting at the largest value lets the first eligible port win whatever its distance, and
    // lets the whole point win below when no port qualified.
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    std::int32_t result = kNoPort;
    for (const std::int32_t port : {kLeftPort, kRightPort, kTopPort}) {
        const std::int32_t distance = cityBlockDistance(sidePortCentre(*this, port), point);
        // The strict comparison makes the order of the list settle ties: with left and top both 6
        // away, left stays. A side that a connection already leaves from is passed over even when
        // it is nearest.
        if (sidePortArea(*this, port, kConnectionPortReach).contains(point) &&
            !isPortUsedByConnection(port, kLineBeginEnd) && distance < best) {
            result = port;
            best = distance;
        }
    }
    tavo::Rect frame{};
    getRect(frame);
    // The centre competes with the best port and must be strictly nearer: with a port at 6, a
    // centre at 5 wins and one at 6 loses. The line's own id goes into the test for a port taken
    // by its other end.
    if (frame.contains(point) && !isPortTakenByOtherEnd(kFacingPort, lineId, kLineEndEnd) &&
        cityBlockDistance(frame.center(), point) < best)
        result = kFacingPort;
    return result;
}

void BranchingPointItem::getCommandStates(std::vector<CommandState>& commands) {
    ISchemaOwner* owner = schemaOwner();
    if (owner && owner->isReadOnly()) return;
    appendItemCommands(commands, {kCmdAddOutgoingConnector});
}

bool BranchingPointItem::executeCommand(const tavo::CompositeID& command) {
    if (command != kCmdAddOutgoingConnector) return false;
    addOutgoingConnector();
    return true;
}

void BranchingPointItem::addOutgoingConnector() {
    ItemHost* host = owner();
    if (!host) return;
    // The snapshot has to precede the creation; taken later, it would already contain the new line
    // and undo would not remove it.
    host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_ADD_OUTGOING_TRANSITION"));
    tavo::Rect frame{};
    getRect(frame);
    // The side is passed outright because hitTestPort would never yield the bottom for a
    // connection line.
    host->createConnectionLine(getId(), defaultLineRect(frame, kBottomPort), kBottomPort, {});
    markAttachedLinesForUpdate();
    host->updatePendingLines(kNoLineId, true);
    host->updateScrollBars();
    redrawOwner();
    host->updateCommandState();
}

void BranchingPointItem::save(IListOutStreamHolder* writer) {
    saveVersionedItemState(writer->getStream(), kStoredVersion);
}

void BranchingPointItem::load(IListInStreamHolder* reader) { loadVersionedItemState(reader->getStream()); }

}  // namespace drafel
