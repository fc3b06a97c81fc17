/*
 * Calculates new positions and sizes for rectangles without touching an item or the control.
 * Results depend on the arguments alone, which lets the arrange commands run the same calculation
 * once to check and again to write. For spacing out, distributionGap is called first on rectangles
 * already in order, and its result goes to placeAfterPrevious for each neighbouring pair in that
 * order.
 */
#include "editing/arrange/ArrangeGeometry.h"

#include <algorithm>

namespace drafel {

bool alignRectToReference(const tavo::Rect& reference, tavo::Rect& rect, std::int32_t flags) {
    // Read before any edge changes; after the first assignment below the difference of the edges
    // is no longer the size.
    const std::int32_t width = rect.width();
    const std::int32_t height = rect.height();
    // A horizontal mode returns at once, so vertical bits are looked at only when these two are 0.
    switch (flags & align::kHorizontalMask) {
        case align::kLeft:
            rect.left = reference.left;
            rect.right = rect.left + width;
            return true;
        case align::kRight:
            rect.right = reference.right;
            rect.left = rect.right - width;
            return true;
        case align::kCentreX:
            // With the reference centre at 100 and a width of 35, half is 17 and the rectangle
            // becomes 83..118.
            rect.left = reference.center().x - width / 2;
            rect.right = rect.left + width;
            return true;
        default:
            break;
    }
    switch (flags & align::kVerticalMask) {
        case align::kTop:
            rect.top = reference.top;
            rect.bottom = rect.top + height;
            return true;
        case align::kBottom:
            rect.bottom = reference.bottom;
            rect.top = rect.bottom - height;
            return true;
        case align::kCentreY:
            rect.top = reference.center().y - height / 2;
            rect.bottom = rect.top + height;
            return true;
        default:
            return false;
    }
}

void resizeToReferenceSize(const tavo::Size& reference, tavo::Rect& rect, std::int32_t flags, std::int32_t& dx,
                           std::int32_t& dy) {
    // Negative when the rectangle is larger than the reference. A reference width of 120 and a
    // rectangle at 100..150 give 70, so the right edge goes to 220.
    dx = flags == samesize::kWidth || flags == samesize::kBoth ? reference.cx - rect.width() : 0;
    dy = flags == samesize::kHeight || flags == samesize::kBoth ? reference.cy - rect.height() : 0;
    rect.right += dx;
    rect.bottom += dy;
}

tavo::Size sameSizeReference(const tavo::Rect& reference) {
    return {std::max(reference.width(), samesize::kMinimumReference),
            std::max(reference.height(), samesize::kMinimumReference)};
}

tavo::Point schemaCentreOffset(const tavo::Rect& bounds, const tavo::Size& extent, std::int32_t flags) {
    if ((flags & align::kSchemaMask) == 0) return {};
    const tavo::Point centre = bounds.center();
    // With an extent of 1000 and bounds centred at 200 the move is 500 - 200 = 300.
    tavo::Point offset{extent.cx / 2 - centre.x, extent.cy / 2 - centre.y};
    if (flags & align::kSchemaCentreX) offset.y = 0;
    if (flags & align::kSchemaCentreY) offset.x = 0;
    return offset;
}

std::int32_t distributionGap(const std::vector<tavo::Rect>& ordered, bool horizontal) {
    // Also keeps the division below from dividing by zero.
    if (ordered.size() < 2) return 0;
    // Summed in 64 bits, as differences of 32-bit edges and their total can exceed 32 bits.
    std::int64_t sum = 0;
    for (std::size_t at = 1; at < ordered.size(); ++at)
        sum += horizontal ? std::int64_t{ordered[at].left} - ordered[at - 1].right
                          : std::int64_t{ordered[at].top} - ordered[at - 1].bottom;
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(ordered.size() - 1));
}

tavo::Rect placeAfterPrevious(const tavo::Rect& previous, const tavo::Rect& rect, std::int32_t gap, bool horizontal) {
    // After a previous right edge of 30 with a gap of 25, a rectangle starting at 70 moves by -15
    // to start at 55.
    return horizontal ? rect.offsetBy({previous.right + gap - rect.left, 0})
                      : rect.offsetBy({0, previous.bottom + gap - rect.top});
}

}  // namespace drafel
