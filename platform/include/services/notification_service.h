// Posting of and subscription to notification ids.
#pragma once

#include "com/unknown.h"

struct INotificationService : IUnknown {
    static constexpr GUID iid = com::guid("EBF766AA-F32C-11D3-9851-008048DA1252");
};
