// A list of recently used line or border styles, kept in a setting. Each entry holds a
// style id and an element (an IStyleChoiceList object whose value holds the style).
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/composite_id.h"
#include "tavo/url.h"
#include "tavo/value.h"

namespace tavo {
// One item a list of recent entries takes: the entry's value, its presentation text,
// check state, picture, a number, a flag and a further text.
struct value_list_item {
    Value value;
    orsa::BasicString presentation;
    std::int32_t checkState = 0;
    TqPicture picture;
    std::int32_t number = -1;
    bool flag = false;
    orsa::BasicString text;
};
}  // namespace tavo

struct IRecentStyleList : IUnknown {
    static constexpr GUID iid = com::guid("1A440940-2AAD-4F75-A15B-CAD156CCBC42");
    // Sets the number of entries (new entries are empty ids).
    virtual void resize(std::int32_t count) = 0;
    virtual std::int32_t count() = 0;
    virtual tavo::CompositeID entry(std::int32_t index) = 0;
    virtual void setEntry(std::int32_t index, const tavo::CompositeID& style) = 0;
    // The element at `index` (not counted), null for an empty entry or an index outside
    // the list; setItem keeps a reference and does nothing outside the list.
    virtual IUnknown* getItem(std::int32_t index) = 0;
    virtual void setItem(std::int32_t index, IUnknown* item) = 0;
    // 9: a new entry at `index` (clamped to the list) with an empty id, whose element is
    // the object of the item's value.
    virtual void insertItem(const tavo::value_list_item& item, std::int32_t index) = 0;
};

namespace platform {
// The platform's list of recent files ("App/MRUFileList"), answered by the settings
// storage while nothing is stored under that key. Holds one reference for the caller.
__attribute__((visibility("default"))) IRecentStyleList* makeRecentFileList();
}  // namespace platform
