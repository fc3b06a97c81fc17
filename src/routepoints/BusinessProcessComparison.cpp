#include "routepoints/BusinessProcessComparison.h"

namespace drafel {

bool businessProcessesEqual(IUnknown*, IUnknown*, IUnknown*) { return true; }

void listBusinessProcessDifferences(IUnknown*, IUnknown*, IUnknown*, IUnknown*, std::vector<DifferenceLine>&) {}

}  // namespace drafel
