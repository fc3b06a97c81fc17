// The business process a sub-process point starts, as the comparison of two points
// and the difference report see it. The configuration's support object compares and
// describes the references; it takes part only when the process lists exactly one
// class for IConfigurationSupport, and with none or several the references are
// neither compared nor listed.
#pragma once

#include <vector>

#include "com/unknown.h"

#include "foundation/SharedRecords.h"

namespace drafel {

// True when no support object takes part or when it finds the references of the two
// models (ISubprocessPointModel) equal; a model without the reference has the null one.
bool businessProcessesEqual(IUnknown* comparer, IUnknown* mine, IUnknown* theirs);

// Appends the support object's lines for the two references, when it takes part.
void listBusinessProcessDifferences(IUnknown* comparer, IUnknown* context, IUnknown* mine, IUnknown* theirs,
                                    std::vector<DifferenceLine>& lines);

}  // namespace drafel
