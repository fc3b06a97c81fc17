// The bands the module registers at load: the descriptors of its bands and commands,
// its shortcuts, and the layouts of its three design bands.
#pragma once

#include "interfaces/CommandIds.h"
#include "process/process.h"

namespace drafel {

// Registers with the band manager of `process` everything the module shows in bands.
// Does nothing when the process has no band manager.
void registerBands(TIKO_Process* process);

}  // namespace drafel
