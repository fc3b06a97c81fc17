// Stored user settings by key and named application properties.
#pragma once

#include "com/unknown.h"

struct ISettingsStorage : IUnknown {
    static constexpr GUID iid = com::guid("57358488-BF08-4C25-AFD4-374051D5FEBD");
};
