// Applying an undo snapshot: the schema is loaded incrementally, so that only the
// elements whose stored form changed are made anew and the items of the others stay
// the live items, and the result is the state a whole reload gives: the same stored
// text, items in the same order with the same state, and no event fired by the load
// (the selection is reported after it, as after a whole reload). Where the
// incremental way cannot be sure of that (no incremental load, items ordered by
// position, equal z-indexes, an item waiting for its tab index), the whole reload runs.
#include <algorithm>
#include <optional>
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
    // The schema compares each stored element with the stored form its own element
    // keeps, so the present state need not be read.
    schemamodel::SchemaLoadChanges changes;
    loadControlStateWith(
        &in, true, &present,
        [&](IListInStreamHolder* reader) { incremental->loadIncrementally(reader, nullptr, changes); },
        [&] { bindReloadedItems(changes); });
}

void FlowchartControl::bindReloadedItems(const schemamodel::SchemaLoadChanges& changes) {
    IGraphicalSchema* current = getCurrentSchema();
    tavo::InterfacePtr<IUnknown> viewSource;
    if (current) current->getViewProperties(viewSource.put());
    const auto view = tavo::queryInterface<IViewProperties>(viewSource.get());
    // Items placed by position are placed by the whole binding.
    const auto wholeBinding = [this, current] { ownerPart.setSchema(current); };
    if (!view || view->getZOrderMode() == 0) return wholeBinding();

    const std::lock_guard<DrawingLockPart> held(drawingLock);
    // The item index stays when every item keeps its place: then only the replaced
    // items are read again. Meanwhile it tells where the items that leave stand.
    std::optional<ItemIndex> index = itemIndex.take();
    if (index && !index->describes(items)) index.reset();
    const std::vector<bool> leaving = itemsLeaving(changes.droppedIds, index ? &*index : nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The whole binding would number it by its place in the schema.
        if (items[i] && !leaving[i] && items[i]->getTabIndex() == -1) return wholeBinding();
    }

    setCurrentSchema(current);
    if (schemaValue) schemaValue->setSchema(current);
    // The staying items with their z-indexes, in their order, then the new ones.
    std::vector<std::pair<std::int32_t, tavo::InterfacePtr<ISchemaItem>>> listed;
    listed.reserve(items.size() + changes.madeIndices.size());
    std::vector<ISchemaItem*> before(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        before[i] = items[i].get();
        if (!items[i]) continue;
        if (leaving[i]) items[i]->setOwner(nullptr);
        else listed.emplace_back(0, std::move(items[i]));
    }
    items.clear();
    selection.clear();
    currentItemId = -1;
    snapshotCounter = 0;
    adoptViewProperties(*current);

    const tavo::InterfacePtr<IUnknown> provider = itemStyleProvider();
    for (auto& [z, item] : listed) z = bindSchemaItem(*item, 0, provider.get());
    const auto staying = static_cast<std::ptrdiff_t>(listed.size());
    for (std::int32_t made : changes.madeIndices) {
        tavo::InterfacePtr<IItemModel> element;
        if (!current->getElement(element.put(), made) || !element) continue;
        tavo::InterfacePtr<IUnknown> itemView;
        element->getView(itemView.put());
        const auto item = tavo::queryInterface<ISchemaItem>(itemView.get());
        if (!item) continue;
        const std::int32_t z = bindSchemaItem(*item, made, provider.get());
        if (z >= 0) listed.emplace_back(z, item);
    }
    // The whole binding orders by z-index and keeps the schema's order among equal
    // ones, which the kept items do not know. The staying items are in z-index order
    // already unless a step left them otherwise.
    const auto byZIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
    const auto middle = listed.begin() + staying;
    std::sort(middle, listed.end(), byZIndex);
    if (std::is_sorted(listed.begin(), middle, byZIndex))
        std::inplace_merge(listed.begin(), middle, listed.end(), byZIndex);
    else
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
    if (index && before.size() == items.size()) {
        bool fits = true;
        for (std::size_t i = 0; fits && i < items.size(); ++i)
            if (items[i].get() != before[i]) fits = index->replaceAt(i, items[i].get());
        if (fits) itemIndex.giveBack(std::move(index));
    }
    updateScrollBars();
}

std::vector<bool> FlowchartControl::itemsLeaving(const std::vector<std::int32_t>& droppedIds, const ItemIndex* index) {
    std::vector<bool> leaving(items.size(), false);
    if (droppedIds.empty()) return leaving;
    if (index) {
        // Where the index places each id, as long as the item there still has it.
        bool known = true;
        for (std::int32_t id : droppedIds) {
            const std::int64_t at = index->positionOf(id);
            if (at < 0) continue;
            const auto position = static_cast<std::size_t>(at);
            if (!items[position] || items[position]->getId() != id) {
                known = false;
                break;
            }
            leaving[position] = true;
        }
        if (known) return leaving;
        leaving.assign(items.size(), false);
    }
    const std::unordered_set<std::int32_t> dropped(droppedIds.begin(), droppedIds.end());
    for (std::size_t i = 0; i < items.size(); ++i) leaving[i] = items[i] && dropped.count(items[i]->getId()) != 0;
    return leaving;
}

}  // namespace drafel
