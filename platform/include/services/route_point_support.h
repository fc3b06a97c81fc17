// The stand-in's support classes of the action and sub-process points. The standard
// process registers neither; a test or a host that shows route points registers
// them. Each records the calls it answers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "com/guid.h"
#include "process/process.h"
#include "services/platform_objects.h"

namespace platform {

inline constexpr GUID kActionPointSupportClass = com::guid("34E531F2-AD98-4496-AD0C-CA5F0D211741");
inline constexpr GUID kSubprocessSupportClass = com::guid("AF20F51A-55E8-4660-B11C-79F4AB1AC225");

// What the sub-process support was asked: every reference handed to
// getObjectForReference, in order.
struct SubprocessSupportCalls {
    std::vector<GUID> references;
};

// Registers the action point's support class; its objects answer IActionPointSupport.
TIKO_API std::uint32_t registerActionPointSupport(TIKO_Process& process);

// Registers the sub-process support class; its objects record into `calls` and hand
// out reference objects (makeObjectReference).
TIKO_API std::uint32_t registerSubprocessSupport(TIKO_Process& process,
                                                 std::shared_ptr<SubprocessSupportCalls> calls);

// An object answering IObjectReference with `reference` (counted).
TIKO_API IUnknown* makeObjectReference(const GUID& reference);

}  // namespace platform
