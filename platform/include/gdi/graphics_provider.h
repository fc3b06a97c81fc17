// The graphics object: the way a module obtains the process's drawing interface.
#pragma once

#include "com/unknown.h"
#include "gdi/virtual_gdi.h"

struct IGraphicsProvider : IUnknown {
    static constexpr GUID iid = com::guid("6EEFA38B-B3B1-4E4F-AD59-90CF94E468A5");
    // The process's drawing interface, not AddRef'd: it lives as long as the
    // process, whichever graphics object handed it out.
    virtual IVirtualGdi* getVirtualGdi() = 0;
};

namespace platform {
// The platform class of graphics objects (made by class id through the process).
inline constexpr GUID kGraphicsClassId = com::guid("B7C3AF8B-6A1E-47A6-B9B6-E03725E7B3A0");
}  // namespace platform
