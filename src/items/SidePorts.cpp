/*
 * Chooses a port by testing the four side handle squares and then the frame, carrying the nearest
 * candidate so far through both stages. Coordinates are widened to 64 bits before the reach and
 * distance tests add or subtract, so far-off positions do not wrap around.
 */
#include "items/SidePorts.h"

#include <cstdlib>
#include <limits>

#include "items/HandleSquares.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

namespace {

// The handle square in the middle of one side.
tavo::Rect sideHandleSquare(std::int32_t port, const tavo::Rect& frame, std::int32_t margin) {
    switch (port) {
        case kLeftPort: return handleSquare(kHandleLeftMiddle, frame, margin);
        case kTopPort: return handleSquare(kHandleTopMiddle, frame, margin);
        case kRightPort: return handleSquare(kHandleRightMiddle, frame, margin);
        default: return handleSquare(kHandleBottomMiddle, frame, margin);
    }
}

std::int64_t cityBlockDistance(const tavo::Point& a, const tavo::Point& b) {
    return std::llabs(std::int64_t{a.x} - b.x) + std::llabs(std::int64_t{a.y} - b.y);
}

// Half-open containment in an area widened by `reach` on every side, worked out wide.
bool reaches(const tavo::Rect& area, std::int32_t reach, const tavo::Point& p) {
    // With an area from 10 to 17 and a reach of 3, x passes from 7 to 19, while 20 is already
    // outside.
    return std::int64_t{area.left} - reach <= p.x && p.x < std::int64_t{area.right} + reach &&
           std::int64_t{area.top} - reach <= p.y && p.y < std::int64_t{area.bottom} + reach;
}

}  // namespace

std::int32_t sidePortAt(const tavo::Rect& frame, const tavo::Point& point, std::int32_t margin, std::int32_t reach,
                        const PortRefusal& refuses) {
    // An empty `refuses` accepts every port.
    const auto refused = [&](std::int32_t port) { return refuses && refuses(port); };
    std::int64_t best = std::numeric_limits<std::int32_t>::max();
    std::int32_t result = kNoPort;
    for (const std::int32_t port : {kLeftPort, kBottomPort, kRightPort, kTopPort}) {
        const tavo::Rect square = sideHandleSquare(port, frame, margin);
        if (!reaches(square, reach, point) || refused(port)) continue;
        const std::int64_t d = cityBlockDistance(square.center(), point);
        // The strict comparison keeps the earlier port on a tie: 4 units from both the left and
        // the bottom square's centre gives the left port.
        if (d < best) {
            best = d;
            result = port;
        }
    }
    // The frame competes with the best side found: 6 units from the frame's centre loses to a side
    // at 4.
    if (reaches(frame, 0, point) && !refused(kFacingPort) && cityBlockDistance(frame.center(), point) < best)
        result = kFacingPort;
    return result;
}

}  // namespace drafel
