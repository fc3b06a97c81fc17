// The control's item index, kept between edits: built at the first query over the
// item list, an item read again whenever it says that its frame, points, ends or
// title changed (refresh), and dropped when the list is replaced, reordered or
// shortened, or when a writer cannot say which item it changed (invalidate), to be
// built again at the next query. Items added at the end of the list are taken in at
// the next query; an index that no longer matches the list's length and ends
// otherwise is built anew.
#pragma once

#include <optional>

#include "control/flowchart/itemindex/ItemIndex.h"

namespace drafel {

class ItemIndexHolder {
  public:
    // The index over `items`, built when missing or out of date. An item asked while
    // the index is being built gets none: its caller scans.
    ItemIndex* current(const ItemIndex::ItemList& items) {
        if (building_ || !used_) return nullptr;
        if (index_ && index_->isPrefixOf(items)) {
            building_ = true;
            index_->appendFrom(items);
            building_ = false;
        }
        if (!index_ || !index_->describes(items)) {
            building_ = true;
            index_.reset();
            index_.emplace(items);
            building_ = false;
        }
        return &*index_;
    }
    // Reads the item again; an item the index does not hold as it stands (a new one,
    // or one whose id changed) drops the index.
    void refresh(ISchemaItem* item) {
        if (!index_ || building_ || !item) return;
        if (!index_->refresh(item)) index_.reset();
    }
    // The items were replaced, reordered or changed by a writer that does not say
    // which: the index is dropped and built again at the next query.
    void invalidate() { index_.reset(); }
    // Takes the index out while a writer replaces items, so that nothing reads or
    // drops it meanwhile; the writer gives back what describes the items then.
    std::optional<ItemIndex> take() {
        std::optional<ItemIndex> taken = std::move(index_);
        index_.reset();
        return taken;
    }
    void giveBack(std::optional<ItemIndex>&& index) {
        if (used_ && !building_) index_ = std::move(index);
    }
    // Whether queries go through the index; without it every caller scans the list
    // (a test compares both ways).
    void setUsed(bool used) {
        used_ = used;
        if (!used_) index_.reset();
    }

  private:
    bool building_ = false;
    bool used_ = true;
    std::optional<ItemIndex> index_;
};

}  // namespace drafel
