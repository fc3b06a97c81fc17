// What the user sees while dragging items: their outlines at the place they would
// move to, the free ports of the item a dragged line end would attach to, and the
// view scrolling when the pointer runs into the window's edge. The ticks come from
// the platform's modal drag loop.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"
#include "items/DecorationAngles.h"
#include "interfaces/DecorationInterfaces.h"
#include "interfaces/ItemRecords.h"
#include "platform/input.h"

namespace drafel {

namespace {

// The pointer must leave a box of this half size around the press, and stay out
// longer than the delay, before a drag starts.
constexpr std::int32_t kDragStartDistance = 4;
constexpr std::uint32_t kDragStartDelayMs = 100;
constexpr std::int32_t kNoLineEnd = 2;

}  // namespace

// --- the drag loop's callbacks --------------------------------------------------------------------------

void FlowchartControl::setAnimationSource(IUnknown* source) {
    animationSource = tavo::InterfacePtr<IUnknown>(source);
    // Every loop begins here: its start threshold has not been timed yet.
    dragStartTickTaken = false;
}

void FlowchartControl::onAnimationEvent(const AnimationRecord& record) {
    if (record.code != kAnimationEventAlt) return;
    dragAltToggled = true;
    if (auto source = tavo::queryInterface<IAnimationSource>(animationSource.get())) source->notify(2, 0);
}

void FlowchartControl::onAnimationTick(const AnimationRecord& record) {
    if (!dragStartPoint.present) return;
    POINT screen{record.screenX, record.screenY};
    ScreenToClient(&screen);
    const tavo::Point p{screen.x, screen.y};

    if (!dragStarted) {
        const tavo::Point& start = dragStartPoint.point;
        const bool away = std::abs(p.x - start.x) >= kDragStartDistance || std::abs(p.y - start.y) >= kDragStartDistance;
        if (!away) return;
        const std::uint32_t now = tavo::get_milliseconds();
        if (!dragStartTickTaken && dragStartTick == 0) {
            dragStartTick = now;
            dragStartTickTaken = true;
            return;
        }
        // Unsigned: a clock that wrapped still gives the time passed.
        if (static_cast<std::uint32_t>(now - dragStartTick) <= kDragStartDelayMs) return;
        dragStarted = true;
    }

    dragging = true;
    ControlBase::redraw(false);

    tavo::Point step;
    bool outside = false;
    computeAutoScrollStep(step, p, outside);
    if (step != tavo::Point{0, 0} && !partDrag) {
        const tavo::Point previousStart = dragStartPoint.point;
        const tavo::Point previousScroll = scrollPos;
        scrollByDragStep(step);
        updateScrollBars();
        if (scrollPos == previousScroll) {
            dragStartPoint.point = previousStart;
        } else {
            // The press point stays on the content it was made on.
            tavo::Point scrolled = scrollPos;
            modelToDeviceX(scrolled.x);
            modelToDeviceY(scrolled.y);
            dragStartPoint.point = {dragAnchorPoint.x + dragStartScroll.x - scrolled.x,
                                    dragAnchorPoint.y + dragStartScroll.y - scrolled.y};
        }
        TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
    }

    dragCurrentPoint = p;
    for (const auto& item : std::vector<tavo::InterfacePtr<ISchemaItem>>(selection)) {
        if (!item || item->getId() != currentItemId) continue;
        tavo::Point offset = p;
        item->getPanOffset(offset);
    }
}

// --- the outlines -----------------------------------------------------------------------------------------

void FlowchartControl::drawDragFeedback(pixan::_VDC device) {
    if (!dragging || !dragStartPoint.present || selection.empty()) return;
    tavo::Point delta{dragCurrentPoint.x - dragStartPoint.point.x, dragCurrentPoint.y - dragStartPoint.point.y};
    deviceToModelPoint(delta);
    tavo::Rect edgeDeltas{};
    computeSelectionDragDelta(edgeDeltas, delta, dragHandle);
    ViewScale scale;
    ownerPart.getViewScale(scale);
    const tavo::Point start = dragStartPoint.point;

    if (isSingleLineSelected()) {
        auto line = tavo::queryInterface<ILineItem>(selection.front().get());
        tavo::Point startModel = start;
        clientToModelPoint(startModel);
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
    classifySelectionRotation(kinds, rotation);
    // Outlines of decorations turned by different angles cannot show one resize.
    if (rotation != 0 && selection.size() != 1 && dragHandle != 0) {
        dragAlive = false;
        return;
    }
    for (const auto& item : selection)
        if (item) item->drawDragOutline(scale, device, start, edgeDeltas);
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::findLineEndTarget(const tavo::Point& start,
                                                                    const tavo::Rect& edgeDeltas) {
    if (!isSingleLineSelected()) return {};
    ISchemaItem* lineItem = selection.front().get();
    auto line = tavo::queryInterface<ILineItem>(lineItem);
    tavo::Point startModel = start;
    clientToModelPoint(startModel);
    std::int32_t end = kNoLineEnd;
    line->hitTestEnd(startModel, end);
    if (end == kNoLineEnd) return {};

    tavo::Point moved{edgeDeltas.left, edgeDeltas.top};
    modelToDevicePoint(moved);
    tavo::Point target{start.x + moved.x, start.y + moved.y};
    clientToModelPoint(target);
    tavo::InterfacePtr<ISchemaItem> hit;
    if (hitTestItem(target, hit, static_cast<std::uint32_t>(lineItem->getId()), end == 0 ? 1 : 0) != 0) return hit;
    return findItemAtPoint(getReferenceDevice(), target);
}

void FlowchartControl::classifySelectionRotation(std::int32_t& kinds, std::int32_t& rotation) {
    kinds = 0;
    rotation = 0;
    bool decorations = false;
    bool others = false;
    bool haveFirst = false;
    double first = 0.0;
    bool anglesDiffer = false;
    bool someTurned = false;
    for (const auto& item : selection) {
        if (!item) continue;
        if (!tavo::queryInterface<IDecorationItem>(item.get())) {
            others = true;
            continue;
        }
        decorations = true;
        double angle = 0.0;
        if (!item->getRotationAngle(angle)) angle = 0.0;
        if (!haveFirst) {
            first = angle;
            haveFirst = true;
        } else if (!anglesNearlyEqual(angle, first)) {
            anglesDiffer = true;
        }
        if (!anglesNearlyEqual(angle, 0.0)) someTurned = true;
    }
    if (decorations && others) kinds = 3;
    else if (decorations) kinds = 1;
    else if (others) kinds = 2;
    rotation = anglesDiffer ? 1 : (someTurned ? 2 : 0);
}

void FlowchartControl::scrollByDragStep(const tavo::Point& deviceStep) {
    // The first scroll of a gesture keeps the position to go back to when the
    // gesture is abandoned.
    if (!dragScrolled) {
        dragSavedScroll = scrollPos;
        dragScrolled = true;
    }
    tavo::Point modelStep = deviceStep;
    deviceToModelX(modelStep.x);
    deviceToModelY(modelStep.y);
    scrollPos = {std::max(0, scrollPos.x + modelStep.x), std::max(0, scrollPos.y + modelStep.y)};
}

}  // namespace drafel
