// The module's load and unload steps and its library notifications.
#pragma once

#include "process/module.h"

namespace drafel {

enum ModuleMode : int { kLoadModule = 0, kUnloadModule = 1 };

// What TIKO_Main does: mode 0 loads, mode 1 unloads, any other mode does nothing.
void moduleMain(TIKO_Process* process, TIKO_ClassRegistrar* registrar, int mode);

// The library's load and unload notifications.
void processAttach();
void processDetach();

}  // namespace drafel
