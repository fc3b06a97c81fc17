#include "view/ScrollGeometry.h"

#include <algorithm>

namespace drafel {

namespace {

// How close to an edge a drag starts to scroll, in device pixels.
constexpr std::int32_t kAutoScrollZone = 20;
// What a scroll bar adds to its range while the schema is wider than the window.
constexpr std::int32_t kRangeSpare = 100;

std::int32_t rangeOf(std::int32_t clientSize, std::int32_t innerSize, std::int32_t extentSize, std::int32_t pageEnd) {
    const std::int32_t spare = extentSize > innerSize ? kRangeSpare : 0;
    return std::max({clientSize + spare, extentSize, pageEnd});
}

// The step along one axis: towards the far edge as the point nears or passes it;
// towards the near edge only while there is scrolled content to come back to.
std::int32_t axisStep(std::int32_t v, std::int32_t low, std::int32_t high, std::int32_t scrolled) {
    std::int32_t step = 0;
    if (v >= high - kAutoScrollZone) {
        step = v < high ? v - high + kAutoScrollZone : kAutoScrollZone;
    } else if (v < low + kAutoScrollZone && scrolled > 0) {
        step = v >= low ? v - low - kAutoScrollZone : -kAutoScrollZone;
        if (-step > scrolled) step = -scrolled;
    }
    return step / 2;
}

}  // namespace

ScrollRanges scrollRangesFor(const tavo::Rect& client, const tavo::Rect& inner, const tavo::Size& extent,
                                 tavo::Point& scrollPos) {
    if (client.width() < 0 || client.height() < 0) {
        scrollPos = {};
        return {};
    }
    if (extent.cx <= inner.width() && extent.cy <= inner.height()) scrollPos = {};
    ScrollRanges r;
    r.posX = scrollPos.x;
    r.pageEndX = r.posX + client.width();
    r.posY = scrollPos.y;
    r.pageEndY = r.posY + client.height();
    r.rangeX = rangeOf(client.width(), inner.width(), extent.cx, r.pageEndX);
    r.rangeY = rangeOf(client.height(), inner.height(), extent.cy, r.pageEndY);
    if (r.rangeX <= inner.width() && r.rangeY <= inner.height()) {
        r.posX = r.posY = 0;
        r.pageEndX = r.rangeX;
        r.pageEndY = r.rangeY;
    }
    return r;
}

AutoScrollStep autoScrollStepAt(const tavo::Rect& client, const tavo::Point& scrolled, const tavo::Point& point) {
    AutoScrollStep result;
    result.outside = !(point.x >= client.left && point.x < client.right && point.y >= client.top &&
                       point.y < client.bottom);
    result.step = {axisStep(point.x, client.left, client.right, scrolled.x),
                   axisStep(point.y, client.top, client.bottom, scrolled.y)};
    return result;
}

}  // namespace drafel
