/*
 * Snaps drag distances to the grid and limits a segment's move by the coordinate origin and by the
 * length its two neighbours must keep.
 */
#include "items/geometry/SegmentDrag.h"

#include <algorithm>

namespace drafel {

namespace {

std::int64_t dot(const tavo::Point& a, const tavo::Point& b) {
    return std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y;
}

// Limits one component of a move towards a neighbour segment of extent `towards`.
std::int32_t limitTowards(std::int32_t move, std::int32_t towards) {
    // Moving 30 towards a neighbour of 25 gives 14; towards one of 5 it gives −6, a push back.
    if (move > 0) return std::min(towards - kMinNeighbourLength, move);
    if (move < 0) return -std::min(-towards - kMinNeighbourLength, -move);
    return move;
}

}  // namespace

std::int32_t snapToStep(std::int32_t value, std::int32_t step) {
    if (step <= 0) return value;
    // The remainder takes the value's sign: with step 10, −13 leaves −3 and snaps to −10, −15
    // leaves −5 and snaps to −20.
    const std::int32_t r = value % step;
    std::int32_t snapped = value - r;
    if (value >= 0 && 2 * std::int64_t{r} >= step) snapped += step;
    if (value < 0 && -2 * std::int64_t{r} >= step) snapped -= step;
    return snapped;
}

tavo::Point clampSegmentOffset(const std::vector<tavo::Point>& points, std::int32_t index, const tavo::Point& first,
                               tavo::Point offset) {
    if (offset.x < 0) offset.x = std::max(offset.x, -first.x);
    else if (offset.x == 0 && offset.y < 0) offset.y = std::max(offset.y, -first.y);
    const auto n = static_cast<std::int32_t>(points.size());
    // The first and last segments lack a neighbour on one side and get no length limit.
    if (index <= 0 || index + 2 >= n) return offset;
    const auto k = static_cast<std::size_t>(index);
    for (const tavo::Point neighbour : {points[k - 1] - points[k], points[k + 2] - points[k + 1]}) {
        // A neighbour limits only a move towards its far end; the second sees the offset already
        // limited by the first.
        if (dot(offset, neighbour) <= 0) continue;
        if (offset.x != 0) offset.x = limitTowards(offset.x, neighbour.x);
        else offset.y = limitTowards(offset.y, neighbour.y);
    }
    return offset;
}

}  // namespace drafel
