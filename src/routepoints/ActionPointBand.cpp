#include "routepoints/ActionPointBand.h"

#include <algorithm>

namespace drafel {

bool hitsBandEdge(const tavo::Rect& bounds, std::int32_t bandHeight, const tavo::Point& point) {
    const std::int32_t edge = bounds.top + bandHeight;
    return point.x >= bounds.left && point.x < bounds.right && point.y >= edge - kBandEdgeTolerance &&
           point.y < edge + kBandEdgeTolerance;
}

std::int32_t draggedBandHeight(std::int32_t bandHeight, std::int32_t dy, std::int32_t borderWidth,
                               std::int32_t height) {
    const std::int32_t half = static_cast<std::int32_t>((static_cast<std::uint32_t>(borderWidth) + 1u) >> 1);
    const std::int32_t lowest = half + 9;
    const std::int32_t highest = height - (2 * half + 10);
    // A rectangle too small for both limits would give a negative height; none is
    // stored below zero.
    return std::max(0, std::min(std::max(bandHeight + dy, lowest), highest));
}

}  // namespace drafel
