// The arithmetic of the control's scrolling: the scroll bars from the schema's
// extent, and the step of one auto-scroll tick while a drag runs into an edge.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"

namespace drafel {

// Position, end of the page and range of both scroll bars, in model units.
struct ScrollRanges {
    std::int32_t posX = 0;
    std::int32_t pageEndX = 0;
    std::int32_t rangeX = 0;
    std::int32_t posY = 0;
    std::int32_t pageEndY = 0;
    std::int32_t rangeY = 0;
    friend bool operator==(const ScrollRanges&, const ScrollRanges&) = default;
};

// The scroll bars for a client area (`client`, and `inner` without the scroll bars,
// both in model units) showing a schema of `extent` from `scrollPos`. A schema that
// fits the inner area scrolls back to the origin, and so does a client area of
// negative size, which gets no ranges at all; `scrollPos` is updated then. While
// the extent is wider than the inner area, the range leaves 100 units to spare.
ScrollRanges scrollRangesFor(const tavo::Rect& client, const tavo::Rect& inner, const tavo::Size& extent,
                                 tavo::Point& scrollPos);

struct AutoScrollStep {
    tavo::Point step;
    bool outside = false;  // the point lies outside the client area
    friend bool operator==(const AutoScrollStep&, const AutoScrollStep&) = default;
};

// One tick at `point` (device pixels) in a client area `client` (without scroll
// bars) scrolled by `scrolled` device pixels: within 20 pixels of an edge, or past
// it, the view moves towards it by half the depth, at most 10 pixels, and never
// before the origin.
AutoScrollStep autoScrollStepAt(const tavo::Rect& client, const tavo::Point& scrolled, const tavo::Point& point);

}  // namespace drafel
