// The module object, its resource bundle and its drawing interface.
#pragma once

#include "orsa/string.h"
#include "process/module.h"
#include "win/window_types.h"

struct IVirtualGdi;

namespace drafel {

inline constexpr const char* kModuleName = "drafel";

// The module object: name, version, class list and bundle.
TIKO_Module& moduleObject();
// The module's resource bundle "drafel".
TIKO_ResourceBundle& moduleBundle();
// The text of a key from the module's bundle.
orsa::BasicString loadModuleText(const char* key);

// Hands the module's resources (its cursors) to the platform and keeps the instance
// that names them; the library's load notification does it.
void attachModuleResources();
// The instance through which the module's own cursors load; null before the resources
// are attached.
HINSTANCE moduleInstance();

// The platform's drawing interface: written once by the first load, never released
// and never cleared.
extern IVirtualGdi* moduleVirtualGdi;

}  // namespace drafel
