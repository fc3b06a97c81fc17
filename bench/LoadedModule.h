// One process with the module loaded, shared by every benchmark of a program: the
// module keeps process-wide state and is loaded once, as the platform does.
#pragma once

#include <memory>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "module/ModuleMain.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "process/module.h"
#include "process/process.h"

namespace drafel::bench {

struct LoadedModule {
    LoadedModule() {
        pelta::setContextDPI(96);
        drafel::moduleVirtualGdi = &platform::processGdi();
        process = platform::createStandardProcess();
        drafel::processAttach();
        drafel::moduleMain(process.get(), &registrar, drafel::kLoadModule);
    }
    TIKO_ClassRegistrar registrar;
    std::unique_ptr<TIKO_Process> process;
};

// The loaded process, made current for the calling thread.
inline TIKO_Process& loadedProcess() {
    static LoadedModule module;
    tavo::set_current_process(module.process.get());
    return *module.process;
}

}  // namespace drafel::bench
