// The module object, its resource bundle and its drawing interface.
#pragma once

#include "orsa/string.h"
#include "process/module.h"

struct IVirtualGdi;

namespace drafel {

inline constexpr const char* kModuleName = "drafel";

// The module object: name, version, class list and bundle.
TIKO_Module& moduleObject();
// The module's resource bundle "drafel".
TIKO_ResourceBundle& moduleBundle();
// The text of a key from the module's bundle.
orsa::BasicString loadModuleText(const char* key);

// The platform's drawing interface: written once by the first load, never released
// and never cleared.
extern IVirtualGdi* moduleVirtualGdi;

}  // namespace drafel
