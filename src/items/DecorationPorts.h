// Which port of a decoration the end of a decorative line takes when it is dropped
// at a point: a side port when the point is within reach of that side's middle
// handle, the body when it lies inside the frame, whichever of those is nearest.
#pragma once

#include <cstdint>
#include <functional>

#include "tavo/geometry.h"

namespace drafel {

// Ports of a decoration.
enum DecorationPort : std::int32_t {
    kPortNone = 0,
    kPortLeft = 1,
    kPortTop = 2,
    kPortRight = 3,
    kPortBottom = 4,
    kPortBody = 5,
};

// A side port counts within this distance of its handle square, on every side.
inline constexpr std::int32_t kPortReach = 10;

// Answers whether a port is already held by the line's other end.
using PortTakenTest = std::function<bool(std::int32_t port)>;

// The port for `point` on a decoration with `frame`: the side ports are tried in
// the order left, bottom, right, top, then the body; a candidate counts when its
// area holds the point (half-open) and `isTaken` refuses it not, and it wins when it
// is strictly nearer than those before it (city-block distance from the centre of
// its handle square, or of the frame for the body). kPortNone when none counts.
// `isTaken` is asked only about candidates whose area holds the point.
std::int32_t decorationPortAt(const tavo::Rect& frame, const tavo::Point& point, const PortTakenTest& isTaken);

}  // namespace drafel
