/*
 * Lists IUndoParentLink, which UndoManager::parentManager queries for to reach the parent's
 * manager.
 */
#include "control/undo/UndoParentLink.h"

namespace drafel {

const com::InterfaceEntry* UndoParentLink::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<UndoParentLink, IUndoParentLink>(), com::endOfMap()};
    return map;
}

}  // namespace drafel
