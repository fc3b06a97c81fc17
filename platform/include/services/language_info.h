// The stand-in's language classes. A host with one configuration language registers
// one; the standard process registers none, since the module reads a code only when
// exactly one class is registered.
#pragma once

#include <cstdint>

#include "com/guid.h"
#include "orsa/string.h"
#include "process/process.h"
#include "services/platform_objects.h"

namespace platform {

// Registers in `process` the class `clsid`, listed under ILanguageInfo, whose objects
// answer `code`. Returns the cookie that TIKO_Process::revokeClass takes back.
TIKO_API std::uint32_t registerLanguageClass(TIKO_Process& process, const GUID& clsid, const orsa::BasicString& code);

}  // namespace platform
