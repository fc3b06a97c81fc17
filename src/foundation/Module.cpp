#include "foundation/Module.h"

#include "cursors/ModuleCursors.h"
#include "pelta/module_resources.h"
#include "tavo/resource_bundle.h"

namespace drafel {

IVirtualGdi* moduleVirtualGdi = nullptr;

namespace {
// The release of the platform the module was built for.
constexpr const char* kModuleVersion = "8.3.1";

HINSTANCE resourceInstance;
}  // namespace

TIKO_ResourceBundle& moduleBundle() {
    // Constructed on first use, so that it exists before any class's static
    // initialiser runs.
    static TIKO_ResourceBundle bundle(kModuleName);
    return bundle;
}

TIKO_Module& moduleObject() {
    static TIKO_Module module(kModuleName, kModuleVersion);
    return module;
}

orsa::BasicString loadModuleText(const char* key) { return tavo::load_wstring(moduleBundle(), key, false); }

void attachModuleResources() { resourceInstance = pelta::attachModuleResources(kModuleName, kModuleCursors); }

HINSTANCE moduleInstance() { return resourceInstance; }

}  // namespace drafel
