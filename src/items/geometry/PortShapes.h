// The port-to-port shapes of a connection line: a short orthogonal polyline from
// the begin port to the end port, one of six fixed shapes chosen by the sides of the
// two ports and by how far the end port lies in front of the begin port. The shapes
// look only at the two ports, their sides and the two item rectangles.
//
// Every division truncates toward zero. A direction is "horizontal" when its x is
// not zero; every other direction, zero included, counts as vertical. That decides
// the axis for the diagonal direction that a begin side without a direction takes.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

// Length of the stubs that leave a port straight out, and the clearance by which a
// shape passes around an item when it cannot pass between the two items.
inline constexpr std::int32_t kPortStubLength = 20;

// What a port-to-port layout is given: the two ports, their side codes, the vector
// from the begin port to the end port and the rectangles of the two items.
struct PortPair {
    tavo::Point beginPort;
    tavo::Point endPort;
    std::int32_t beginSide = 0;
    std::int32_t endSide = 0;
    tavo::Point delta;  // endPort − beginPort, as the caller worked it out
    tavo::Rect beginRect;
    tavo::Rect endRect;
};

enum class PortShape {
    SameSideAhead,   // equal sides, the end port not behind the end side
    SameSideBehind,  // equal sides, the end port behind the end side
    FacingApart,     // opposite sides, 20 or more apart along the begin side
    FacingClose,     // opposite sides, closer
    CornerAhead,     // perpendicular sides, the end port 20 or more ahead
    CornerClose,     // perpendicular sides, closer
};

// The shape for the two sides and the vector between the ports.
PortShape choosePortShape(std::int32_t beginSide, std::int32_t endSide, const tavo::Point& delta);

// The whole polyline [beginPort, middle points …, endPort]. A middle point that
// falls on the begin or the end port (a side without a direction gives a stub of
// zero length) is left out, so that no end segment has zero length; other
// coinciding middle points stay.
std::vector<tavo::Point> connectPortsOrthogonally(const PortPair& ports);

// The point reached from p by moving along d's axis until q's coordinate on it.
tavo::Point cornerPoint(const tavo::Point& p, const tavo::Point& d, const tavo::Point& q);
// Whether the leg from p to q along d's axis runs through the rectangle: p lies
// within its span across that axis (edges included) and the leg's span along the
// axis overlaps the rectangle's.
bool legCrossesRect(const tavo::Point& d, const tavo::Rect& rect, const tavo::Point& p, const tavo::Point& q);
// The free space between two rectangles along d's axis: positive when they are
// apart, negative when they overlap on that axis.
std::int32_t rectGapAlong(const tavo::Point& d, const tavo::Rect& r1, const tavo::Rect& r2);
// Whether, on d's axis, the rectangle's centre does not lie strictly between p and q.
bool centreOutsideSpan(const tavo::Rect& rect, const tavo::Point& p, const tavo::Point& q, const tavo::Point& d);
// A point beside `rect`, across d from p, at `clearance` (20 when 0) from the
// rectangle's edge. With a positive `sign` it passes on the side away from q, with a
// negative one on the side towards q; when q lies level with p, `other`'s centre
// decides.
tavo::Point detourPoint(const tavo::Point& p, const tavo::Point& d, const tavo::Rect& rect, const tavo::Point& q,
                        const tavo::Rect& other, std::int32_t clearance, std::int64_t sign);

}  // namespace drafel
