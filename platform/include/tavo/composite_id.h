// tavo::CompositeID: a command or style id, a group GUID and a number.
#pragma once

#include <cstdint>

#include "com/guid.h"

namespace tavo {

inline constexpr GUID kUUIDNull{};

struct CompositeID {
    GUID group{};
    std::int32_t number = 0;

    constexpr CompositeID() = default;
    constexpr CompositeID(const GUID& g, std::int32_t n) : group(g), number(n) {}

    // Ids are compared for equality only: the numbers first, then the groups.
    friend constexpr bool operator==(const CompositeID& a, const CompositeID& b) {
        return a.number == b.number && a.group == b.group;
    }
};

static_assert(sizeof(CompositeID) == 20, "a composite id is 20 bytes");

}  // namespace tavo
