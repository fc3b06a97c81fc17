// The control's timers, which go to the subjects that run them, the cancel of every
// gesture in progress, and the two status texts that show where the selection is and
// how big it is.
#include <algorithm>
#include <string>

#include "control/flowchart/FlowchartControl.h"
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

orsa::BasicString decimalPair(std::int32_t first, const char* separator, std::int32_t second) {
    return orsa::fromUtf8(std::to_string(first) + separator + std::to_string(second));
}

// The smallest rectangle holding both; a line's flat rectangle counts as well.
tavo::Rect spanOf(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

bool FlowchartControl::onTimer(UINT_PTR id, LPARAM lParam) {
    if (titleEditing.onTimer(id)) return true;
    // A pan tick is left to the window library's own handling as well.
    if (panning.onTimer(id)) return false;
    return ControlBase::onTimer(id, lParam);
}

bool FlowchartControl::cancelInteraction(WPARAM) {
    bool cancelled = false;
    if (panning.isActive()) {
        panning.stop();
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
    if (rubberBand.rubberBandStart().present) {
        rubberBand.cancelRubberBand();
        cancelled = true;
    }
    return cancelled;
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

}  // namespace drafel
