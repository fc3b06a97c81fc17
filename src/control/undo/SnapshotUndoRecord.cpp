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
    : stateBlock_(savedState(source, platform::kMemoryBlockClass)),
      scrollX_(source.scrollPosition().x),
      scrollY_(source.scrollPosition().y),
      currentId_(source.currentId()) {
    source.getSelectedItemIds(selectedIds_);
}

void SnapshotUndoRecord::apply(UndoSnapshotTarget& owner) {
    std::vector<std::uint32_t> presentIds;
    owner.getSelectedItemIds(presentIds);
    const std::uint32_t presentCurrent = owner.currentId();
    const tavo::Point presentScroll = owner.scrollPosition();
    tavo::InterfacePtr<IMemoryBlock> present = savedState(owner, platform::kScratchMemoryBlockClass);

    // The present state just saved is also where a failed load goes back to.
    stateblocks::readFrom(*stateBlock_, [&](IListInStreamHolder* reader) { owner.restoreState(*reader, *present); });
    stateBlock_ = std::move(present);

    owner.selectItemsByIds(selectedIds_);
    owner.restoreCurrentId(currentId_);
    selectedIds_ = std::move(presentIds);
    currentId_ = presentCurrent;

    if (scroll() != presentScroll) owner.restoreScroll(scroll());
    scrollX_ = presentScroll.x;
    scrollY_ = presentScroll.y;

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
    stream.put(scrollX_);
    stream.put(scrollY_);
    stream.put(static_cast<std::int32_t>(selectedIds_.size()));
    for (std::uint32_t id : selectedIds_) stream.put(id);
    stream.put(currentId_);
    stream.putEndOfList();
}

void SnapshotUndoRecord::read(IListInStreamHolder& in) {
    tavo::ListInStream& stream = in.getStream();
    stream.getBeginOfList();
    stream.getInt32();  // the version: every version so far reads alike
    tavo::InterfacePtr<IMemoryBlock> block = stateBlock_;
    if (stream.getBool()) {
        const std::vector<std::uint8_t> bytes = stream.getBytes();
        block = stateblocks::blockWith(platform::kMemoryBlockClass, bytes.data(), bytes.size());
    }
    const std::int32_t x = stream.getInt32();
    const std::int32_t y = stream.getInt32();
    // The count only bounds the loop: each id must be there in the input.
    const std::int32_t count = stream.getInt32();
    std::vector<std::uint32_t> ids;
    for (std::int32_t i = 0; i < count; ++i) ids.push_back(stream.getUInt32());
    const std::uint32_t current = stream.getUInt32();
    stream.skipListContent();
    stream.getEndOfList();

    stateBlock_ = std::move(block);
    scrollX_ = x;
    scrollY_ = y;
    selectedIds_ = std::move(ids);
    currentId_ = current;
}

}  // namespace drafel
