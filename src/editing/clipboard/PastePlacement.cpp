#include "editing/clipboard/PastePlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "view/RoundToStep.h"

namespace drafel {

namespace {

std::int32_t clamped(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}
std::int32_t plus(std::int32_t a, std::int32_t b) { return clamped(std::int64_t{a} + b); }
std::int32_t minus(std::int32_t a, std::int32_t b) { return clamped(std::int64_t{a} - b); }

// One axis: the copies' near and far edges (model units) after the offset, their
// size and the view's in pixels, and the far edge's pixel position in the client area.
struct Axis {
    std::int32_t nearEdge;  // R's left (top)
    std::int32_t farEdge;   // R's right (bottom)
    std::int32_t scroll;    // this view's scroll position
    std::int32_t shown;     // V's width (height), pixels
    std::int32_t shownFar;  // V's right (bottom), pixels
    std::int32_t client;    // the client area's width (height), pixels
    std::int32_t clientInModel;
};

std::int32_t fitAxis(std::int32_t offset, const Axis& axis) {
    if (axis.shown >= axis.client) return minus(axis.scroll, axis.nearEdge);
    if (axis.shownFar > axis.client) return minus(plus(axis.scroll, axis.clientInModel), axis.farEdge);
    return offset;
}

}  // namespace

tavo::Point pasteOffset(const tavo::Rect& pasted, const tavo::Point& copiedScroll, const WindowMapping& mapping,
                        const tavo::Size& client) {
    const tavo::Point scroll = mapping.scrollPos;
    const tavo::Point start{minus(scroll.x, copiedScroll.x), minus(scroll.y, copiedScroll.y)};
    // Where the copies would appear in the client area, in pixels.
    const tavo::Point scrolled = mapping.deviceScroll();
    const tavo::Rect shown = movedBy(mapping.modelToDeviceRect(movedBy(pasted, start)), {-scrolled.x, -scrolled.y});
    const Axis across{pasted.left, pasted.right, scroll.x, minus(shown.right, shown.left),
                      shown.right, client.cx,    mapping.deviceToModelX(client.cx)};
    const Axis down{pasted.top,   pasted.bottom, scroll.y, minus(shown.bottom, shown.top),
                    shown.bottom, client.cy,     mapping.deviceToModelY(client.cy)};
    return {fitAxis(start.x, across), fitAxis(start.y, down)};
}

tavo::Rect movedBy(const tavo::Rect& rect, const tavo::Point& offset) {
    return {plus(rect.left, offset.x), plus(rect.top, offset.y), plus(rect.right, offset.x),
            plus(rect.bottom, offset.y)};
}

tavo::Point offsetOnGrid(const tavo::Point& offset, const tavo::Size& step) {
    return {roundToStep(offset.x, step.cx < 1 ? 1 : step.cx, RoundMode::Nearest),
            roundToStep(offset.y, step.cy < 1 ? 1 : step.cy, RoundMode::Nearest)};
}

}  // namespace drafel
