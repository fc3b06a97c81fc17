// The window service: message filters, form dialogs, notification broadcast.
#pragma once

#include "com/unknown.h"

struct IWindowService : IUnknown {
    static constexpr GUID iid = com::guid("6B1FFDD4-36BE-11D4-9859-008048DA1252");
};
