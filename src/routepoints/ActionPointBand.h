// The band of an action point: a strip along the top of its rectangle whose lower
// edge, at the top + the band height, the user drags on its own. Pure functions over
// the rectangle, the band height and the width the border line is drawn with.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"

namespace drafel {

// How far above and below the band's edge a press takes the edge, model units: the
// test is half-open, so 4 units below hits and 5 does not.
inline constexpr std::int32_t kBandEdgeTolerance = 5;

// True when the point lies on the band's edge: within the rectangle's width
// (half-open) and within the tolerance of top + bandHeight.
bool hitsBandEdge(const tavo::Rect& bounds, std::int32_t bandHeight, const tavo::Point& point);

// The band height after a drag of the edge by `dy`: at least half + 9 and leaving at
// least 2 × half + 10 above the bottom of a rectangle of `height`, half being half the
// border width rounded up; the second limit wins when both cannot hold, and the
// result is never negative.
std::int32_t draggedBandHeight(std::int32_t bandHeight, std::int32_t dy, std::int32_t borderWidth,
                               std::int32_t height);

}  // namespace drafel
