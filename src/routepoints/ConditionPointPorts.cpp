/*
 * Looks up the two exits open to a branch begin: from the left exit it offers right, then bottom.
 */
#include "routepoints/ConditionPointPorts.h"

#include "interfaces/ItemRecords.h"

namespace drafel {

std::array<std::int32_t, 2> conditionBranchMoves(std::int32_t currentPort) {
    switch (currentPort) {
        case kRightPort: return {kLeftPort, kBottomPort};
        case kLeftPort: return {kRightPort, kBottomPort};
        case kBottomPort: return {kLeftPort, kRightPort};
        default: return {0, 0};
    }
}

}  // namespace drafel
