// The commands a dispatcher knows come in families: a list of command ids with one
// gate, one operation that carries a command of the family out and one that reports
// its state. A dispatcher tests its families in order and the first that holds a
// command answers it; a family whose gate is shut answers it as an unknown command,
// so that the platform offers the command to the next handler.
#pragma once

#include <algorithm>
#include <vector>

#include "services/command_handler.h"
#include "tavo/composite_id.h"

namespace drafel {

// When a family of commands belongs to the control.
enum class CommandGate {
    always,
    editable,          // the host lets the control edit (mode not 0) or the form edits it
    stateOnly,         // only state queries: the status fields
    documentMetadata,  // document mode with the owner's metadata allowing it
    ownUndoHistory,    // the history is not a child of another manager
};

// One family whose operations run on `Target`. The ids are those of CommandIds.h.
template <class Target>
struct CommandFamily {
    using Execute = void (*)(Target&, const CommandInvocation&);
    using State = void (*)(Target&, ICommandUIState&);

    std::vector<tavo::CompositeID> commands;
    CommandGate gate;
    // Null: the family carries nothing out (state queries only).
    Execute execute;
    // Null: the state is left as the platform made it.
    State state;

    bool holds(const tavo::CompositeID& id) const {
        return std::find(commands.begin(), commands.end(), id) != commands.end();
    }
};

// The first of `families` that holds `id`; null when none does.
template <class Target>
const CommandFamily<Target>* findCommandFamily(const std::vector<CommandFamily<Target>>& families,
                                               const tavo::CompositeID& id) {
    for (const CommandFamily<Target>& family : families)
        if (family.holds(id)) return &family;
    return nullptr;
}

}  // namespace drafel
