// The bands the module registers at load: the descriptors of its bands and commands,
// its shortcuts, and the layouts of its three design bands.
#pragma once

#include "process/process.h"

namespace drafel {

// Band layouts the module registers.
inline constexpr GUID kRouteMapDesignLayout = com::guid("C46485FA-DC1C-400E-875E-C2B48EDCB5C0");
inline constexpr GUID kGraphicalSchemeDesignLayout = com::guid("3019719F-7B9C-46FA-8F5C-D44F85839BD8");
inline constexpr GUID kFlowchartLayout = com::guid("2C74D409-547F-4C2E-912A-7A9F39BFE7D8");  // the reduced one

// Platform layouts the design layouts include.
inline constexpr GUID kPlatformLeadingLayout = com::guid("98D87A84-F80B-4C5D-939C-BB3C4690B7B2");
inline constexpr GUID kPlatformMiddleLayout = com::guid("CEADF7BC-97FD-4958-98D2-C1F4A9634118");

// Registers with the band manager of `process` everything the module shows in bands.
// Does nothing when the process has no band manager.
void registerBands(TIKO_Process* process);

}  // namespace drafel
