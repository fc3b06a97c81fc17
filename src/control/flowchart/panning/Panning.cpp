/*
 * Turns an anchor point and a repeating timer into scrolling. A middle press toggles between start
 * and stop; while active_ is set, each pan timer message runs tick, which measures the pointer
 * against the anchor and passes a clamped position to the host, then to the scroll bars, then asks
 * for the repaint. The cursor object outlives a single pan and is reused until releaseCursor drops
 * it.
 */
#include "control/flowchart/panning/Panning.h"

#include <algorithm>
#include <cstdlib>

#include "cursors/ModuleCursors.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "pelta/window.h"
#include "win/user.h"
#include "win/window_constants.h"

namespace drafel {
namespace {

// The pointer must be this far from the anchor (client pixels) along either axis
// before the view moves.
constexpr std::int32_t kDeadZone = 10;

// The larger distance decides, so the zone is a square: (9, -9) is inside, (10, 0) is outside.
bool withinDeadZone(std::int32_t dx, std::int32_t dy) { return std::max(std::abs(dx), std::abs(dy)) < kDeadZone; }

// Picks the axis as tick does, so the arrow matches the scroll: (30, -20) gives right, while the
// tie (20, -20) goes to the vertical axis and gives up.
int directionCursorFor(std::int32_t dx, std::int32_t dy) {
    if (withinDeadZone(dx, dy)) return kPanCursorAll;
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? kPanCursorRight : kPanCursorLeft;
    return dy > 0 ? kPanCursorDown : kPanCursorUp;
}

}  // namespace

LRESULT Panning::onMiddleButtonDown(LPARAM lParam) {
    if (active_) {
        stop();
        return 0;
    }
    pelta::Window& window = host_.window();
    RECT client{};
    window.GetClientRect(&client);
    RECT inner{};
    window.getClientRectWithoutScrollers(inner);
    const bool scrollersShown =
        inner.right - inner.left != client.right - client.left || inner.bottom - inner.top != client.bottom - client.top;
    if (!scrollersShown) return 0;
    // x and y of the press, each sign-extended from 16 bits.
    start(tavo::Point{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)});
    return 0;
}

void Panning::start(const tavo::Point& anchor) {
    pelta::Window& window = host_.window();
    anchor_ = anchor;
    // May leave the pointer null; panning then runs without the anchor image.
    if (!cursor_) createPanCursor(cursor_);
    if (cursor_) cursor_->show(&window, anchor_);
    window.SetCapture();
    active_ = true;
    window.SetTimer(kTimerId, kTickMs);
}

void Panning::stop() {
    if (!active_) return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED while it runs: a nested stop
    // then returns at the check above.
    active_ = false;
    ReleaseCapture();
    if (cursor_) cursor_->hide();
    host_.window().KillTimer(kTimerId);
}

bool Panning::onTimer(UINT_PTR id) {
    // KillTimer does not remove a WM_TIMER already posted, so a late tick is turned away by
    // active_.
    if (id != kTimerId || !active_) return false;
    tick();
    return true;
}

void Panning::tick() {
    pelta::Window& window = host_.window();
    POINT cursor{};
    GetCursorPos(&cursor);
    window.ScreenToClient(&cursor);
    const std::int32_t dx = cursor.x - anchor_.x;
    const std::int32_t dy = cursor.y - anchor_.y;
    if (withinDeadZone(dx, dy)) return;
    const ScrollRanges ranges = host_.scrollRanges();
    tavo::Point scroll = host_.scrollPosition();
    // One axis per tick: the one the pointer is farther along (y on a tie).
    if (std::abs(dx) > std::abs(dy))
        scroll.x += dx / 2;
    else
        scroll.y += dy / 2;
    // The visible extent limits the scroll: with a range of 1000 and a page of 300 the position
    // stops at 700. A page larger than the range pins it at 0, and the max keeps the upper bound
    // from falling below the lower, which std::clamp requires.
    const std::int32_t pageX = ranges.pageEndX - ranges.posX;
    const std::int32_t pageY = ranges.pageEndY - ranges.posY;
    scroll.x = std::clamp(scroll.x, 0, std::max(0, ranges.rangeX - pageX));
    scroll.y = std::clamp(scroll.y, 0, std::max(0, ranges.rangeY - pageY));
    host_.setScrollPosition(scroll);
    window.setXYScrollPos(scroll.x, scroll.x + pageX, window.scroller(SB_HORZ).range, scroll.y, scroll.y + pageY,
                          window.scroller(SB_VERT).range, true);
    host_.redraw();
}

void Panning::showDirectionCursor(const tavo::Point& clientPoint) {
    SetCursor(LoadCursorW(moduleInstance(), directionCursorFor(clientPoint.x - anchor_.x, clientPoint.y - anchor_.y)));
}

void Panning::hideCursor() {
    if (cursor_) cursor_->hide();
}

void Panning::releaseCursor() {
    if (!cursor_) return;
    cursor_->hide();
    cursor_ = nullptr;
}

}  // namespace drafel
