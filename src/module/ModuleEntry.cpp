// The library's only export and its load and unload notifications.
#include "module/ModuleMain.h"

extern "C" __attribute__((visibility("default"))) void TIKO_Main(TIKO_Process* process, TIKO_ClassRegistrar* registrar,
                                                                int mode) {
    drafel::moduleMain(process, registrar, mode);
}

namespace {
__attribute__((constructor)) void onLibraryLoad() { drafel::processAttach(); }
__attribute__((destructor)) void onLibraryUnload() { drafel::processDetach(); }
}  // namespace
