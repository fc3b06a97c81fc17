// Names of the classes the host expects modules to register, for its listings (the
// registry itself knows classes only by id).
#pragma once

#include "com/guid.h"

namespace host {
const char* knownClassName(const GUID& clsid);
}
