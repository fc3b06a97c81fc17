// The user-interface service: message boxes, dialogs, drag loop, exception reports.
#pragma once

#include "com/unknown.h"

struct IUIService : IUnknown {
    static constexpr GUID iid = com::guid("614E1F45-71A9-11D4-B997-008048DA0334");
};
