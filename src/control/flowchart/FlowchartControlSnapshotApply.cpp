// Applying an undo snapshot: the schema is loaded incrementally, so that only the
// elements whose stored form changed are made anew and the items of the others stay
// the live items, and the result is the state a whole reload gives: the same stored
// text, items in the same order with the same state, and no event fired by the load
// (the selection is reported after it, as after a whole reload). Where the
// incremental way cannot be sure of that (no incremental load, items ordered by
// position, equal z-indexes, an item waiting for its tab index), the whole reload runs.
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "control/base/StateBlocks.h"
#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/StoredControlState.h"
#include "schemamodel/item_interfaces.h"
#include "tavo/list_stream.h"

namespace drafel {

void FlowchartControl::restoreState(IListInStreamHolder& in, IMemoryBlock& present) {
    const auto incremental = tavo::queryInterface<ISchemaIncrementalLoad>(getCurrentSchema());
    if (!snapshotsIncremental || !incremental) {
        loadControlState(&in, true, &present);
        return;
    }
    stateblocks::readFrom(present, [&](IListInStreamHolder* presentState) {
        if (!enterStoredSchema(presentState->getStream())) {
            loadControlState(&in, true, &present);
            return;
        }
        schemamodel::SchemaLoadChanges changes;
        loadControlStateWith(
            &in, true, &present,
            [&](IListInStreamHolder* reader) { incremental->loadIncrementally(reader, presentState, changes); },
            [&] { bindReloadedItems(changes); });
    });
}

void FlowchartControl::bindReloadedItems(const schemamodel::SchemaLoadChanges& changes) {
    IGraphicalSchema* current = getCurrentSchema();
    tavo::InterfacePtr<IUnknown> viewSource;
    if (current) current->getViewProperties(viewSource.put());
    const auto view = tavo::queryInterface<IViewProperties>(viewSource.get());
    // Items placed by position are placed by the whole binding.
    const auto wholeBinding = [this, current] { ownerPart.setSchema(current); };
    if (!view || view->getZOrderMode() == 0) return wholeBinding();

    const std::unordered_set<std::int32_t> dropped(changes.droppedIds.begin(), changes.droppedIds.end());
    // The listed items with their z-indexes, kept ones first in their order.
    std::vector<std::pair<std::int32_t, tavo::InterfacePtr<ISchemaItem>>> listed;
    listed.reserve(items.size() + changes.madeIndices.size());
    for (const auto& item : items) {
        if (!item || dropped.count(item->getId())) continue;
        // The whole binding would number it by its place in the schema.
        if (item->getTabIndex() == -1) return wholeBinding();
        listed.emplace_back(0, item);
    }

    const std::lock_guard<DrawingLockPart> held(drawingLock);
    setCurrentSchema(current);
    if (schemaValue) schemaValue->setSchema(current);
    for (const auto& item : items)
        if (item && dropped.count(item->getId())) item->setOwner(nullptr);
    items.clear();
    itemIndex.invalidate();
    selection.clear();
    currentItemId = -1;
    snapshotCounter = 0;
    adoptViewProperties(*current);

    const tavo::InterfacePtr<IUnknown> provider = itemStyleProvider();
    for (auto& [z, item] : listed) z = bindSchemaItem(*item, 0, provider.get());
    for (std::int32_t index : changes.madeIndices) {
        tavo::InterfacePtr<IItemModel> element;
        if (!current->getElement(element.put(), index) || !element) continue;
        tavo::InterfacePtr<IUnknown> itemView;
        element->getView(itemView.put());
        const auto item = tavo::queryInterface<ISchemaItem>(itemView.get());
        if (!item) continue;
        const std::int32_t z = bindSchemaItem(*item, index, provider.get());
        if (z >= 0) listed.emplace_back(z, item);
    }
    // The whole binding orders by z-index and keeps the schema's order among equal
    // ones, which the kept items do not know.
    const auto byZIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(listed.begin(), listed.end(), byZIndex);
    const auto tie = std::adjacent_find(listed.begin(), listed.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; });
    if (tie != listed.end()) return wholeBinding();
    items.reserve(listed.size());
    bool numbered = true;
    for (auto& [z, item] : listed) {
        numbered = numbered && z == static_cast<std::int32_t>(items.size());
        items.push_back(std::move(item));
    }
    // Numbered from 0 in list order already, as renumbering would leave them.
    if (!numbered) renumberZOrder();
    updateScrollBars();
}

}  // namespace drafel
