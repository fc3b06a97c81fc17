// The control's timers (the delayed start of title editing after a click, the
// middle-button pan), the cancel of every gesture in progress, and the two status
// texts that show where the selection is and how big it is.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "control/flowchart/FlowchartControl.h"
#include "control/base/InplaceTextEditor.h"
#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "services/band_manager.h"
#include "tavo/composite_id.h"
#include "win/user.h"

namespace drafel {
namespace {

// The platform's standard status commands: the selection's position and its size.
constexpr std::int32_t kPositionStatusCommand = 505;
constexpr std::int32_t kSizeStatusCommand = 506;
// The pointer must be this far from the pan anchor (client pixels) before the view moves.
constexpr std::int32_t kPanDeadZone = 10;

orsa::BasicString decimalPair(std::int32_t first, const char* separator, std::int32_t second) {
    return orsa::fromUtf8(std::to_string(first) + separator + std::to_string(second));
}

// The smallest rectangle holding both; a line's flat rectangle counts as well.
tavo::Rect spanOf(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

bool FlowchartControl::onTimer(UINT_PTR id, LPARAM lParam) {
    if (id == kTitleClickTimerId) {
        KillTimer(id);
        const bool buttonDown = GetKeyState(VK_LBUTTON) < 0;
        tavo::Rect window;
        getWindowRect(window);
        // Editing begins only when nothing changed since the arming click: the focus,
        // the window's place and size, and the button is up again.
        if (clickEditPending && hasFocus() && window == clickWindowRect && !buttonDown) {
            clickEditPending = false;
            clickWindowRect = tavo::Rect{};
            beginEdit();
        }
        return true;
    }
    if (id == kPanTimerId && panning) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        const std::int32_t dx = cursor.x - panOrigin.x;
        const std::int32_t dy = cursor.y - panOrigin.y;
        if (std::max(std::abs(dx), std::abs(dy)) < kPanDeadZone) return false;
        std::int32_t posX = 0, pageEndX = 0, rangeX = 0, posY = 0, pageEndY = 0, rangeY = 0;
        computeScrollRanges(posX, pageEndX, rangeX, posY, pageEndY, rangeY);
        // One axis per tick: the one the pointer is farther along (y on a tie).
        if (std::abs(dx) > std::abs(dy))
            scrollPos.x += dx / 2;
        else
            scrollPos.y += dy / 2;
        const std::int32_t pageX = pageEndX - posX;
        const std::int32_t pageY = pageEndY - posY;
        scrollPos.x = std::clamp(scrollPos.x, 0, std::max(0, rangeX - pageX));
        scrollPos.y = std::clamp(scrollPos.y, 0, std::max(0, rangeY - pageY));
        setXYScrollPos(scrollPos.x, scrollPos.x + pageX, scroller(SB_HORZ).range, scrollPos.y, scrollPos.y + pageY,
                       scroller(SB_VERT).range, true);
        redraw(0);
        return false;
    }
    return ControlBase::onTimer(id, lParam);
}

void FlowchartControl::armTitleClickTimer() {
    clickEditPending = true;
    getWindowRect(clickWindowRect);
    SetTimer(kTitleClickTimerId, kTitleClickDelayMs);
}

LRESULT FlowchartControl::togglePanMode(UINT, WPARAM, LPARAM lParam, BOOL&) {
    if (panning) {
        stopPanning();
        return 0;
    }
    RECT client{};
    GetClientRect(&client);
    RECT inner{};
    getClientRectWithoutScrollers(inner);
    const bool scrollersShown =
        inner.right - inner.left != client.right - client.left || inner.bottom - inner.top != client.bottom - client.top;
    if (!scrollersShown) return 0;
    panOrigin = tavo::Point{static_cast<std::int16_t>(lParam & 0xFFFF),
                            static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
    if (!panCursor) createPanCursor(panCursor);
    if (panCursor) panCursor->show(this, panOrigin);
    SetCapture();
    panning = true;
    SetTimer(kPanTimerId, kPanTickMs);
    return 0;
}

void FlowchartControl::stopPanning() {
    if (!panning) return;
    panning = false;
    ReleaseCapture();
    if (panCursor) panCursor->hide();
    KillTimer(kPanTimerId);
}

bool FlowchartControl::cancelInteraction(WPARAM) {
    bool cancelled = false;
    if (panning) {
        stopPanning();
        cancelled = true;
    }
    if (insertion.isActive()) {
        insertion.cancel();
        cancelled = true;
    }
    if (keyboardDragMode) {
        endKeyboardMove();
        cancelled = true;
    }
    if (rubberBandStart.present) {
        cancelRubberBand();
        cancelled = true;
    }
    return cancelled;
}

bool FlowchartControl::focusActiveChild(WPARAM) {
    if (inplaceEditor) {
        if (pelta::Window* box = inplaceEditor->textBoxWindow(); box && box->isWindow()) pelta::set_focus(box);
    }
    return true;
}

// --- status texts ------------------------------------------------------------------------------------

void FlowchartControl::updatePositionStatus(ICommandUIState* state) {
    if (!state) return;
    state->setText(decimalPair(selectionBounds.left, ", ", selectionBounds.top));
    state->setEnabled(true);
}

void FlowchartControl::updateSizeStatus(ICommandUIState* state) {
    if (!state) return;
    state->setText(decimalPair(selectionBounds.width(), " x ", selectionBounds.height()));
    state->setEnabled(true);
}

void FlowchartControl::setStatusBounds(std::int32_t, const tavo::Rect& bounds, bool positionChanged,
                                       bool sizeChanged) {
    selectionBounds = bounds;
    if (!positionChanged && !sizeChanged) return;
    std::vector<tavo::CompositeID> changed;
    if (positionChanged) changed.push_back(tavo::CompositeID{GUID{}, kPositionStatusCommand});
    if (sizeChanged) changed.push_back(tavo::CompositeID{GUID{}, kSizeStatusCommand});
    if (IBandManager* manager = getBandManager()) manager->refreshCommandStates(changed);
}

void FlowchartControl::updateSelectionBounds() {
    const bool onlyLines = !selection.empty() && std::all_of(selection.begin(), selection.end(), [](const auto& item) {
        return static_cast<bool>(tavo::queryInterface<ILineItem>(item.get()));
    });
    tavo::Rect bounds{};
    bool first = true;
    for (const auto& item : selection) {
        if (!item) continue;
        if (!onlyLines && tavo::queryInterface<ILineItem>(item.get())) continue;
        tavo::Rect rect;
        item->getRect(rect);
        bounds = first ? rect : spanOf(bounds, rect);
        first = false;
    }
    selectionBounds = bounds;
}

// --- gesture ends ------------------------------------------------------------------------------------

void FlowchartControl::cancelRubberBand() {
    if (!rubberBandStart.present) return;
    if (rubberBandShown) {
        redrawRect(rubberBandRect, false);
        rubberBandShown = false;
    }
    rubberBandRect = tavo::Rect{};
    rubberBandStart.clear();
    if (pelta::get_capture() == this) ReleaseCapture();
}

}  // namespace drafel
