// Which port of an item the end of a line takes when it is dropped at a point: a
// side port when the point is within reach of that side's middle handle square, the
// item as a whole when it lies inside the frame, whichever of those is nearest.
// Decorations and route points differ only in the reach and in which ports refuse.
#pragma once

#include <cstdint>
#include <functional>

#include "tavo/geometry.h"

namespace drafel {

// Answers whether a port (1 to 4 a side, 5 the item as a whole) refuses the line end.
using PortRefusal = std::function<bool(std::int32_t port)>;

// The port for `point` on an item with `frame` whose handle squares are `margin`
// units on a side: the sides are tried in the order left, bottom, right, top, then
// the whole frame; a candidate counts when its area holds the point (half-open; a
// side's area is its handle square grown by `reach` on every side, the whole item's
// the frame itself) and `refuses` refuses it not, and it wins when it is strictly
// nearer than those before it (city-block distance from the centre of its handle
// square, or of the frame). 0 when none counts. `refuses` is asked only about
// candidates whose area holds the point.
std::int32_t sidePortAt(const tavo::Rect& frame, const tavo::Point& point, std::int32_t margin, std::int32_t reach,
                        const PortRefusal& refuses);

}  // namespace drafel
