// The mouse gestures of the control: a left press selects, starts a move or handle
// drag (run by the platform's modal drag loop) or a rubber band; moves draw the band
// (and show the pan direction while panning runs); the release ends the band; double
// and right clicks; the wheel. Presses, moves and releases of tab-order mode and the
// insertion tools go to those subjects.
#include <algorithm>
#include <array>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/DecorationInterfaces.h"
#include "pelta/input_state.h"
#include "interfaces/IActionPointItem.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "schemamodel/item_interfaces.h"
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

tavo::Rect spannedBy(const tavo::Point& a, const tavo::Point& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool isSideHandle(std::int32_t code) {
    return code == kHitTop || code == kHitLeft || code == kHitRight || code == kHitBottom;
}

std::int32_t modelKindOf(ISchemaItem* item) {
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    auto itemModel = tavo::queryInterface<IItemModel>(model.get());
    return itemModel ? itemModel->getKind() : -1;
}

}  // namespace

// --- presses ---------------------------------------------------------------------------------------

// The window library's own entry for the press: the message map has handled the press
// by the time the library would call it, so it does nothing a second time.
bool FlowchartControl::onLButtonDown(WPARAM, LPARAM) { return true; }

LRESULT FlowchartControl::onLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    panning.stop();
    // Alt that the last drag loop reported belongs to that drag only.
    dragAltToggled = false;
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
    return pressOnItems(client, model, handled);
}

LRESULT FlowchartControl::pressOnItems(const tavo::Point& client, const tavo::Point& model, BOOL& handled) {
    activate(0);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = pelta::isCtrlPressed();
    const std::int32_t soleBefore = selection.size() == 1 ? selection.front()->getId() : -1;
    pixan::_VDC device = getReferenceDevice();

    // A handle or the frame zone of a selected item wins over everything under it.
    tavo::InterfacePtr<ISchemaItem> handleItem;
    std::int32_t handleCode = 0;
    if (!selection.empty()) {
        std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
        collectSelectedItemsInPaintOrder(ordered);
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
            if (const std::int32_t code = (*it)->hitTestFrame(device, model); code != 0) {
                handleItem = *it;
                handleCode = code;
                break;
            }
        }
    }
    tavo::InterfacePtr<ISchemaItem> hitItem;
    partDrag = false;
    if (!handleItem) {
        // The movable segment of the only selected line takes the press even under
        // another item.
        if (selection.size() == 1)
            if (auto line = tavo::queryInterface<ILineItem>(selection.front().get()))
                if ((partDrag = line->hitTestMovableSegment(model.x, model.y))) hitItem = selection.front();
        if (!partDrag) hitItem = findItemAtPoint(device, model);
    }
    const std::int32_t hitCode = hitItem ? hitItem->hitTest(device, model) : 0;

    inMouseGesture = true;
    bool selectionChanged = false;
    if (hitItem) {
        selectOnLeftClick(hitItem.get(), shift, ctrl);
        searchSession = SearchSession{};
        selectionChanged = true;
    }
    const bool editable = !ownerPart.isReadOnly() && !isLocked();
    bool titleEditAllowed = !ownerPart.isReadOnly();
    bool transitionHit = false;
    bool gestureStarted = false;

    if (hitItem && hitCode != 0 && editable) {
        if (selection.size() == 1) {
            switch (modelKindOf(hitItem.get())) {
                case kSwitchPointKind:
                    if (auto transitions = tavo::queryInterface<ISwitchPointTransitions>(hitItem.get()))
                        transitionHit = transitions->selectTransitionAt(model);
                    break;
                case kActionPointKind:
                    if (auto action = tavo::queryInterface<IActionPointItem>(hitItem.get()))
                        partDrag = action->hitTestBand(model.x, model.y);
                    break;
                case kLineKind:
                    if (auto line = tavo::queryInterface<ILineItem>(hitItem.get()))
                        partDrag = line->hitTestMovableSegment(model.x, model.y);
                    break;
                default: break;
            }
        }
        beginDragState(client, 1, 0);
        if (selectionChanged || transitionHit) repaintNow();
        titleEditAllowed = runDragLoop(client, 1, 0, hitItem.get()) && titleEditAllowed;
        gestureStarted = true;
    } else if (!hitItem && handleItem && editable) {
        // A line's side handles mean nothing while other items are selected too.
        if (!(isSideHandle(handleCode) && modelKindOf(handleItem.get()) == kLineKind && selection.size() > 1)) {
            beginDragState(client, 2, handleCode);
            titleEditAllowed = runDragLoop(client, 2, handleCode, nullptr) && titleEditAllowed;
        }
        gestureStarted = true;
    } else if (!hitItem) {
        pressOnEmptySpace(client);
        // What the press noted (OnActivate of the emptied selection) fires now.
        firePendingEvents();
        return 0;
    }
    if (!gestureStarted && selectionChanged) redraw(0);

    if (titleEditAllowed && hitItem && selection.size() == 1 && selection.front()->getId() == soleBefore &&
        !transitionHit && canBeginEdit())
        titleEditing.armClickTimer();

    ownerPart.onSelectionChanged(false);
    updateSelectionBounds();
    const bool fired = firePendingEvents();
    inMouseGesture = false;
    if (!fired) return 0;
    handled = TRUE;
    return 1;
}

void FlowchartControl::pressOnEmptySpace(const tavo::Point& client) {
    rubberBandStart.set(client);
    rubberBandRect = tavo::Rect{};
    rubberBandShown = false;
    dragScrolled = false;
    if (clearSelectionOnEmptyClick(true)) {
        searchSession = SearchSession{};
        ownerPart.redraw();
    }
    ownerPart.onSelectionChanged(false);
    SetCapture();
    updateSelectionBounds();
}

void FlowchartControl::beginDragState(const tavo::Point& client, std::int32_t gesture, std::int32_t handle) {
    dragStartPoint.set(client);
    dragAnchorPoint = client;
    dragCurrentPoint = client;
    dragStartTick = 0;
    dragStartScroll = scrollPos;
    modelToDeviceX(dragStartScroll.x);
    modelToDeviceY(dragStartScroll.y);
    dragGesture = gesture;
    dragHandle = handle;
    dragStarted = false;
    dragScrolled = false;
}

void FlowchartControl::repaintNow() {
    TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_INVALIDATE);
    TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
}

bool FlowchartControl::runDragLoop(const tavo::Point&, std::int32_t gesture, std::int32_t, ISchemaItem* hitItem) {
    // The item stays alive while the loop re-enters the control.
    tavo::InterfacePtr<ISchemaItem> hold(hitItem);
    SetCapture();
    dragAlive = true;
    POINT release{};
    IUIService* ui = getUIService();
    const std::int32_t result = ui ? ui->trackDrag(0, static_cast<IAnimationClient*>(this), &release) : 0;
    if (pelta::get_capture() == this) ReleaseCapture();
    if (dragging) {
        dragging = false;
        redraw(0);
    }
    // Alt reported by the loop stays in force for the drop: the items land where the
    // outline showed them. The next press clears it.

    bool plainClick = true;
    if (result == 1 && dragAlive) {
        ScreenToClient(&release);
        tavo::Point offset{release.x - dragStartPoint.point.x, release.y - dragStartPoint.point.y};
        if (offset != tavo::Point{0, 0} && dragStarted) {
            deviceToModelPoint(offset);
            const bool copy = pelta::isCtrlPressed() && !partDrag && (gesture == 1 || dragHandle == kHitBody);
            if (copy)
                dragCopyItems(offset);
            else
                applyDragTransform(offset, dragHandle);
            redraw(0);
            refreshWindowCommandState();
            plainClick = false;
        } else if (gesture == 1 && hitItem && hitItem->getGroupId() != 0 && isWholeGroupSelected(hitItem) &&
                   GetKeyState(VK_SHIFT) >= 0) {
            // A click without a drag on a member of a selected group keeps that member alone.
            deselectGroup(hitItem->getGroupId());
            addToSelection(hitItem);
            setCurrentItem(hitItem->getId());
            plainClick = false;
            redraw(0);
        }
    } else {
        if (dragScrolled) {
            scrollPos = dragSavedScroll;
            updateScrollBars();
            redraw(0);
        }
        if (result != 1 && dragStarted) plainClick = false;
    }
    dragStarted = false;
    partDrag = false;
    dragStartPoint.clear();
    dragAnchorPoint = tavo::Point{};
    dragCurrentPoint = tavo::Point{};
    return plainClick;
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
        if (hitCode != 0 && selection.size() == 1)
            if (auto point = tavo::queryInterface<IRoutePointItem>(item.get()); point && point->getPointKind() == kSwitchPointKind)
                if (auto transitions = tavo::queryInterface<ISwitchPointTransitions>(item.get()))
                    transitions->selectTransitionAt(model);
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
    trackRubberBand(client);
    return false;
}

void FlowchartControl::trackRubberBand(const tavo::Point& client) {
    if (!rubberBandStart.present || GetKeyState(VK_LBUTTON) >= 0) return;
    tavo::Rect frame = spannedBy(rubberBandStart.point, client);
    if (frame == rubberBandRect || frame.width() == 0 || frame.height() == 0) return;
    if (!rubberBandRect.isEmpty()) redrawRect(rubberBandRect, false);

    tavo::Point step;
    bool outside = false;
    computeAutoScrollStep(step, client, outside);
    if (step != tavo::Point{0, 0}) {
        const tavo::Point before = scrollPos;
        scrollByDragStep(step);
        // The band's origin stays on the content it was drawn from: it moves by what
        // the view really scrolled.
        tavo::Point moved{scrollPos.x - before.x, scrollPos.y - before.y};
        modelToDeviceX(moved.x);
        modelToDeviceY(moved.y);
        rubberBandStart.point.x -= moved.x;
        rubberBandStart.point.y -= moved.y;
        updateScrollBars();
        TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
        frame = spannedBy(rubberBandStart.point, client);
    }
    redrawRect(frame, false);
    rubberBandShown = true;
    rubberBandRect = frame;
}

bool FlowchartControl::onLButtonUp(WPARAM, LPARAM lParam) {
    if (!getCurrentSchema() && !ownerPart.isFlowchartMode()) return false;
    if (!hasCapture()) return false;
    const tavo::Point client = pointOf(lParam);
    if (insertion.isActive() && insertion.isPressed()) return insertion.place(client);
    if (!rubberBandStart.present) {
        ReleaseCapture();
        return false;
    }
    if (rubberBandShown) {
        redrawRect(rubberBandRect, false);
        rubberBandShown = false;
    }
    const tavo::Rect frame = spannedBy(rubberBandStart.point, client);
    // Forgotten before the capture goes, so that the capture's loss finds no band.
    rubberBandRect = tavo::Rect{};
    rubberBandStart.clear();
    ReleaseCapture();
    if (frame.isEmpty()) return false;
    selectItemsInRect(frame);
    return true;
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
