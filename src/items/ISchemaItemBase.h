// Answers with the item object itself, for code that needs the item behind an interface.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct ISchemaItemBase : IUnknown {
    static constexpr GUID iid = com::guid("056D76F8-748D-417D-A9F1-B59F513B9044");
};

}  // namespace drafel
