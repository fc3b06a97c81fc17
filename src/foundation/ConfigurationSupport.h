// The platform's configuration support object, where only one is meant: the support
// takes part only when the process lists exactly one class for IConfigurationSupport.
#pragma once

#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// The support object of the one class the process lists for the interface; empty
// when it lists none or several, or when the object cannot be made.
tavo::InterfacePtr<IConfigurationSupport> soleConfigurationSupport();

}  // namespace drafel
