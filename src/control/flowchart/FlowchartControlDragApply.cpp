// The rectangle arithmetic that drags, keyboard moves and insertions share (handle
// edges, minimum sizes, the origin, the grid) and the control's own scrolling.
#include <algorithm>

#include "control/flowchart/FlowchartControl.h"
#include "view/RoundToStep.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ItemRecords.h"
#include "win/window_constants.h"

namespace drafel {

namespace {

// The edges a handle holds: left, top, right, bottom.
struct HandleEdges {
    bool left = false, top = false, right = false, bottom = false;
};

// No handle and the body both hold all four edges, which makes the drag a move; an unknown code
// holds none and leaves the rectangle as it was.
HandleEdges edgesOf(std::int32_t handle) {
    switch (handle) {
        case kHitNothing:
        case kHitBody: return {true, true, true, true};
        case kHitTopLeft: return {true, true, false, false};
        case kHitTop: return {false, true, false, false};
        case kHitTopRight: return {false, true, true, false};
        case kHitLeft: return {true, false, false, false};
        case kHitRight: return {false, false, true, false};
        case kHitBottomLeft: return {true, false, false, true};
        case kHitBottom: return {false, false, false, true};
        case kHitBottomRight: return {false, false, true, true};
        default: return {};
    }
}

// Relies on the eight handle codes being consecutive, with top left the lowest and bottom right
// the highest.
bool isResizeHandle(std::int32_t handle) { return handle >= kHitTopLeft && handle <= kHitBottomRight; }

}  // namespace

// --- edge arithmetic -----------------------------------------------------------------------------------

std::int32_t FlowchartControl::roundUpToGridStepX(std::int32_t value) {
    // With the grid off the step is 1, which leaves whole numbers alone. Rounding goes up so that
    // a minimum size is never undercut: with a step of 10, 43 becomes 50.
    return roundToStep(value, isGridEnabled() ? getGridStepX() : 1, RoundMode::Up);
}

std::int32_t FlowchartControl::roundUpToGridStepY(std::int32_t value) {
    return roundToStep(value, isGridEnabled() ? getGridStepY() : 1, RoundMode::Up);
}

// Shifts the edges the handle holds by delta, then enforces the selection's minimum size for
// resizes.
void FlowchartControl::resizeRectByHandle(tavo::Rect& result, const tavo::Point& delta, std::int32_t hitCode,
                                          const tavo::Rect& rect, ISchemaItem*) {
    result = rect;
    const HandleEdges edges = edgesOf(hitCode);
    if (edges.left) result.left += delta.x;
    if (edges.right) result.right += delta.x;
    if (edges.top) result.top += delta.y;
    if (edges.bottom) result.bottom += delta.y;
    // A move keeps the size it has: only a handle can make the selection too small.
    if (!isResizeHandle(hitCode)) return;

    tavo::Size minimum{};
    getSelectionMinimumSize(minimum);
    // Also catches an edge dragged past its opposite, where the width turns negative: 100 to 200
    // with the right edge moved by -150 gives -50. With a minimum of 35 and a grid step of 10, the
    // result is 100 to 140.
    if (result.width() < minimum.cx) {
        const std::int32_t width = roundUpToGridStepX(minimum.cx);
        // The dragged edge gives way and the opposite one stays put, so the item does not drift
        // while being squeezed.
        if (hitCode == kHitTopRight || hitCode == kHitRight || hitCode == kHitBottomRight)
            result.right = result.left + width;
        else
            result.left = result.right - width;
    }
    if (result.height() < minimum.cy) {
        const std::int32_t height = roundUpToGridStepY(minimum.cy);
        if (hitCode == kHitTopLeft || hitCode == kHitTop || hitCode == kHitTopRight)
            result.top = result.bottom - height;
        else
            result.bottom = result.top + height;
    }
}

// Needs the rectangle from before the drag, because an unchanged width or height is what tells a
// move from a resize, separately for each axis.
void FlowchartControl::clampAndSnapRect(const tavo::Rect& before, tavo::Rect& rect) {
    // A move keeps its size at the origin; a resize stops its edge there.
    if (rect.left < 0) {
        // From 20 to 120, a move to -30 to 70 becomes 0 to 100, whereas a resize to -30 to 120
        // becomes 0 to 120. The right edge is corrected first, as it needs the old left.
        if (rect.width() == before.width()) {
            rect.right -= rect.left;
            rect.left = 0;
        } else {
            rect.left = 0;
        }
    }
    if (rect.top < 0) {
        if (rect.height() == before.height()) {
            rect.bottom -= rect.top;
            rect.top = 0;
        } else {
            rect.top = 0;
        }
    }
    // Snapping comes last, so it works on edges already brought back to the origin.
    snapToGridByValue(before, rect, true, true, true, true);
}

// --- scrolling -------------------------------------------------------------------------------------------

bool FlowchartControl::scrollWindow(int dx, int dy) {
    // Refused while a title is being edited or a rubber band is open; false means nothing was
    // changed.
    if (titleEditing.isEditing() || rubberBand.rubberBandStart().present) return false;
    scrollPos.x = std::max(0, scrollPos.x + dx);
    scrollPos.y = std::max(0, scrollPos.y + dy);
    updateScrollBars();
    // The picture moves against the scroll direction, hence the minus signs.
    ScrollWindowEx(-dx, -dy, nullptr, nullptr, pixan::HGDIOBJ{}, nullptr, SW_INVALIDATE);
    redraw(0);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
    refreshLayoutItem();
    return true;
}

}  // namespace drafel
