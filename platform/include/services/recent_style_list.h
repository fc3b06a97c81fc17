// A list of recently used line or border styles, kept in a setting.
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
};
