// What every route point offers beyond the common item: the operations that the
// control, the lines, the search and the kinds call. Operations stand in slot order
// after IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/base_values.h"

namespace drafel {

struct IRoutePointItem : IUnknown {
    static constexpr GUID iid = com::guid("B180AD8C-2F03-4B65-9C03-DAC55B72F09E");

    // 3, 4: the point kind is the element kind of its model (0 without a model).
    virtual void setPointKind(std::int32_t kind) = 0;
    virtual std::int32_t getPointKind() = 0;
    // 5, 6: the border line; the getter leaves `border` as it was without a model.
    virtual void getBorder(tavo::TqLine& border) = 0;
    virtual void setBorder(const tavo::TqLine& border) = 0;
    // 7: brings the point's derived state up to date after the schema changed.
    virtual void refresh() = 0;
    // 8, 9: the addressing of the point's performers.
    virtual bool getGroupAddressing() = 0;
    virtual void setGroupAddressing(bool on) = 0;
    // 10, 11: the task text; the same operations as the item's own, so that one
    // body serves both.
    virtual void getTaskDescription(orsa::BasicString& text) = 0;
    virtual void setTaskDescription(const orsa::BasicString& text) = 0;
};

}  // namespace drafel
