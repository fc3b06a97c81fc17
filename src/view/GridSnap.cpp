/*
 * Rounds the edges of a rectangle to grid steps by comparing it with its earlier place: an
 * unchanged size is treated as a move, anything else edge by edge.
 */
#include "view/GridSnap.h"

#include "view/RoundToStep.h"

namespace drafel {

void snapRectToSteps(const tavo::Rect& before, tavo::Rect& rect, const SnapEdges& edges, const tavo::Size& step,
                     bool growToCells) {
    const RoundMode low = growToCells ? RoundMode::TowardZero : RoundMode::Nearest;
    const RoundMode high = growToCells ? RoundMode::Up : RoundMode::Nearest;
    const std::int32_t width = before.right - before.left;
    const std::int32_t height = before.bottom - before.top;

    if (rect.right - rect.left == width && rect.bottom - rect.top == height) {
        // With step 8, a left edge moved from 0 to 13 goes to 16, and a width of 40 puts the right
        // edge at 56. An edge that did not move stays put, even off the grid.
        if (rect.left != before.left && edges.left) rect.left = roundToStep(rect.left, step.cx, low);
        if (rect.top != before.top && edges.top) rect.top = roundToStep(rect.top, step.cy, low);
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return;
    }
    if (rect.left != before.left && edges.left) rect.left = roundToStep(rect.left, step.cx, low);
    // When growing with step 8, a right edge at 30 goes to 32.
    if (rect.right != before.right && edges.right) rect.right = roundToStep(rect.right, step.cx, high);
    if (rect.top != before.top && edges.top) rect.top = roundToStep(rect.top, step.cy, low);
    if (rect.bottom != before.bottom && edges.bottom) rect.bottom = roundToStep(rect.bottom, step.cy, high);
}

}  // namespace drafel
