// Limits of dragging one segment of a line across its direction, and snapping to
// the grid, shared by the drag preview and the edit that applies it.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

// A dragged segment keeps its neighbours at least this long.
inline constexpr std::int32_t kMinNeighbourLength = 11;

// The nearest multiple of `step`, halves away from zero; a step of 0 or less leaves
// the value.
std::int32_t snapToStep(std::int32_t value, std::int32_t step);

// The drag `offset` of segment `index` (whose first point is `first`) of `points`,
// limited: no coordinate of the segment below 0, and the neighbouring segments keep
// their minimum length (a neighbour already shorter pushes the segment back).
tavo::Point clampSegmentOffset(const std::vector<tavo::Point>& points, std::int32_t index, const tavo::Point& first,
                               tavo::Point offset);

}  // namespace drafel
