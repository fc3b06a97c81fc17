// A class that declares user settings with the settings storage.
#pragma once

#include "com/unknown.h"

class TIKO_Process;

struct ISettingsRegistration : IUnknown {
    static constexpr GUID iid = com::guid("E88F99BE-FAAB-4E8C-A88D-9108EF74DB70");
    virtual void registerSettings(TIKO_Process* process) = 0;
};
