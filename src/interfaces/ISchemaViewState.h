// What the schema's model objects ask of the control that shows them.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct ISchemaViewState : IUnknown {
    static constexpr GUID iid = com::guid("AAF21EFC-25F1-4C90-A28B-F7EC19C4ECC5");
    virtual bool isReadOnly() = 0;                          // 3
    virtual IUnknown** getModelContext(IUnknown** out) = 0;  // 4: counted, or null
    virtual bool isDocumentMode() = 0;                      // 5
};

}  // namespace drafel
