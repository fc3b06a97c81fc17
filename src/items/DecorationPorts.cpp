#include "items/DecorationPorts.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "items/HandleSquares.h"

namespace drafel {

namespace {

// Side and size of the item's handle squares (the selection margin).
constexpr std::int32_t kMargin = 5;

// The handle square in the middle of one side.
tavo::Rect sideHandleSquare(std::int32_t port, const tavo::Rect& frame) {
    switch (port) {
        case kPortLeft: return handleSquare(kHandleLeftMiddle, frame, kMargin);
        case kPortTop: return handleSquare(kHandleTopMiddle, frame, kMargin);
        case kPortRight: return handleSquare(kHandleRightMiddle, frame, kMargin);
        default: return handleSquare(kHandleBottomMiddle, frame, kMargin);
    }
}

std::int64_t cityBlockDistance(const tavo::Point& a, const tavo::Point& b) {
    return std::llabs(std::int64_t{a.x} - b.x) + std::llabs(std::int64_t{a.y} - b.y);
}

// Half-open containment in an area widened by `reach` on every side, worked out wide.
bool reaches(const tavo::Rect& area, std::int32_t reach, const tavo::Point& p) {
    return std::int64_t{area.left} - reach <= p.x && p.x < std::int64_t{area.right} + reach &&
           std::int64_t{area.top} - reach <= p.y && p.y < std::int64_t{area.bottom} + reach;
}

}  // namespace

std::int32_t decorationPortAt(const tavo::Rect& frame, const tavo::Point& point, const PortTakenTest& isTaken) {
    const auto taken = [&](std::int32_t port) { return isTaken && isTaken(port); };
    std::int64_t best = std::numeric_limits<std::int32_t>::max();
    std::int32_t result = kPortNone;
    for (const std::int32_t port : {kPortLeft, kPortBottom, kPortRight, kPortTop}) {
        const tavo::Rect square = sideHandleSquare(port, frame);
        if (!reaches(square, kPortReach, point) || taken(port)) continue;
        const std::int64_t d = cityBlockDistance(square.center(), point);
        if (d < best) {
            best = d;
            result = port;
        }
    }
    if (reaches(frame, 0, point) && !taken(kPortBody) && cityBlockDistance(frame.center(), point) < best)
        result = kPortBody;
    return result;
}

}  // namespace drafel
