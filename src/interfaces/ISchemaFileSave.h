// Saving the shown schema to its remembered file without asking.
#pragma once

#include "com/unknown.h"
#include "orsa/string.h"

namespace drafel {

struct ISchemaFileSave : IUnknown {
    static constexpr GUID iid = com::guid("65CCEF5A-305A-4710-B190-BDC42E683777");
    // True when saved; `path` is then the file written.
    virtual bool saveToFile(orsa::BasicString& path) = 0;  // 3
};

}  // namespace drafel
