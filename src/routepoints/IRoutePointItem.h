// What every route point offers beyond the common item.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct IRoutePointItem : IUnknown {
    static constexpr GUID iid = com::guid("B180AD8C-2F03-4B65-9C03-DAC55B72F09E");
};

}  // namespace drafel
