// What the user sees while dragging items: their outlines at the place they would
// move to, the free ports of the item a dragged line end would attach to, and the
// view scrolling when the pointer runs into the window's edge. The reports come from
// the platform's modal drag loop.
#include <cstdlib>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/drag/DragGesture.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ItemRecords.h"
#include "items/geometry/LineGeometry.h"
#include "platform/input.h"
#include "win/window_constants.h"

namespace drafel {

namespace {

// The pointer must leave a box of this half size around the press, and stay out
// longer than the delay, before a drag starts.
constexpr std::int32_t kDragStartDistance = 4;
constexpr std::uint32_t kDragStartDelayMs = 100;

}  // namespace

// --- the drag loop's reports ----------------------------------------------------------------------------

void DragGesture::setAnimationSource(IUnknown* source) {
    animationSource_ = tavo::InterfacePtr<IUnknown>(source);
    // Every loop begins here: its start threshold has not been timed yet.
    dragStartTickTaken_ = false;
}

void DragGesture::onAnimationEvent(const AnimationRecord& record) {
    if (record.code != kAnimationEventAlt) return;
    dragAltToggled_ = true;
    if (auto source = tavo::queryInterface<IAnimationSource>(animationSource_.get())) source->notify(2, 0);
}

void DragGesture::onAnimationTick(const AnimationRecord& record) {
    if (!dragStartPoint_.present) return;
    FlowchartControl& control = control_;
    POINT screen{record.screenX, record.screenY};
    control.ScreenToClient(&screen);
    const tavo::Point p{screen.x, screen.y};

    if (!dragStarted_) {
        const tavo::Point& start = dragStartPoint_.point;
        const bool away = std::abs(p.x - start.x) >= kDragStartDistance || std::abs(p.y - start.y) >= kDragStartDistance;
        if (!away) return;
        const std::uint32_t now = tavo::get_milliseconds();
        if (!dragStartTickTaken_ && dragStartTick_ == 0) {
            dragStartTick_ = now;
            dragStartTickTaken_ = true;
            return;
        }
        // Unsigned: a clock that wrapped still gives the time passed.
        if (static_cast<std::uint32_t>(now - dragStartTick_) <= kDragStartDelayMs) return;
        dragStarted_ = true;
    }

    dragging_ = true;
    control.redraw(0);

    tavo::Point step;
    bool outside = false;
    control.computeAutoScrollStep(step, p, outside);
    if (step != tavo::Point{0, 0} && !partDrag_) {
        const tavo::Point previousStart = dragStartPoint_.point;
        const tavo::Point previousScroll = control.scrollPos;
        scrollByDragStep(step);
        control.updateScrollBars();
        if (control.scrollPos == previousScroll) {
            dragStartPoint_.point = previousStart;
        } else {
            // The press point stays on the content it was made on.
            tavo::Point scrolled = control.scrollPos;
            control.modelToDeviceX(scrolled.x);
            control.modelToDeviceY(scrolled.y);
            dragStartPoint_.point = {dragAnchorPoint_.x + dragStartScroll_.x - scrolled.x,
                                     dragAnchorPoint_.y + dragStartScroll_.y - scrolled.y};
        }
        control.TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
    }

    dragCurrentPoint_ = p;
    for (const auto& item : std::vector<tavo::InterfacePtr<ISchemaItem>>(control.selection)) {
        if (!item || item->getId() != control.currentItemId) continue;
        tavo::Point offset = p;
        item->getPanOffset(offset);
    }
}

void DragGesture::scrollByDragStep(const tavo::Point& deviceStep) {
    // The first scroll of a drag keeps the position to go back to when the drag is
    // abandoned.
    if (!dragScrolled_) {
        dragSavedScroll_ = control_.scrollPos;
        dragScrolled_ = true;
    }
    control_.scrollPos = control_.windowMapping().scrolledByDeviceStep(deviceStep);
}

// --- the outlines -----------------------------------------------------------------------------------------

void DragGesture::drawDragFeedback(pixan::_VDC device) {
    FlowchartControl& control = control_;
    const auto& selection = control.selection;
    if (!dragging_ || !dragStartPoint_.present || selection.empty()) return;
    tavo::Point delta{dragCurrentPoint_.x - dragStartPoint_.point.x, dragCurrentPoint_.y - dragStartPoint_.point.y};
    control.deviceToModelPoint(delta);
    tavo::Rect edgeDeltas{};
    computeSelectionDragDelta(edgeDeltas, delta, dragHandle_);
    ViewScale scale;
    control.ownerPart.getViewScale(scale);
    const tavo::Point start = dragStartPoint_.point;

    if (control.isSingleLineSelected()) {
        auto line = tavo::queryInterface<ILineItem>(selection.front().get());
        tavo::Point startModel = start;
        control.clientToModelPoint(startModel);
        std::int32_t end = kNoLineEnd;
        line->hitTestEnd(startModel, end);
        if (end != kNoLineEnd) {
            if (tavo::InterfacePtr<ISchemaItem> target = findLineEndTarget(start, edgeDeltas))
                target->drawFreePorts(scale, device);
            selection.front()->drawDragOutline(scale, device, start, edgeDeltas);
            return;
        }
    }

    std::int32_t kinds = 0;
    std::int32_t rotation = 0;
    control.classifySelectionRotation(kinds, rotation);
    // Outlines of decorations turned by different angles cannot show one resize.
    if (rotation != 0 && selection.size() != 1 && dragHandle_ != 0) {
        dragAlive_ = false;
        return;
    }
    for (const auto& item : selection)
        if (item) item->drawDragOutline(scale, device, start, edgeDeltas);
}

tavo::InterfacePtr<ISchemaItem> DragGesture::findLineEndTarget(const tavo::Point& start,
                                                               const tavo::Rect& edgeDeltas) {
    FlowchartControl& control = control_;
    if (!control.isSingleLineSelected()) return {};
    ISchemaItem* lineItem = control.selection.front().get();
    auto line = tavo::queryInterface<ILineItem>(lineItem);
    tavo::Point startModel = start;
    control.clientToModelPoint(startModel);
    std::int32_t end = kNoLineEnd;
    line->hitTestEnd(startModel, end);
    if (end == kNoLineEnd) return {};

    tavo::Point moved{edgeDeltas.left, edgeDeltas.top};
    control.modelToDevicePoint(moved);
    tavo::Point target{start.x + moved.x, start.y + moved.y};
    control.clientToModelPoint(target);
    tavo::InterfacePtr<ISchemaItem> hit;
    if (control.hitTestItem(target, hit, static_cast<std::uint32_t>(lineItem->getId()), end == 0 ? 1 : 0) != 0)
        return hit;
    return control.findItemAtPoint(control.getReferenceDevice(), target);
}

}  // namespace drafel
