// A list of recently used line or border styles, kept in a setting. Each entry holds a
// style id and an element (an IStyleChoiceList object whose value holds the style).
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "tavo/composite_id.h"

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
};
