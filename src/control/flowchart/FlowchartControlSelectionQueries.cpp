// The end of a rubber band, which selects what lies wholly inside it, the counting
// questions that command states and the clipboard ask about the selection, and the
// classing of its kinds and rotations that the drag outlines ask.
#include <algorithm>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "interfaces/DecorationInterfaces.h"
#include "items/DecorationAngles.h"
#include "interfaces/ItemRecords.h"
#include "interfaces/IRoutePointItem.h"

namespace drafel {

namespace {

// Shared edges count as inside, so a rectangle equal to the outer one passes. The outer one must
// have left <= right and top <= bottom, or no ordinary rectangle fits.
bool liesWithin(const tavo::Rect& inner, const tavo::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

tavo::Rect unionOf(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A decorative line is a line item too, but it does not count as a connection here.
bool isConnectionLine(ISchemaItem* item) {
    auto line = tavo::queryInterface<ILineItem>(item);
    return line && !line->isDecorative();
}

}  // namespace

// --- rubber band ------------------------------------------------------------------------------------

void FlowchartControl::selectItemsInRect(const tavo::Rect& band) {
    // Read before the clearing: a band that takes nothing must still redraw when it has just
    // dropped an earlier selection.
    const bool hadSelection = !selection.empty();
    clearSelection();

    // The band is in client pixels. With a scroll offset of (100, 40) in device units, an item
    // whose device left is 150 has client left 50.
    tavo::Point scroll = scrollPos;
    modelToDevicePoint(scroll);
    const tavo::Point toClient{-scroll.x, -scroll.y};
    auto clientRectOf = [&](ISchemaItem* item) {
        tavo::Rect bounds{};
        item->getBoundingRect(bounds);
        modelToDeviceRect(bounds);
        return bounds.offsetBy(toClient);
    };

    bool anyTaken = false;
    tavo::Rect taken{};
    auto join = [&](const tavo::Rect& rect) {
        // The first rectangle replaces the zero one; a union with {0, 0, 0, 0} would stretch the
        // result to the origin.
        taken = anyTaken ? unionOf(taken, rect) : rect;
        anyTaken = true;
    };
    // A copy: selecting may call back into the control, the walk stays on this list.
    const std::vector<tavo::InterfacePtr<ISchemaItem>> candidates = items;
    for (const auto& item : candidates) {
        if (!item) continue;
        // Containment rather than equal intersection: a flat line lying in the band is
        // inside it even though its frame has no area.
        const tavo::Rect rect = clientRectOf(item.get());
        if (!liesWithin(rect, band)) continue;
        const std::int32_t group = item->getGroupId();
        if (group == 0) {
            addToSelection(item.get());
            join(rect);
            continue;
        }
        // One member inside the band brings in its whole group, so members outside the band are
        // joined too and the rectangle scrolled to covers them all. A second member inside repeats
        // this without changing that rectangle.
        selectGroup(group);
        for (const auto& member : candidates)
            if (member && member->getGroupId() == group) join(clientRectOf(member.get()));
    }

    if (hadSelection || !selection.empty()) ControlBase::redraw(false);
    if (anyTaken) {
        // Undoes the client shift first, then the scaling: the reverse of the order in
        // clientRectOf.
        tavo::Rect visible = taken.offsetBy(scroll);
        deviceToModelRect(visible);
        focusMarkRect = visible;
        scrollPendingRectIntoView();
    }
    updateScrollBars();
    // Reported once, after the whole band. Without force, a band that ends with the ids last
    // shown, in the same order, only refreshes the palette.
    ownerPart.onSelectionChanged(false);
}

// --- selection queries ---------------------------------------------------------------------------------

std::int32_t FlowchartControl::countSelectedShapes() {
    // Leaves out every line, decorative ones included. One shape, one decorative line and one
    // connection give 1 here and 2 in countSelectedNonConnectionItems.
    std::int32_t count = 0;
    for (const auto& item : selection)
        if (item && !tavo::queryInterface<ILineItem>(item.get())) ++count;
    return count;
}

std::int32_t FlowchartControl::countSelectedNonConnectionItems() {
    std::int32_t count = 0;
    for (const auto& item : selection)
        if (item && !isConnectionLine(item.get())) ++count;
    return count;
}

// Counts selected lines, not branching points: two selected exits of the same point give 2.
std::int32_t FlowchartControl::countSelectedBranchExits() {
    std::int32_t count = 0;
    for (const auto& item : selection) {
        auto line = tavo::queryInterface<ILineItem>(item.get());
        if (!line) continue;
        const std::int32_t beginId = line->getEndItemId(0);
        if (beginId == -1) continue;
        auto point = tavo::queryInterface<IRoutePointItem>(findItemById(beginId).get());
        if (!point || point->getPointKind() != kBranchingPointKind) continue;
        std::vector<std::uint32_t> exits;
        collectOutgoingConnections(beginId, exits);
        // All outgoing connections of the point are considered, selected or not, so one selected
        // exit out of three still counts.
        if (exits.size() >= 2) ++count;
    }
    return count;
}

std::int32_t FlowchartControl::selectionHasLineOrRoutePoint() {
    for (const auto& item : selection)
        if (tavo::queryInterface<ILineItem>(item.get()) || tavo::queryInterface<IRoutePointItem>(item.get())) return 1;
    return 0;
}

// A decorative line qualifies as well.
bool FlowchartControl::isSingleLineSelected() {
    return selection.size() == 1 && tavo::queryInterface<ILineItem>(selection.front().get());
}

// kinds is 0 for nothing, 1 for decorations only, 2 for other items only, 3 for both. rotation
// looks at decorations alone: 0 when none is turned, 1 when angles differ, 2 when all share one
// nonzero angle. An empty selection gives 0 for both.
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
        // A failed query may have left something in angle, so the item is treated as unturned.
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
    // Difference is tested first because angles 0 and 90 set both flags and must give 1; 90 and 90
    // give 2.
    rotation = anglesDiffer ? 1 : (someTurned ? 2 : 0);
}

}  // namespace drafel
