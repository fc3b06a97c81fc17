/*
 * Keeps one element's state, together with the user's position, as a step that works in both
 * directions. Each apply saves the present state, restores the kept one and keeps the present in
 * its place, so the next apply goes the other way. For storage the record is written as one list
 * and read back in the same order.
 */
#include "control/undo/ItemSnapshotUndoRecord.h"

#include <utility>

#include "control/base/StateBlocks.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"

namespace drafel {

namespace {

tavo::InterfacePtr<IMemoryBlock> savedItem(ItemStateSource& items, std::uint32_t id, const GUID& blockClass) {
    auto block = stateblocks::newBlock(blockClass);
    bool saved = false;
    stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) { saved = items.saveItemState(id, *writer); });
    // Thrown while the constructor initializes its members, so no record comes to exist for an
    // element that could not be saved.
    if (!saved) throw tavo::Exception(tavo::kArgumentExceptionId, u"no element carries the id the undo step keeps");
    return block;
}

}  // namespace

ItemSnapshotUndoRecord::ItemSnapshotUndoRecord(ItemStateSource& items, UndoSnapshotSource& source,
                                               std::uint32_t itemId)
    : items_(items),
      itemId_(itemId),
      itemBlock_(savedItem(items, itemId, platform::kMemoryBlockClass)),
      position_(UserPosition::of(source)) {}

void ItemSnapshotUndoRecord::apply(UndoSnapshotTarget& owner) {
    UserPosition presentPosition = UserPosition::of(owner);
    // Without the element (or with one of another kind) the element's part turns
    // without a change, as the rest of the step does, so that the record stays in
    // step with its place in the history.
    tavo::InterfacePtr<IMemoryBlock> present = stateblocks::newBlock(platform::kMemoryBlockClass);
    bool saved = false;
    stateblocks::writeTo(*present, [&](IListOutStreamHolder* writer) { saved = items_.saveItemState(itemId_, *writer); });
    // The kept block is replaced only after a successful restore. If it holds state A and the
    // element is in state B, this apply brings A back and keeps B; the next one swaps them again.
    if (saved && items_.restoreItemState(itemId_, *itemBlock_)) itemBlock_ = std::move(present);

    position_.restoreInto(owner, presentPosition);
    position_ = std::move(presentPosition);

    owner.showRestoredState();
}

void ItemSnapshotUndoRecord::check(UndoSnapshotTarget&) {
    if (!itemBlock_) throw tavo::StreamException(u"an undo step that keeps an element holds none");
    items_.checkItemState(*itemBlock_);
}

void ItemSnapshotUndoRecord::write(IListOutStreamHolder& out) {
    tavo::ListOutStream& stream = out.getStream();
    stream.putBeginOfList();
    stream.put(kVersion);
    stream.put(itemId_);
    // A missing block is written as zero bytes, so the list keeps its field count and read() still
    // finds the position after it.
    const std::string bytes = itemBlock_ ? stateblocks::contents(*itemBlock_) : std::string();
    stream.putBytes(bytes.data(), bytes.size());
    position_.write(stream);
    stream.putEndOfList();
}

void ItemSnapshotUndoRecord::read(IListInStreamHolder& in) {
    tavo::ListInStream& stream = in.getStream();
    stream.getBeginOfList();
    // Must be consumed although its value is not used, since the id follows it in the list.
    stream.getInt32();  // the version: every version so far reads alike
    const std::uint32_t id = stream.getUInt32();
    const std::vector<std::uint8_t> bytes = stream.getBytes();
    tavo::InterfacePtr<IMemoryBlock> block =
        stateblocks::blockWith(platform::kMemoryBlockClass, bytes.data(), bytes.size());
    UserPosition position = UserPosition::read(stream);
    stream.finishList();

    // Assigned only once the whole list has been read: an exception thrown while parsing leaves
    // the record as it was.
    itemId_ = id;
    itemBlock_ = std::move(block);
    position_ = std::move(position);
}

}  // namespace drafel
