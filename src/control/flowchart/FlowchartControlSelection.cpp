// The selection and the current item: the list operations, the group rules of a
// click, the two script events a change of the current item raises (held back
// during a mouse press), and the cursor over the control.
#include "control/flowchart/FlowchartControl.h"

#include <algorithm>

#include "foundation/ServiceGetters.h"
#include "services/platform_objects.h"
#include "win/user.h"

namespace drafel {

namespace {

// Script events of the field, by index.
constexpr std::int32_t kSelectionEvent = 0;
constexpr std::int32_t kActivateEvent = 1;

}  // namespace

// --- the selection list ---------------------------------------------------------------------------

bool FlowchartControl::isInSelection(ISchemaItem* item) const {
    return std::any_of(selection.begin(), selection.end(), [item](const auto& held) { return held.get() == item; });
}

std::unordered_set<ISchemaItem*> FlowchartControl::selectedItemSet() const {
    std::unordered_set<ISchemaItem*> held;
    held.reserve(selection.size());
    for (const auto& item : selection) held.insert(item.get());
    return held;
}

void FlowchartControl::clearSelection() {
    selection.clear();
    setCurrentItem(-1);
}

void FlowchartControl::addToSelection(ISchemaItem* item) {
    if (!item) return;
    if (!isInSelection(item)) selection.emplace_back(item);
    if (selection.size() == 1) setCurrentItem(selection.front()->getId());
    enterEditState();
}

void FlowchartControl::removeFromSelection(ISchemaItem* item) {
    auto found = std::find_if(selection.begin(), selection.end(), [item](const auto& held) { return held.get() == item; });
    if (found != selection.end()) selection.erase(found);
}

bool FlowchartControl::isItemSelected(std::uint32_t id) { return selection.holdsId(static_cast<std::int32_t>(id)); }

// --- groups ----------------------------------------------------------------------------------------

bool FlowchartControl::hasSelectedGroupMember(ISchemaItem* item) {
    if (!item) return false;
    const std::int32_t group = item->getGroupId();
    if (group == 0) return false;
    return std::any_of(selection.begin(), selection.end(),
                       [group](const auto& held) { return held->getGroupId() == group; });
}

bool FlowchartControl::isWholeGroupSelected(ISchemaItem* item) {
    if (!item) return false;
    const std::int32_t group = item->getGroupId();
    if (group == 0) return false;
    return std::all_of(items.begin(), items.end(), [this, group](const auto& member) {
        return member->getGroupId() != group || isInSelection(member.get());
    });
}

// Ids are compared as signed numbers: a stored id above the int32 range does not count.
std::int32_t FlowchartControl::nextGroupId() {
    std::int32_t largest = 0;
    for (std::uint32_t used : usedGroupIds) largest = std::max(largest, static_cast<std::int32_t>(used));
    return largest + 1;
}

void FlowchartControl::selectGroup(std::int32_t groupId) {
    // A copy: adding may let the form react, and the item list must not move under us.
    const auto members = items;
    for (const auto& member : members)
        if (member->getGroupId() == groupId) addToSelection(member.get());
}

void FlowchartControl::deselectGroup(std::int32_t groupId) {
    for (const auto& member : items)
        if (member->getGroupId() == groupId) removeFromSelection(member.get());
}

void FlowchartControl::enterEditState() {
    if (getEditState() == 1) return;
    if (auto layout = tavo::queryInterface<IFormItemLayout>(getOwner()))
        layout->setEditing(true);
    else
        setEditState(1);
}

// --- the current item and its events ----------------------------------------------------------

void FlowchartControl::setCurrentItem(std::int32_t id) {
    if (currentItemId != id) {
        currentItemId = id;
        if (suppressEvents) return;
        if (id != -1) {
            if (inMouseGesture)
                pendingActivate = true;
            else
                fireActivateEvent();
        }
    }
    if (suppressEvents || suppressSelectionEvent || id == -1) return;
    tavo::InterfacePtr<ISchemaItem> item = findItemById(id);
    if (!item || !item->getHyperlink() || documentMode) return;
    if (inMouseGesture)
        pendingSelection = true;
    else
        fireSelectionEvent();
}

bool FlowchartControl::firePendingEvents() {
    const bool activate = pendingActivate;
    const bool select = pendingSelection;
    // The deferral ends before anything fires: what a handler changes in turn fires at
    // once instead of being noted for a press that is over.
    pendingActivate = false;
    pendingSelection = false;
    inMouseGesture = false;
    if (activate) fireActivateEvent();
    if (select && currentItemId != -1 && !documentMode) {
        tavo::InterfacePtr<ISchemaItem> item = findItemById(currentItemId);
        if (item && item->getHyperlink()) fireSelectionEvent();
    }
    return activate || select;
}

void FlowchartControl::fireSelectionEvent() { fireEvent(kSelectionEvent, {}); }

void FlowchartControl::fireActivateEvent() { fireEvent(kActivateEvent, {}); }

// --- clicks ---------------------------------------------------------------------------------------------

namespace {

// A click acts on the item alone unless the item belongs to a group of which nothing
// is selected yet; then it acts on the whole group.
bool actsOnItemAlone(FlowchartControl& control, ISchemaItem* item) {
    return item->getGroupId() == 0 || control.hasSelectedGroupMember(item) || control.isWholeGroupSelected(item);
}

}  // namespace

void FlowchartControl::selectOnLeftClick(ISchemaItem* item, bool shift, bool ctrl) {
    if (!item) return;
    // Both are taken before anything changes.
    const bool selected = isInSelection(item);
    const bool alone = actsOnItemAlone(*this, item);
    const std::int32_t id = item->getId();
    tavo::InterfacePtr<ISchemaItem> hold(item);

    if (selected && shift && !ctrl) {
        if (alone)
            removeFromSelection(item);
        else
            deselectGroup(item->getGroupId());
        setCurrentItem(selection.empty() ? -1 : selection.front()->getId());
    } else if (selected) {
        setCurrentItem(id);
    } else {
        if (!shift && !ctrl) clearSelection();
        if (alone)
            addToSelection(item);
        else
            selectGroup(item->getGroupId());
        setCurrentItem(id);
    }
    resetSearch();
}

void FlowchartControl::selectOnRightClick(ISchemaItem* item, bool shift, bool ctrl) {
    if (!item || shift) return;
    const bool selected = isInSelection(item);
    const bool alone = actsOnItemAlone(*this, item);
    const std::int32_t id = item->getId();
    tavo::InterfacePtr<ISchemaItem> hold(item);

    if (!selected) {
        // The final step below fires Selection, once.
        suppressSelectionEvent = true;
        if (!ctrl) clearSelection();
        if (alone)
            addToSelection(item);
        else
            selectGroup(item->getGroupId());
        suppressSelectionEvent = false;
    }
    setCurrentItem(id);
    resetSearch();
    ControlBase::redraw(false);
}

bool FlowchartControl::clearSelectionOnEmptyClick(bool leftButton) {
    if (selection.empty()) return false;
    clearSelection();
    // OnActivate with no current item, held back like the others during a press.
    if (!suppressEvents) {
        if (inMouseGesture)
            pendingActivate = true;
        else
            fireActivateEvent();
    }
    if (leftButton) resetSearch();
    return true;
}

// --- the cursor -------------------------------------------------------------------------------------

bool FlowchartControl::onSetCursor(WPARAM wParam, LPARAM lParam) {
    if (flowchartMode && getMode() == 0 && getEditState() != 1) return false;
    if (panning.isActive()) return false;
    if (titleEditing.isEditing()) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return true;
    }
    if (insertion.isActive()) {
        itemCursorShown = false;
        SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        return true;
    }

    pixan::_VDC device = getReferenceDevice();
    POINT screen{};
    GetCursorPos(&screen);
    ::ScreenToClient(hwnd(), &screen);
    tavo::Point point{screen.x, screen.y};
    clientToModelPoint(point);
    // The selected items first, topmost down; with nothing selected the item under the
    // pointer before the rest, so that it is not shadowed by a larger one beneath.
    std::vector<tavo::InterfacePtr<ISchemaItem>> candidates;
    std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
    collectSelectedItemsInPaintOrder(ordered);
    candidates.insert(candidates.end(), ordered.rbegin(), ordered.rend());
    if (selection.empty())
        if (tavo::InterfacePtr<ISchemaItem> under = findItemAtPoint(device, point)) candidates.push_back(under);
    // The rest: an item that is not selected sets its cursor only where its body
    // touches the pointer (a selected one, asked above, answers the same again).
    collectItemsInPaintOrderMeeting({point.x, point.y, point.x + 1, point.y + 1}, ordered);
    candidates.insert(candidates.end(), ordered.rbegin(), ordered.rend());

    for (const auto& candidate : candidates) {
        if (!candidate->updateCursor(device, wParam, lParam)) continue;
        const bool wasShown = itemCursorShown;
        itemCursorShown = true;
        if (!wasShown)
            if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
        return true;
    }
    itemCursorShown = false;
    return false;
}

}  // namespace drafel
