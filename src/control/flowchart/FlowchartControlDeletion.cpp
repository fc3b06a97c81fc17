// Items leave the item list by the user's Delete or by id, and enter it at their
// z-index. Every item also lives in the schema model, so a removal takes its
// element out of the current schema as well.
#include <algorithm>

#include "control/flowchart/FlowchartControl.h"

#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

namespace {

using ItemList = std::vector<tavo::InterfacePtr<ISchemaItem>>;

ItemList::iterator findEntry(ItemList& list, ISchemaItem* item) {
    return std::find_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
}

// Takes the element with that id out of the schema; an id the schema does not
// know leaves it as it is.
void removeElementById(IGraphicalSchema& schema, std::int32_t id) {
    const std::int32_t index = schema.findElementIndex(id);
    if (index >= 0) schema.removeElement(index);
}

}  // namespace

void FlowchartControl::deleteSelection() {
    IGraphicalSchema* current = getCurrentSchema();
    if (!current) return;
    // The step is recorded first, so that it holds the state before the deletion,
    // even when nothing turns out to be deletable.
    ownerPart.pushUndoSnapshot(loadModuleText("IDS_UNDO_REMOVE_ITEMS"));

    std::vector<std::uint32_t> keptIds;
    // Held here: detaching lines may remove other selected items from the list.
    const ItemList doomed = selection;
    for (const auto& item : doomed) {
        if (!item || findEntry(items, item.get()) == items.end()) continue;  // gone along with another
        if (!item->canBeDeleted()) {
            keptIds.push_back(static_cast<std::uint32_t>(item->getId()));
            continue;
        }
        item->detachLines();
        removeElementById(*current, item->getId());
        // Looked up again: detaching may have changed the list.
        auto entry = findEntry(items, item.get());
        if (entry != items.end()) items.erase(entry);
        itemIndex.invalidate();
    }

    selection.clear();
    renumberZOrder();
    selectItemsByIds(keptIds);

    updatePendingLines(static_cast<std::uint32_t>(-1), true);
    updateScrollBars();
    ownerPart.onSelectionChanged(true);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
    updateCommandState();
}

void FlowchartControl::removeItemById(std::int32_t id) {
    IGraphicalSchema* current = getCurrentSchema();
    if (!current) return;
    auto item = findItemById(id);
    if (!item) return;
    auto entry = findEntry(items, item.get());
    if (entry == items.end()) return;
    removeElementById(*current, (*entry)->getId());
    items.erase(entry);
    itemIndex.invalidate();
}

void FlowchartControl::renumberZOrder() {
    std::int32_t z = 0;
    for (const auto& item : items)
        if (item) item->setZOrder(z++);
}

void FlowchartControl::insertItemAtZIndex(ISchemaItem* item, std::int32_t z) {
    if (!item || z < 0) return;  // an item without a z-index stays outside the list
    tavo::InterfacePtr<ISchemaItem> entry(item);
    const auto count = static_cast<std::int32_t>(items.size());
    if (zOrderMode == 0 && z < count) {
        // Positional: the item takes list position z; when the entry there holds the
        // same z-index, it and all after it move up by one.
        itemIndex.invalidate();
        const auto at = items.begin() + z;
        if ((*at)->getZOrder() == z)
            for (auto it = at; it != items.end(); ++it) (*it)->setZOrder((*it)->getZOrder() + 1);
        items.insert(at, std::move(entry));
        return;
    }
    // Ordered: after every entry whose z-index is not greater. The index takes in an
    // item added at the end.
    auto before = std::find_if(items.begin(), items.end(), [z](const auto& other) { return other->getZOrder() > z; });
    if (before != items.end()) itemIndex.invalidate();
    items.insert(before, std::move(entry));
}

std::int32_t FlowchartControl::nextZIndex() {
    if (items.empty()) return 0;
    std::int32_t largest = -1;  // an unset z-index counts as -1
    for (const auto& item : items)
        if (item) largest = std::max(largest, item->getZOrder());
    return largest + 1;
}

}  // namespace drafel
