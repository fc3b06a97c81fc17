// The print-job callbacks a printable object gives the platform's print service.
#pragma once

#include "com/unknown.h"

struct IPrintable : IUnknown {
    static constexpr GUID iid = com::guid("2F5ADA44-1104-4074-91B9-CBD57833F98F");
};
