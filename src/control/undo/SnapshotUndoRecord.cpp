/*
 * Keeps the owner's whole stored state in a memory block and trades it for the present state on
 * each apply. Both the constructor and apply save through savedState, so either block can be
 * loaded back the same way. In a stored history the block's bytes and the user position share one
 * list, read in the order written.
 */
#include "control/undo/SnapshotUndoRecord.h"

#include <utility>

#include "control/base/StateBlocks.h"
#include "tavo/list_stream.h"

namespace drafel {

namespace {

tavo::InterfacePtr<IMemoryBlock> savedState(UndoSnapshotSource& source, const GUID& blockClass) {
    auto block = stateblocks::newBlock(blockClass);
    stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) { source.saveState(*writer); });
    return block;
}

}  // namespace

SnapshotUndoRecord::SnapshotUndoRecord(UndoSnapshotSource& source)
    : stateBlock_(savedState(source, platform::kMemoryBlockClass)), position_(UserPosition::of(source)) {}

void SnapshotUndoRecord::apply(UndoSnapshotTarget& owner) {
    // Taken before the load, which may disturb the selection and scroll position that the next
    // apply must bring back.
    UserPosition presentPosition = UserPosition::of(owner);
    tavo::InterfacePtr<IMemoryBlock> present = savedState(owner, platform::kScratchMemoryBlockClass);

    // The present state just saved is also where a failed load goes back to.
    stateblocks::readFrom(*stateBlock_, [&](IListInStreamHolder* reader) { owner.restoreState(*reader, *present); });
    // Reached only when the load did not throw, so a failed load leaves the old block in place.
    stateBlock_ = std::move(present);

    // Follows the state, because the kept ids can only be matched to items once those are loaded.
    position_.restoreInto(owner, presentPosition);
    position_ = std::move(presentPosition);

    owner.showRestoredState();
}

void SnapshotUndoRecord::check(UndoSnapshotTarget& owner) {
    if (!stateBlock_) return;
    stateblocks::readFrom(*stateBlock_, [&](IListInStreamHolder* reader) { owner.checkState(*reader); });
}

void SnapshotUndoRecord::write(IListOutStreamHolder& out) {
    tavo::ListOutStream& stream = out.getStream();
    stream.putBeginOfList();
    stream.put(kVersion);
    stream.put(static_cast<bool>(stateBlock_));
    if (stateBlock_) {
        const std::string bytes = stateblocks::contents(*stateBlock_);
        stream.putBytes(bytes.data(), bytes.size());
    }
    position_.write(stream);
    stream.putEndOfList();
}

void SnapshotUndoRecord::read(IListInStreamHolder& in) {
    tavo::ListInStream& stream = in.getStream();
    stream.getBeginOfList();
    stream.getInt32();  // the version: every version so far reads alike
    // A stored flag of false keeps the block already held.
    tavo::InterfacePtr<IMemoryBlock> block = stateBlock_;
    if (stream.getBool()) {
        const std::vector<std::uint8_t> bytes = stream.getBytes();
        block = stateblocks::blockWith(platform::kMemoryBlockClass, bytes.data(), bytes.size());
    }
    UserPosition position = UserPosition::read(stream);
    stream.finishList();

    // Nothing above touches the members, so input that throws halfway cannot mix old and new
    // values.
    stateBlock_ = std::move(block);
    position_ = std::move(position);
}

}  // namespace drafel
