// How items reach the control that owns them.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct ISchemaOwner : IUnknown {
    static constexpr GUID iid = com::guid("827A2EDB-8EC1-4BEE-8DBB-936180237380");
};

}  // namespace drafel
