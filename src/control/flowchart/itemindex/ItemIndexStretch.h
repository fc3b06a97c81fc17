// The item index kept over one stretch of an edit: from the first query after the
// stretch opens to its close. Outside a stretch there is none, and callers scan the
// item list, which anyone may change. Inside one, the control reads again every item
// it changes (refresh) and drops the index when the list itself changes; an index
// that no longer matches the list's length and ends is built anew.
#pragma once

#include <optional>

#include "control/flowchart/itemindex/ItemIndex.h"

namespace drafel {

class ItemIndexHolder {
  public:
    // The index of the open stretch over `items`, built when missing; null outside one.
    // An item asked while the index is being built gets none: its caller scans.
    ItemIndex* current(const ItemIndex::ItemList& items) {
        if (depth_ == 0 || building_) return nullptr;
        if (!index_ || !index_->describes(items)) {
            building_ = true;
            index_.reset();
            index_.emplace(items);
            building_ = false;
        }
        return &*index_;
    }
    void refresh(ISchemaItem* item) {
        if (index_) index_->refresh(item);
    }
    void drop() { index_.reset(); }

    // Stretches nest; the outermost close drops the index.
    void open() { ++depth_; }
    void close() {
        if (depth_ > 0 && --depth_ == 0) index_.reset();
    }

  private:
    int depth_ = 0;
    bool building_ = false;
    std::optional<ItemIndex> index_;
};

// Keeps the index for the life of the object.
class ItemIndexStretch {
  public:
    explicit ItemIndexStretch(ItemIndexHolder& holder) : holder_(holder) { holder_.open(); }
    ~ItemIndexStretch() { holder_.close(); }
    ItemIndexStretch(const ItemIndexStretch&) = delete;
    ItemIndexStretch& operator=(const ItemIndexStretch&) = delete;

  private:
    ItemIndexHolder& holder_;
};

}  // namespace drafel
