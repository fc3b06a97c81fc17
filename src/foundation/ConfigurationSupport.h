// The platform's configuration support object: the platform's own class, and where
// only one is meant, the one class the process lists for IConfigurationSupport.
#pragma once

#include "com/guid.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// The class of the platform's own configuration support.
inline constexpr GUID kConfigurationSupportClass = com::guid("827DF2C9-7F11-4F6B-A0E1-BCA8D82A379D");

// The platform's own support object; empty when it cannot be made.
tavo::InterfacePtr<IConfigurationSupport> platformConfigurationSupport();

// The support object of the one class the process lists for the interface; empty
// when it lists none or several, or when the object cannot be made.
tavo::InterfacePtr<IConfigurationSupport> soleConfigurationSupport();

}  // namespace drafel
