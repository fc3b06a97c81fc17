// Walking from item to item in tab order (Tab, Shift+Tab, and the arrow keys of a
// read-only schema), and the keys the control takes before its window sees them:
// Esc ends a gesture, Tab walks, Enter fires the selection, Alt ends a keyboard move.
#include <algorithm>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "services/property_palette.h"
#include "win/messages.h"
#include "win/virtual_keys.h"

namespace drafel {

namespace {

bool isLine(ISchemaItem* item) { return static_cast<bool>(tavo::queryInterface<ILineItem>(item)); }

bool isUntitledLine(ISchemaItem* item) {
    if (!item || !isLine(item)) return false;
    orsa::BasicString title;
    item->getTitleText(title);
    return title.empty();
}

}  // namespace

void FlowchartControl::selectAdjacentItem(tavo::InterfacePtr<ISchemaItem>& out, bool backward, bool& wrapped) {
    tavo::InterfacePtr<ISchemaItem> current;
    if (currentItemId != -1) current = findItemById(currentItemId);
    out = adjacentInTabOrder(current.get(), backward, wrapped);
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::adjacentInTabOrder(ISchemaItem* from, bool backward, bool& wrapped) {
    wrapped = false;
    std::vector<tavo::InterfacePtr<ISchemaItem>> order = items;
    // Equal tab indexes keep their list order.
    std::stable_sort(order.begin(), order.end(), [backward](const auto& a, const auto& b) {
        return backward ? compareTabIndexGreater(a.get(), b.get()) : compareTabIndexLess(a.get(), b.get());
    });
    if (order.empty()) return {};

    auto start = order.begin();
    if (from) {
        auto place = std::find_if(order.begin(), order.end(), [from](const auto& item) { return item.get() == from; });
        if (place != order.end()) start = place;
    }
    // Of a group only its leader is visited.
    const auto isVisited = [this](ISchemaItem* candidate) {
        const std::int32_t group = candidate->getGroupId();
        return group == 0 || findGroupLeader(group).get() == candidate;
    };
    const std::int32_t fromIndex = from ? from->getTabIndex() : 0;
    for (auto it = start; it != order.end(); ++it) {
        ISchemaItem* candidate = it->get();
        if (!isVisited(candidate)) continue;
        if (from) {
            const std::int32_t index = candidate->getTabIndex();
            if (backward ? index >= fromIndex : index <= fromIndex) continue;
        }
        return *it;
    }
    // Starting again at the other end the group test still holds: going backward the
    // highest index may belong to a member that is not its group's leader, and the
    // group would be visited twice.
    wrapped = true;
    auto first = std::find_if(order.begin(), order.end(), [&](const auto& item) { return isVisited(item.get()); });
    return first != order.end() ? *first : order.front();
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::findGroupLeader(std::int32_t groupId) {
    if (groupId == 0) return {};
    tavo::InterfacePtr<ISchemaItem> leader;
    for (const auto& item : items) {
        if (!item || item->getGroupId() != groupId) continue;
        if (!leader || item->getTabIndex() < leader->getTabIndex()) leader = item;
    }
    return leader;
}

// --- pre-translation ---------------------------------------------------------------------------------------

bool FlowchartControl::preTranslateMessage(const MSG* message) {
    // The filter sees the messages of every window: only keys meant for the control
    // are taken, never the form's own.
    if (!message || pelta::get_msg_target(message) != this) return false;
    const auto key = static_cast<int>(message->wParam);
    if (message->message == WM_SYSKEYDOWN && key == VK_MENU && keyboardDragMode) {
        endKeyboardMove();
        return true;
    }
    if (message->message != WM_KEYDOWN) return false;
    switch (key) {
        case VK_ESCAPE:
            if (insertion.isActive()) {
                insertion.cancel();
                return true;
            }
            if (keyboardDragMode) {
                endKeyboardMove();
                return true;
            }
            if (rubberBand.rubberBandStart().present) {
                rubberBand.cancelRubberBand();
                return true;
            }
            return false;
        case VK_TAB:
            if (pelta::isCtrlPressed() || tabOrder.isOn() || items.empty()) return false;
            insertion.endLineTool();
            return tabToAdjacentItem(pelta::isShiftPressed());
        case VK_RETURN:
            if (pelta::isCtrlPressed() || pelta::isShiftPressed() || tabOrder.isOn()) return false;
            insertion.endLineTool();
            if (!documentMode) {
                fireSelectionEvent();
            } else if (IPropertyPalette* palette = getPropertyPalette()) {
                palette->activate(true);
            }
            return true;
        default:
            return false;
    }
}

bool FlowchartControl::tabToAdjacentItem(bool backward) {
    if (tabWrapped && selection.empty()) {
        tabWrapped = false;
        return false;
    }
    tabWrapped = false;
    tavo::InterfacePtr<ISchemaItem> candidate;
    bool wrapped = false;
    selectAdjacentItem(candidate, backward, wrapped);
    // Past the last item a form's control lets go of the selection, so that the next
    // Tab moves on to the form's next element; an edit carried on by Tab, and the
    // schema's own document window, wrap to the first item instead.
    if (wrapped && !editorTabPressed && !documentMode) {
        clearSelection();
        redraw(0);
        ownerPart.onSelectionChanged(false);
        tabWrapped = true;
        return true;
    }
    clearSelection();
    selectItemOrGroup(candidate.get());
    if (editorTabPressed && std::any_of(items.begin(), items.end(), [](const auto& item) { return !isLine(item.get()); })) {
        // An edit carried on by Tab passes over the lines that have no title to edit.
        for (std::size_t tries = 0; isUntitledLine(candidate.get()) && tries <= items.size(); ++tries) {
            bool passedEnd = false;
            candidate = adjacentInTabOrder(candidate.get(), backward, passedEnd);
        }
        if (isUntitledLine(candidate.get())) candidate.reset();
        clearSelection();
        selectItemOrGroup(candidate.get());
        if (!candidate) editorTabPressed = false;
    }
    if (!candidate) return false;
    showPendingItem(candidate.get());
    if (editorTabPressed) {
        editorTabPressed = false;
        beginEdit();
    }
    return true;
}

}  // namespace drafel
