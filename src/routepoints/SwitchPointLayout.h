// The layout of a switch point: its transitions are horizontal bands of
// kTransitionBandHeight model units at the bottom of the item rectangle, one per
// transition in transition order, the last ending at the bottom edge; the area above
// them is the title area. Ports 1, 2 and 3 are the left, top and right sides of the
// title area; transition i has port 2i + 6 at the left end and 2i + 7 at the right
// end of its band. The bottom side is never a port.
//
// Pure functions over the rectangle, the number of transitions and the width that
// the border line is drawn with; nothing is kept between calls.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"
#include "view/ViewScale.h"

namespace drafel {

inline constexpr std::int32_t kTransitionBandHeight = 18;
// The smallest rectangle a switch point may have, whatever its transitions.
inline constexpr tavo::Size kSwitchPointMinimumSize{20, 64};
// The first transition port: transition i has ports 2i + 6 (left) and 2i + 7 (right).
inline constexpr std::int32_t kFirstTransitionPort = 6;

// The percent by which a view scale maps lengths: the print factor times the print
// percent in print mode, else the zoom at the device's vertical DPI (100 at 100 %
// and 96 DPI).
std::int32_t lengthScalePercent(const ViewScale& scale);

// A model length in device pixels of a length scale.
std::int32_t scaleLength(std::int32_t length, std::int32_t percent);

// The band of transition `index` of `count` in device pixels of `scale`, `frame`
// being the item rectangle in model units and `borderWidth` the width the border
// line is drawn with; the empty rectangle for an index outside 0 .. count − 1.
// Neighbouring bands share one pixel row and every band keeps clear of the border
// line on the left and right. A default view scale gives model units.
tavo::Rect transitionBandRect(const tavo::Rect& frame, std::int32_t index, std::int32_t count,
                              std::int32_t borderWidth, const ViewScale& scale);

// The same band in model units.
tavo::Rect transitionBandRect(const tavo::Rect& frame, std::int32_t index, std::int32_t count,
                              std::int32_t borderWidth);

// The title area: the rectangle with its bottom raised by the bands.
tavo::Rect switchTitleArea(const tavo::Rect& frame, std::int32_t count);

// The transition a port belongs to, or -1 for a side port.
std::int32_t transitionOfPort(std::int32_t port);

// The point of port 1 to 4 or of a transition port, model units. `exact` puts the
// right and bottom sides on the rectangle's edge; otherwise they lie one unit inside.
// A transition port lies just left of its band's left end or on its right end, at
// the band's middle. Any other port, or a transition port beyond the transitions,
// gives (0, 0).
tavo::Point switchPortPoint(const tavo::Rect& frame, std::int32_t count, std::int32_t borderWidth,
                            std::int32_t port, bool exact);

// The first transition whose band (model units) holds the point, or -1.
std::int32_t transitionAtPoint(const tavo::Rect& frame, std::int32_t count, std::int32_t borderWidth,
                               const tavo::Point& point);

}  // namespace drafel
