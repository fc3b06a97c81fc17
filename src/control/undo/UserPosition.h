// Where the user stands in the editor: the scroll position, the selected items (in
// selection order) and the current item, as an undo record keeps them beside the
// state it restores, and as it stores them in a history.
#pragma once

#include <cstdint>
#include <vector>

#include "control/undo/UndoSnapshotSource.h"
#include "control/undo/UndoSnapshotTarget.h"
#include "tavo/geometry.h"
#include "tavo/list_stream.h"

namespace drafel {

class UserPosition {
  public:
    UserPosition() = default;
    // Where the user stands in `source` now.
    static UserPosition of(const UndoSnapshotSource& source);

    // Selects the kept items, makes the kept current item current and scrolls to the
    // kept position unless `present` is there already.
    void restoreInto(UndoSnapshotTarget& owner, const UserPosition& present) const;

    // Writes the scroll position, the count of selected ids, the ids and the current id.
    void write(tavo::ListOutStream& out) const;
    // Reads what write() writes; damaged input throws tavo::Exception.
    static UserPosition read(tavo::ListInStream& in);

    tavo::Point scroll() const noexcept { return scroll_; }
    const std::vector<std::uint32_t>& selectedIds() const noexcept { return selectedIds_; }
    std::uint32_t currentId() const noexcept { return currentId_; }

  private:
    tavo::Point scroll_;
    std::vector<std::uint32_t> selectedIds_;
    std::uint32_t currentId_ = 0xFFFFFFFFu;
};

}  // namespace drafel
