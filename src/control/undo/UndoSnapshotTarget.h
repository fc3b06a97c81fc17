// What applying an undo snapshot gives back to the object whose history it belongs
// to. Applying swaps the snapshot with the present state, so a target is also the
// source of the present state it gives up. The history applies and discards its
// records with this object, the owner of the history.
#pragma once

#include <cstdint>
#include <vector>

#include "control/undo/UndoSnapshotSource.h"
#include "tavo/geometry.h"

struct IListInStreamHolder;
struct IMemoryBlock;

namespace drafel {

class UndoSnapshotTarget : public UndoSnapshotSource {
  public:
    // Loads a state written by saveState. `present` holds the present state, saved
    // already: a load that fails goes back to it, throws tavo::Exception and leaves
    // the object as it was.
    virtual void restoreState(IListInStreamHolder& in, IMemoryBlock& present) = 0;
    // Reads a state written by saveState as restoreState does and keeps none of it:
    // throws tavo::Exception where restoreState would fail.
    virtual void checkState(IListInStreamHolder& in) = 0;
    // Selects the items of these ids in this order; ids without an item are skipped.
    // The current item is none afterwards unless the selection makes one.
    virtual void selectItemsByIds(const std::vector<std::uint32_t>& ids) = 0;
    // Makes the item of this id current; all bits set for none.
    virtual void restoreCurrentId(std::uint32_t id) = 0;
    // Moves to this scroll position and brings the scroll bars along.
    virtual void restoreScroll(tavo::Point scroll) = 0;
    // After a restore: shows the restored state, reports the selection and refreshes
    // the command state.
    virtual void showRestoredState() = 0;

  protected:
    ~UndoSnapshotTarget() = default;
};

}  // namespace drafel
