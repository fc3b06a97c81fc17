// The control's selected items in selection order, read like the list they are, with
// a count per item id kept beside them, so that asking whether an item id is selected
// costs no walk over the selection. An item's id is read as it comes in; an item
// whose id changes while it is selected says so (noteIdChanged).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interfaces/ISchemaItem.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class ItemSelection {
  public:
    using Item = tavo::InterfacePtr<ISchemaItem>;
    using List = std::vector<Item>;
    using const_iterator = List::const_iterator;

    const List& items() const { return items_; }
    operator const List&() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Item& front() const { return items_.front(); }
    const Item& back() const { return items_.back(); }
    const Item& operator[](std::size_t at) const { return items_[at]; }

    void clear() {
        items_.clear();
        byItem_.clear();
        countById_.clear();
    }
    void push_back(Item item) {
        enter(item.get());
        items_.push_back(std::move(item));
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(Item(std::forward<Args>(args)...));
    }
    const_iterator erase(const_iterator at) {
        leave(at->get());
        return items_.erase(at);
    }
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    ItemSelection& operator=(std::initializer_list<Item> chosen) {
        assign(chosen.begin(), chosen.end());
        return *this;
    }
    ItemSelection& operator=(const List& chosen) {
        assign(chosen.begin(), chosen.end());
        return *this;
    }
    void assign(std::size_t count, const Item& item) {
        clear();
        for (std::size_t n = 0; n < count; ++n) push_back(item);
    }

    // Whether a selected item has this id (as each last said).
    bool holdsId(std::int32_t id) const {
        const auto found = countById_.find(id);
        return found != countById_.end() && found->second > 0;
    }
    // The item's id is read again when the item is selected.
    void noteIdChanged(ISchemaItem* item) {
        const auto found = byItem_.find(item);
        if (found == byItem_.end()) return;
        const std::int32_t id = item->getId();
        Entry& entry = found->second;
        if (id == entry.id) return;
        countDown(entry.id, entry.count);
        countById_[id] += entry.count;
        entry.id = id;
    }

  private:
    struct Entry {
        std::int32_t id = -1;
        std::size_t count = 0;
    };
    void enter(ISchemaItem* item) {
        if (!item) return;
        Entry& entry = byItem_[item];
        if (entry.count == 0) entry.id = item->getId();
        ++entry.count;
        ++countById_[entry.id];
    }
    void leave(ISchemaItem* item) {
        const auto found = byItem_.find(item);
        if (found == byItem_.end()) return;
        countDown(found->second.id, 1);
        if (--found->second.count == 0) byItem_.erase(found);
    }
    void countDown(std::int32_t id, std::size_t by) {
        const auto found = countById_.find(id);
        if (found == countById_.end()) return;
        found->second -= by;
        if (found->second == 0) countById_.erase(found);
    }

    List items_;
    // Per selected item, the id it was counted under and how often it is held.
    std::unordered_map<ISchemaItem*, Entry> byItem_;
    std::unordered_map<std::int32_t, std::size_t> countById_;
};

}  // namespace drafel
