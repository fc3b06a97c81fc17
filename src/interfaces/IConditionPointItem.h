// What a condition point offers beyond the route point: the two values by which its
// outgoing branches leave it, kept in the model as the lines write them (the lines
// write the ports their branch begins use). Operations stand in slot order after
// IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"

namespace drafel {

struct IConditionPointItem : IUnknown {
    static constexpr GUID iid = com::guid("616827DF-BBE7-49E9-A5E0-F650A014FAC4");

    // 0 without the condition model.
    virtual std::int32_t getFirstBranchLineId() = 0;
    virtual std::int32_t getSecondBranchLineId() = 0;
    // Nothing without the condition model.
    virtual void setFirstBranchLineId(std::int32_t id) = 0;
    virtual void setSecondBranchLineId(std::int32_t id) = 0;
};

}  // namespace drafel
