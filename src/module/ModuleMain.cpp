#include "module/ModuleMain.h"

#include "module/ClassList.h"
#include "module/CommandBands.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "foundation/StyleSettings.h"
#include "gdi/graphics_provider.h"
#include "items/ConnectorLineTypeClass.h"

namespace drafel {

namespace {

// The drawing interface is taken from the current process (not the one the
// platform passes), once for the module's lifetime.
void takeDrawingInterface() {
    if (moduleVirtualGdi) return;
    tavo::InterfacePtr<IGraphicsProvider> graphics;
    createObjectOf(graphics, classes::kGraphicsObject);
    if (graphics) moduleVirtualGdi = graphics->getVirtualGdi();
}

void load(TIKO_Process* process, TIKO_ClassRegistrar* registrar) {
    takeDrawingInterface();
    moduleObject().registerAll(process, registrar);

    ConnectorLineTypeClass* lineClass = com::makeObject<ConnectorLineTypeClass>();
    getLineClassRegistry(process)->registerLineClass(lineClass);

    FlowchartStyleProvider* styles = com::makeObject<FlowchartStyleProvider>();
    styles->registerSettings(process);
    styles->Release();

    lineClass->Release();  // the registry keeps its own reference
    registerBands(process);
    registerFileType(process);
}

}  // namespace

void moduleMain(TIKO_Process* process, TIKO_ClassRegistrar* registrar, int mode) {
    switch (mode) {
        case kLoadModule:
            load(process, registrar);
            break;
        case kUnloadModule:
            // Only the classes are revoked: the drawing interface, the line class, the
            // settings, the bands and the file type stay with the platform.
            moduleObject().revokeAll(process, registrar);
            break;
        default:
            break;
    }
}

void processAttach() {
    TIKO_Module& module = moduleObject();
    module.initialize();
    for (ClassMapEntry* e = module.classList(); e; e = e->next) e->objectMain(true);
    module.setBundle(&moduleBundle());
    attachModuleResources();
}

void processDetach() {
    moduleBundle().cleanup();
    TIKO_Module& module = moduleObject();
    for (ClassMapEntry* e = module.classList(); e; e = e->next) {
        if (e->classFactory) {
            e->classFactory->Release();
            e->classFactory = nullptr;
        }
        e->objectMain(false);
    }
    module.cleanup();
}

}  // namespace drafel
