// The press of the drag gesture and its modal loop: hit testing in front of the
// selection's handles, the click's selection, the part of the item the press holds,
// the start of a move, a handle drag or a rubber band, and the drop or the click
// the loop ends in.
#include "control/flowchart/drag/DragGesture.h"

#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/IItemPartPress.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ItemRecords.h"
#include "pelta/input_state.h"
#include "schemamodel/item_interfaces.h"
#include "win/user.h"
#include "win/virtual_keys.h"
#include "win/window_constants.h"

namespace drafel {
namespace {

bool isSideHandle(std::int32_t code) {
    return code == kHitTop || code == kHitLeft || code == kHitRight || code == kHitBottom;
}

std::int32_t modelKindOf(ISchemaItem* item) {
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    auto itemModel = tavo::queryInterface<IItemModel>(model.get());
    return itemModel ? itemModel->getKind() : -1;
}

// What a press at the model point does on a part of the item: a route point answers
// for its own parts; a line's movable segment (its label or a middle segment) is
// dragged on its own.
PartPress pressOnPart(ISchemaItem* item, const tavo::Point& model) {
    if (auto parts = tavo::queryInterface<IItemPartPress>(item)) return parts->pressPart(model);
    if (auto line = tavo::queryInterface<ILineItem>(item))
        return line->hitTestMovableSegment(model.x, model.y) ? PartPress::dragsPart : PartPress::none;
    return PartPress::none;
}

}  // namespace

// --- the press -----------------------------------------------------------------------------------------

LRESULT DragGesture::pressOnItems(const tavo::Point& client, const tavo::Point& model, BOOL& handled) {
    FlowchartControl& control = control_;
    const auto& selection = control.selection;
    control.activate(0);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = pelta::isCtrlPressed();
    const std::int32_t soleBefore = selection.size() == 1 ? selection.front()->getId() : -1;
    pixan::_VDC device = control.getReferenceDevice();

    // A handle or the frame zone of a selected item wins over everything under it.
    tavo::InterfacePtr<ISchemaItem> handleItem;
    std::int32_t handleCode = 0;
    if (!selection.empty()) {
        std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
        control.collectSelectedItemsInPaintOrder(ordered);
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
            if (const std::int32_t code = (*it)->hitTestFrame(device, model); code != 0) {
                handleItem = *it;
                handleCode = code;
                break;
            }
        }
    }
    tavo::InterfacePtr<ISchemaItem> hitItem;
    bool part = false;
    if (!handleItem) {
        // The movable segment of the only selected line takes the press even under
        // another item.
        if (selection.size() == 1)
            if (auto line = tavo::queryInterface<ILineItem>(selection.front().get()))
                if ((part = line->hitTestMovableSegment(model.x, model.y))) hitItem = selection.front();
        if (!part) hitItem = control.findItemAtPoint(device, model);
    }
    const std::int32_t hitCode = hitItem ? hitItem->hitTest(device, model) : 0;

    control.inMouseGesture = true;
    bool selectionChanged = false;
    if (hitItem) {
        control.selectOnLeftClick(hitItem.get(), shift, ctrl);
        control.resetSearch();
        selectionChanged = true;
    }
    const bool editable = !control.ownerPart.isReadOnly() && !control.isLocked();
    bool titleEditAllowed = !control.ownerPart.isReadOnly();
    bool partChosen = false;
    bool gestureStarted = false;

    if (hitItem && hitCode != 0 && editable) {
        if (selection.size() == 1) {
            const PartPress press = pressOnPart(hitItem.get(), model);
            part = press == PartPress::dragsPart;
            partChosen = press == PartPress::choosesPart;
        }
        beginDragState(client, kMoveDrag, 0, part);
        if (selectionChanged || partChosen) repaintNow();
        titleEditAllowed = runDragLoop(hitItem.get()) && titleEditAllowed;
        gestureStarted = true;
    } else if (!hitItem && handleItem && editable) {
        // A line's side handles mean nothing while other items are selected too.
        if (!(isSideHandle(handleCode) && modelKindOf(handleItem.get()) == kLineKind && selection.size() > 1)) {
            beginDragState(client, kHandleDrag, handleCode, false);
            titleEditAllowed = runDragLoop(nullptr) && titleEditAllowed;
        }
        gestureStarted = true;
    } else if (!hitItem) {
        pressOnEmptySpace(client);
        // What the press noted (OnActivate of the emptied selection) fires now.
        control.firePendingEvents();
        return 0;
    }
    if (!gestureStarted && selectionChanged) control.redraw(0);

    if (titleEditAllowed && hitItem && selection.size() == 1 && selection.front()->getId() == soleBefore &&
        !partChosen && control.canBeginEdit())
        control.titleEditing.armClickTimer();

    control.ownerPart.onSelectionChanged(false);
    control.updateSelectionBounds();
    const bool fired = control.firePendingEvents();
    control.inMouseGesture = false;
    if (!fired) return 0;
    handled = TRUE;
    return 1;
}

void DragGesture::pressOnEmptySpace(const tavo::Point& client) {
    FlowchartControl& control = control_;
    control.rubberBand.beginRubberBand(client);
    if (control.clearSelectionOnEmptyClick(true)) {
        control.resetSearch();
        control.ownerPart.redraw();
    }
    control.ownerPart.onSelectionChanged(false);
    control.SetCapture();
    control.updateSelectionBounds();
}

void DragGesture::repaintNow() {
    control_.TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_INVALIDATE);
    control_.TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
}

// --- the drag's state -----------------------------------------------------------------------------------

void DragGesture::beginDragState(const tavo::Point& client, std::int32_t gesture, std::int32_t handle,
                                 bool partDrag) {
    dragStartPoint_.set(client);
    dragAnchorPoint_ = client;
    dragCurrentPoint_ = client;
    dragStartTick_ = 0;
    dragStartScroll_ = control_.scrollPos;
    control_.modelToDeviceX(dragStartScroll_.x);
    control_.modelToDeviceY(dragStartScroll_.y);
    dragGesture_ = gesture;
    dragHandle_ = handle;
    dragStarted_ = false;
    dragScrolled_ = false;
    partDrag_ = partDrag;
}

void DragGesture::hideDragFeedback() {
    if (!dragging_) return;
    dragging_ = false;
    control_.redraw(0);
}

void DragGesture::endDragState() {
    hideDragFeedback();
    dragStarted_ = false;
    partDrag_ = false;
    dragStartPoint_.clear();
    dragAnchorPoint_ = tavo::Point{};
    dragCurrentPoint_ = tavo::Point{};
}

// --- the loop -------------------------------------------------------------------------------------------

bool DragGesture::runDragLoop(ISchemaItem* hitItem) {
    FlowchartControl& control = control_;
    // The item stays alive while the loop re-enters the control.
    tavo::InterfacePtr<ISchemaItem> hold(hitItem);
    control.SetCapture();
    dragAlive_ = true;
    POINT release{};
    IUIService* ui = getUIService();
    const std::int32_t result = ui ? ui->trackDrag(0, static_cast<IAnimationClient*>(&control), &release) : 0;
    if (pelta::get_capture() == &control) ReleaseCapture();
    hideDragFeedback();
    // Alt reported by the loop stays in force for the drop: the items land where the
    // outline showed them. The next press clears it.

    bool plainClick = true;
    if (result == 1 && dragAlive_) {
        control.ScreenToClient(&release);
        tavo::Point offset{release.x - dragStartPoint_.point.x, release.y - dragStartPoint_.point.y};
        if (offset != tavo::Point{0, 0} && dragStarted_) {
            control.deviceToModelPoint(offset);
            const bool copy =
                pelta::isCtrlPressed() && !partDrag_ && (dragGesture_ == kMoveDrag || dragHandle_ == kHitBody);
            if (copy)
                dragCopyItems(offset);
            else
                applyDragTransform(offset, dragHandle_);
            control.redraw(0);
            control.refreshWindowCommandState();
            plainClick = false;
        } else if (dragGesture_ == kMoveDrag && hitItem && hitItem->getGroupId() != 0 &&
                   control.isWholeGroupSelected(hitItem) && GetKeyState(VK_SHIFT) >= 0) {
            // A click without a drag on a member of a selected group keeps that member alone.
            control.deselectGroup(hitItem->getGroupId());
            control.addToSelection(hitItem);
            control.setCurrentItem(hitItem->getId());
            plainClick = false;
            control.redraw(0);
        }
    } else {
        if (dragScrolled_) {
            control.scrollPos = dragSavedScroll_;
            control.updateScrollBars();
            control.redraw(0);
        }
        if (result != 1 && dragStarted_) plainClick = false;
    }
    endDragState();
    return plainClick;
}

}  // namespace drafel
