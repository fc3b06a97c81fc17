// A run of per-item calls: a change applied to every selected item calls the control
// once per item, and the control acts once for the run (it records the undo step on
// the first call, refreshes on the last). A run belongs to one selection: calls left
// over from another (nothing selected, or a change of only some items) would put
// every later run out of step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "interfaces/ISchemaItem.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// Starts the run over when the selection is no longer the one it began with, and
// keeps the selection at a run's first call. True when this call is the first.
inline bool enterSelectionRun(std::int32_t& counter, std::vector<ISchemaItem*>& runSelection,
                              const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection) {
    const bool same = std::equal(runSelection.begin(), runSelection.end(), selection.begin(), selection.end(),
                                 [](ISchemaItem* a, const tavo::InterfacePtr<ISchemaItem>& b) { return a == b.get(); });
    if (counter != 0 && !same) counter = 0;
    if (counter != 0) return false;
    runSelection.clear();
    for (const auto& item : selection) runSelection.push_back(item.get());
    return true;
}

}  // namespace drafel
