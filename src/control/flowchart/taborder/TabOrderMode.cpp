/*
 * Numbers items by clicking on them. A press finds the item under the point and passes its id on;
 * the counter decides the position it gets, and the move renumbers the whole tab order behind one
 * undo snapshot. The counter and the numbered set restart together on entering and on leaving,
 * while repainting is left to the callers.
 */
#include "control/flowchart/taborder/TabOrderMode.h"

#include <algorithm>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"

namespace drafel {

void TabOrderMode::toggle() {
    if (on_)
        leave();
    else
        enter();
    control_.clearSelection();
    control_.owner().onSelectionChanged(false);
    control_.updateSelectionBounds();
    control_.redraw(0);
}

void TabOrderMode::enter() {
    on_ = true;
    nextIndex_ = 1;
    numbered_.clear();
}

void TabOrderMode::leave() {
    on_ = false;
    nextIndex_ = 1;
    numbered_.clear();
}

void TabOrderMode::press(const tavo::Point& modelPoint) {
    if (tavo::InterfacePtr<ISchemaItem> item = control_.findItemAtPoint(control_.getReferenceDevice(), modelPoint)) {
        assignNextIndex(item->getId());
        return;
    }
    leave();
    control_.redraw(0);
}

void TabOrderMode::assignNextIndex(std::int32_t itemId) {
    if (tavo::InterfacePtr<ISchemaItem> item = control_.findItemById(itemId)) {
        // An item whose index lies below the counter closes up its old place when it moves, so it
        // gets the last index given and the counter stays. With A1 B2 C3 and the counter at 3, a
        // click on A gives B1 A2 C3; a click on C instead takes 3 and moves the counter to 4.
        std::int32_t position = nextIndex_;
        if (item->getTabIndex() < nextIndex_)
            position = nextIndex_ - 1;
        else
            ++nextIndex_;
        numbered_.insert(static_cast<std::uint32_t>(itemId));
        moveInTabOrder(item.get(), position);
    }
    control_.redraw(0);
}

void TabOrderMode::moveInTabOrder(ISchemaItem* item, std::int32_t position) {
    const auto& items = control_.items;
    const std::int32_t k = position - 1;
    if (!item || k < 0 || k >= static_cast<std::int32_t>(items.size())) return;
    std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
    for (const auto& other : items)
        if (other.get() != item) ordered.push_back(other);
    // Stable, so that items sharing a tab index keep their order among the control's items.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->getTabIndex() < b->getTabIndex(); });
    ordered.insert(ordered.begin() + std::min<std::ptrdiff_t>(k, static_cast<std::ptrdiff_t>(ordered.size())),
                   tavo::InterfacePtr<ISchemaItem>(item));
    // Taken before the first setTabIndex, so that the snapshot holds the old numbers.
    control_.owner().pushUndoSnapshot(loadModuleText("IDS_PUSH_UNDO_TAB_ORDER"));
    for (std::size_t u = 0; u < ordered.size(); ++u) {
        const std::int32_t index = static_cast<std::int32_t>(u) + 1;
        if (ordered[u]->getTabIndex() != index) ordered[u]->setTabIndex(index);
    }
    control_.updateCommandState();
}

}  // namespace drafel
