// The module's command table: the commands it describes to the band manager.
#pragma once

#include "services/band_manager.h"

namespace drafel {

// Number of commands in the table.
inline constexpr int kCommandTableSize = 21;

// Describes the module's commands to `manager` in one call, in table order.
void buildCommandTable(IBandManager* manager);

}  // namespace drafel
