// Registration of document types and the recent documents.
#pragma once

#include "com/unknown.h"

struct IDocumentManager : IUnknown {
    static constexpr GUID iid = com::guid("EA26B901-A5D1-11D4-942A-008048DA11F9");
};
