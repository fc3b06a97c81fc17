#include "items/DecorationPorts.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "items/GeometryRounding.h"

namespace drafel {

namespace {

// Side and size of the item's handle squares (the selection margin).
constexpr std::int32_t kMargin = 5;

// The handle square in the middle of one side: just outside the normalised frame,
// touching it, centred along the side with the sum halved toward zero.
tavo::Rect sideHandleSquare(std::int32_t port, tavo::Rect frame) {
    frame.normalize();
    const std::int64_t l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    const std::int64_t alongX = l - kMargin + (r - l + kMargin) / 2;
    const std::int64_t alongY = t - kMargin + (b - t + kMargin) / 2;
    std::int64_t x = 0, y = 0;
    switch (port) {
        case kPortLeft: x = l - kMargin, y = alongY; break;
        case kPortTop: x = alongX, y = t - kMargin; break;
        case kPortRight: x = r, y = alongY; break;
        default: x = alongX, y = b; break;  // kPortBottom
    }
    return {saturateToInt32(x), saturateToInt32(y), saturateToInt32(x + kMargin), saturateToInt32(y + kMargin)};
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
