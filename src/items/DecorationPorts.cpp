#include "items/DecorationPorts.h"

#include "items/SidePorts.h"

namespace drafel {

namespace {

// Side and size of the item's handle squares (the selection margin).
constexpr std::int32_t kMargin = 5;

}  // namespace

std::int32_t decorationPortAt(const tavo::Rect& frame, const tavo::Point& point, const PortTakenTest& isTaken) {
    return sidePortAt(frame, point, kMargin, kPortReach, isTaken);
}

}  // namespace drafel
