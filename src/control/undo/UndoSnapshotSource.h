// What an undo snapshot takes from the object whose history it belongs to: the
// object's whole stored state and where the user stands in it (the selection, the
// current item and the scroll position). The history knows its owner only through
// this interface and UndoSnapshotTarget, so it lives without the editor that uses it.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

struct IListOutStreamHolder;

namespace drafel {

class UndoSnapshotSource {
  public:
    // Writes the whole stored state, as the object's stored form holds it.
    virtual void saveState(IListOutStreamHolder& out) = 0;
    // The ids of the selected items, in selection order (the vector is emptied first).
    virtual void getSelectedItemIds(std::vector<std::uint32_t>& ids) const = 0;
    // The id of the current item; all bits set when there is none.
    virtual std::uint32_t currentId() const = 0;
    // The scroll position, in model units.
    virtual tavo::Point scrollPosition() const = 0;

  protected:
    ~UndoSnapshotSource() = default;
};

}  // namespace drafel
