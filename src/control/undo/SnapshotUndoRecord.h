// The editor's own undo record: a copy of its whole stored state with the scroll
// position, the selection and the current item. Applying it swaps that copy with
// the owner's present state, so the same record serves undo and redo by turns.
#pragma once

#include <cstdint>
#include <vector>

#include "control/undo/UndoRecord.h"
#include "control/undo/UndoSnapshotSource.h"
#include "control/undo/UndoSnapshotTarget.h"
#include "control/undo/UserPosition.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace drafel {

class SnapshotUndoRecord final : public UndoRecord {
  public:
    // The version of the stored body.
    static constexpr std::int32_t kVersion = 0;

    // Takes the source's state as it is now.
    explicit SnapshotUndoRecord(UndoSnapshotSource& source);

    // Loads the kept state into the owner and keeps the state it replaced. When the
    // kept state cannot be loaded, the owner and the record stay as they were.
    void apply(UndoSnapshotTarget& owner) override;
    // Damaged input throws tavo::Exception and leaves the record as it was.
    void write(IListOutStreamHolder& out) override;
    void read(IListInStreamHolder& in) override;
    // The kept state must load into the owner.
    void check(UndoSnapshotTarget& owner) override;
    std::int32_t kind() const override { return kSnapshotUndoRecordKind; }

    IMemoryBlock* stateBlock() const noexcept { return stateBlock_.get(); }
    tavo::Point scroll() const noexcept { return position_.scroll(); }
    const std::vector<std::uint32_t>& selectedIds() const noexcept { return position_.selectedIds(); }
    std::uint32_t currentId() const noexcept { return position_.currentId(); }

  private:
    ~SnapshotUndoRecord() override = default;

    tavo::InterfacePtr<IMemoryBlock> stateBlock_;
    UserPosition position_;
};

}  // namespace drafel
