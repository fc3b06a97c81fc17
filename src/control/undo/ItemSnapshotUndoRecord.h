// An undo record that keeps one element of the schema: its stored form, with the
// scroll position, the selection and the current item, as a whole snapshot keeps
// them. Applying it swaps that copy with the element's present stored form, so the
// same record serves undo and redo by turns. It stands for a whole snapshot where
// the edit it was taken for changes that element alone, and then costs what the
// element costs, not what the schema costs.
#pragma once

#include <cstdint>
#include <vector>

#include "control/undo/ItemStateSource.h"
#include "control/undo/UndoRecord.h"
#include "control/undo/UndoSnapshotTarget.h"
#include "control/undo/UserPosition.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace drafel {

inline constexpr std::int32_t kItemSnapshotUndoRecordKind = 3;

class ItemSnapshotUndoRecord final : public UndoRecord {
  public:
    // The version of the stored body.
    static constexpr std::int32_t kVersion = 0;

    // A record to be read from a stored history.
    explicit ItemSnapshotUndoRecord(ItemStateSource& items) noexcept : items_(items) {}
    // Takes the element of `itemId` and where the user stands as they are now.
    // Throws tavo::Exception when no element carries the id.
    ItemSnapshotUndoRecord(ItemStateSource& items, UndoSnapshotSource& source, std::uint32_t itemId);

    // Loads the kept element into the owner and keeps the form it replaced; where the
    // owner has no such element, only the selection, the current item and the scroll
    // position turn.
    void apply(UndoSnapshotTarget& owner) override;
    // Damaged input throws tavo::Exception and leaves the record as it was.
    void write(IListOutStreamHolder& out) override;
    void read(IListInStreamHolder& in) override;
    // The kept form must read as an element.
    void check(UndoSnapshotTarget& owner) override;
    std::int32_t kind() const override { return kItemSnapshotUndoRecordKind; }

    std::uint32_t itemId() const noexcept { return itemId_; }

  private:
    ~ItemSnapshotUndoRecord() override = default;

    ItemStateSource& items_;
    std::uint32_t itemId_ = 0;
    tavo::InterfacePtr<IMemoryBlock> itemBlock_;
    UserPosition position_;
};

}  // namespace drafel
