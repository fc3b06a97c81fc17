// The main interface of an item: what the control, the route points, the editing services and the search call on every item.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct ISchemaItem : IUnknown {
    static constexpr GUID iid = com::guid("B86A175B-12B5-4A09-93B4-51EC5F43F21E");
};

}  // namespace drafel
