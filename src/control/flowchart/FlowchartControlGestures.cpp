// The mouse handlers of the control: the preamble of a press, then the left press
// goes to tab-order mode, the insertion tool or the drag gesture (which selects and
// starts a move, a handle drag or a rubber band); moves go to the line tool's port
// mark, the pan direction (while panning runs), the insertion tool or the rubber band,
// and so does the release; double and right clicks; the drag loop's reports; the wheel.
#include <algorithm>
#include <array>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/DecorationInterfaces.h"
#include "pelta/input_state.h"
#include "interfaces/IItemPartPress.h"
#include "services/property_palette.h"
#include "win/messages.h"
#include "win/user.h"
#include "win/virtual_keys.h"

namespace drafel {
namespace {

constexpr int kActivateByClick = 4;

constexpr std::array<std::int32_t, 6> kWheelZoomLevels{50, 75, 100, 125, 150, 200};
constexpr int kWheelDelta = 120;

// The pointer of a mouse message: x and y, each sign-extended from 16 bits.
tavo::Point pointOf(LPARAM lParam) {
    return {static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

}  // namespace

// --- presses ---------------------------------------------------------------------------------------

// The window library's own entry for the press: the message map has handled the press
// by the time the library would call it, so it does nothing a second time.
bool FlowchartControl::onLButtonDown(WPARAM, LPARAM) { return true; }

LRESULT FlowchartControl::onLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    panning.stop();
    // Alt that the last drag loop reported belongs to that drag only.
    drag.clearAltToggle();
    if (getEditState() != 1) {
        // The base's handling of the press (its own click-edit wait, the form's site)
        // runs here once; its verdict on the message does not send the press on to the
        // base's hook, which would handle it a second time.
        BOOL baseHandled = TRUE;
        onMouseMessage(message, wParam, lParam, baseHandled);
        if (site && getMode() != 0 && canActivate() && !hasFocus()) {
            if (!site->canActivate(kActivateByClick)) return 0;
            SetFocus();
        }
    }
    enterEditState();
    // The press that ended a title edit outside its box neither selects nor drags.
    if (titleEditing.takeSwallowedClick()) return 0;
    const tavo::Point client = pointOf(lParam);
    tavo::Point model = client;
    clientToModelPoint(model);

    if (tabOrder.isOn()) {
        tabOrder.press(model);
        return 0;
    }
    if (insertion.isActive()) {
        insertion.press(client);
        return 0;
    }
    return drag.pressOnItems(client, model, handled);
}

LRESULT FlowchartControl::onRButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL&) {
    panning.stop();
    enterEditState();
    const tavo::Point client = pointOf(lParam);
    tavo::Point model = client;
    clientToModelPoint(model);
    if (!getCurrentSchema() && !ownerPart.isFlowchartMode()) {
        // As for the left press: the base's handling runs here once, not again in its hook.
        BOOL baseHandled = TRUE;
        onMouseMessage(message, wParam, lParam, baseHandled);
        return 0;
    }
    if (tabOrder.isOn()) {
        tabOrder.press(model);
        return 0;
    }
    pixan::_VDC device = getReferenceDevice();
    tavo::InterfacePtr<ISchemaItem> item = findItemAtPoint(device, model);
    const std::int32_t hitCode = item ? item->hitTest(device, model) : 0;
    if (site) {
        // The form hears of the press as of a left one.
        POINT screen{client.x, client.y};
        ClientToScreen(&screen);
        MSG record{};
        record.message = WM_LBUTTONDOWN;
        record.wParam = wParam;
        record.lParam = lParam;
        record.pt = screen;
        const tavo::InterfacePtr<IControlSite> held = site;
        held->preTranslateMouse(&record, getMode() != 0);
        if (held->canActivate(kActivateByClick)) SetFocus();
    }
    if (item) {
        selectOnRightClick(item.get(), GetKeyState(VK_SHIFT) < 0, pelta::isCtrlPressed());
        // The only selected item takes the press on a part of its own (a switch point
        // chooses the transition under it); a right press starts no drag.
        if (hitCode != 0 && selection.size() == 1)
            if (auto parts = tavo::queryInterface<IItemPartPress>(item.get())) parts->pressPart(model);
    } else if (clearSelectionOnEmptyClick(false)) {
        ownerPart.redraw();
    }
    ownerPart.onSelectionChanged(false);
    updateSelectionBounds();
    return 0;
}

// --- moves and the release ------------------------------------------------------------------------

bool FlowchartControl::onMouseMove(WPARAM, LPARAM lParam) {
    if (ownerPart.isFlowchartMode() && getMode() == 0 && getEditState() != 1) return false;
    const tavo::Point client = pointOf(lParam);
    if (!hasCapture()) {
        insertion.showPortMark(client);
        return false;
    }
    if (panning.isActive()) {
        panning.showDirectionCursor(client);
        return true;
    }
    if (insertion.isActive()) return insertion.track(client);
    rubberBand.trackRubberBand(client);
    return false;
}

bool FlowchartControl::onLButtonUp(WPARAM, LPARAM lParam) {
    if (!getCurrentSchema() && !ownerPart.isFlowchartMode()) return false;
    if (!hasCapture()) return false;
    const tavo::Point client = pointOf(lParam);
    if (insertion.isActive() && insertion.isPressed()) return insertion.place(client);
    return rubberBand.endRubberBand(client);
}

bool FlowchartControl::onLButtonDblClk(WPARAM, LPARAM) {
    cancelClickWait();
    if (!getCurrentSchema() && !ownerPart.isFlowchartMode()) return false;
    if ((getMode() == 0 || documentMode) && !ownerPart.isReadOnly() && !tabOrder.isOn()) {
        if (IPropertyPalette* palette = getPropertyPalette()) {
            palette->activate(true);
            ownerPart.onSelectionChanged(true);
            return false;
        }
    }
    // A hyperlink fired Selection on its single click already.
    if (currentItemId != -1 && !documentMode)
        if (tavo::InterfacePtr<ISchemaItem> current = findItemById(currentItemId); current && current->getHyperlink())
            return false;
    if (!suppressEvents) fireSelectionEvent();
    return false;
}

// --- the drag loop's reports: the control is the loop's animation client --------------------------

void FlowchartControl::setAnimationSource(IUnknown* source) { drag.setAnimationSource(source); }
void FlowchartControl::onAnimationEvent(const AnimationRecord& record) { drag.onAnimationEvent(record); }
void FlowchartControl::onAnimationTick(const AnimationRecord& record) { drag.onAnimationTick(record); }

// --- the wheel ---------------------------------------------------------------------------------------

LRESULT FlowchartControl::onMouseWheel(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    handled = TRUE;
    panning.stop();
    if (insertion.isActive()) return 0;
    const std::int32_t delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF) / kWheelDelta;
    if (wParam & MK_CONTROL) {
        RECT window{};
        GetWindowRect(&window);
        const tavo::Point at = pointOf(lParam);
        const bool inside = at.x >= window.left && at.x < window.right && at.y >= window.top && at.y < window.bottom;
        if (titleEditing.isEditing() || !inside) return 0;
        const auto first = std::lower_bound(kWheelZoomLevels.begin(), kWheelZoomLevels.end(), zoomNumerator);
        const std::int32_t last = static_cast<std::int32_t>(kWheelZoomLevels.size()) - 1;
        const std::int32_t from = std::min<std::int32_t>(last, static_cast<std::int32_t>(first - kWheelZoomLevels.begin()));
        const std::int32_t to = delta > 0 ? std::min(last, from + delta) : std::max(0, from + delta);
        if (to == from) return 0;
        zoomNumerator = kWheelZoomLevels[static_cast<std::size_t>(to)];
        updateScrollBars();
        redraw(0);
        refreshWindowCommandState();
        return 0;
    }
    if (selection.size() == 1 && !titleEditing.isEditing() && tavo::queryInterface<IDecorationItem>(selection.front().get())) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        tavo::Point point{cursor.x, cursor.y};
        clientToModelPoint(point);
        ISchemaItem* item = selection.front().get();
        if (item->intersectsRect(getReferenceDevice(), tavo::Rect{point.x, point.y, point.x + 1, point.y + 1})) {
            constexpr double kPi = 3.14159265358979323846;
            double angle = GetKeyState(VK_SHIFT) < 0 ? kPi / 180 : kPi / 12;
            if (delta > 0) angle = -angle;
            if (item->reservedQuery(point, angle, 0)) {
                updatePendingLines(static_cast<std::uint32_t>(-1), true);
                updateScrollBars();
                redraw(0);
                refreshWindowCommandState();
                return 0;
            }
        }
    }
    // The view scrolls the platform's way.
    handled = FALSE;
    return 0;
}

}  // namespace drafel
