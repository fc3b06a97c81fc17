/*
 * Implements a resizable list of recent styles, plus a small value-and-text element, both
 * creatable by class id. The list keeps a style id and an object for each position in two parallel
 * vectors, which resize and insertItem change together. Reads and writes outside the list are
 * tolerated: reads give an empty result and writes are ignored.
 */
#include "services/recent_style_list.h"

#include <algorithm>
#include <vector>

#include "com/object.h"
#include "services/platform_objects.h"
#include "tavo/value.h"
#include "tavo/interface_ptr.h"
#include "platform/catalog.h"

namespace platform {
namespace {

class RecentStyleList : public com::ComObjectRoot, public IRecentStyleList {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecentStyleList, IRecentStyleList>(), com::endOfMap()};
        return map;
    }
    void resize(std::int32_t count) override {
        // A negative count is taken as 0, so resize(-3) empties the list. Growing adds default ids
        // and null items.
        entries_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        items_.resize(entries_.size());
    }
    std::int32_t count() override { return static_cast<std::int32_t>(entries_.size()); }
    tavo::CompositeID entry(std::int32_t index) override {
        return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)] : tavo::CompositeID{};
    }
    void setEntry(std::int32_t index, const tavo::CompositeID& style) override {
        if (index >= 0 && index < count()) entries_[static_cast<std::size_t>(index)] = style;
    }

    // Returns the held pointer without adding a reference; null means either a bad index or a
    // position with no object.
    IUnknown* getItem(std::int32_t index) override {
        return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
    }
    void setItem(std::int32_t index, IUnknown* item) override {
        if (index >= 0 && index < count()) items_[static_cast<std::size_t>(index)].assign(item);
    }
    void insertItem(const tavo::value_list_item& item, std::int32_t index) override {
        // An index outside the list is moved to the nearest end: with 3 entries, 10 inserts at 3
        // and -1 inserts at 0.
        const auto at = static_cast<std::size_t>(std::clamp(index, 0, count()));
        // The new position gets a blank style id, because the incoming item supplies only an
        // object. Without this insert, the ids behind it would no longer line up with their
        // objects.
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), tavo::CompositeID{});
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), tavo::InterfacePtr<IUnknown>(item.value.getObject()));
    }

  private:
    // Always as long as items_; count() and the index checks for both vectors rely on this length
    // alone.
    std::vector<tavo::CompositeID> entries_;
    std::vector<tavo::InterfacePtr<IUnknown>> items_;
};

// One element of a recent-style list: a value (a style value object) and a text.
class StyleChoice : public com::ComObjectRoot, public IStyleChoiceList {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<StyleChoice, IStyleChoiceList>(), com::endOfMap()};
        return map;
    }
    void setValue(const tavo::Value& value) override { value_ = value; }
    void getValue(tavo::Value& value) override { value = value_; }
    void setText(const orsa::BasicString& text) override { text_ = text; }
    void getText(orsa::BasicString& text) override { text = text_; }

  private:
    tavo::Value value_;
    orsa::BasicString text_;
};

PlatformClassRegistration choiceRegistration{com::guid("1E512AAB-1B41-4EF6-9375-F0137BE9DD91"),
                                             &com::createInstance<StyleChoice>, {}, "StyleChoice"};

PlatformClassRegistration registration{com::guid("649E95CA-E319-4550-9BEF-EE49B4740822"),
                                       &com::createInstance<RecentStyleList>, {}, "RecentStyleList"};

}  // namespace

// The caller receives the creation reference and must release it.
IRecentStyleList* makeRecentFileList() { return com::makeObject<RecentStyleList>(); }

}  // namespace platform
