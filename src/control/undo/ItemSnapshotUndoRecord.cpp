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
    if (!saved) throw tavo::Exception(tavo::kArgumentExceptionId, u"no element carries the id the undo step keeps");
    return block;
}

}  // namespace

ItemSnapshotUndoRecord::ItemSnapshotUndoRecord(ItemStateSource& items, UndoSnapshotSource& source,
                                               std::uint32_t itemId)
    : items_(items),
      itemId_(itemId),
      itemBlock_(savedItem(items, itemId, platform::kMemoryBlockClass)),
      scrollX_(source.scrollPosition().x),
      scrollY_(source.scrollPosition().y),
      currentId_(source.currentId()) {
    source.getSelectedItemIds(selectedIds_);
}

void ItemSnapshotUndoRecord::apply(UndoSnapshotTarget& owner) {
    std::vector<std::uint32_t> presentIds;
    owner.getSelectedItemIds(presentIds);
    const std::uint32_t presentCurrent = owner.currentId();
    const tavo::Point presentScroll = owner.scrollPosition();
    // Without the element (or with one of another kind) the element's part turns
    // without a change, as the rest of the step does, so that the record stays in
    // step with its place in the history.
    tavo::InterfacePtr<IMemoryBlock> present = stateblocks::newBlock(platform::kMemoryBlockClass);
    bool saved = false;
    stateblocks::writeTo(*present, [&](IListOutStreamHolder* writer) { saved = items_.saveItemState(itemId_, *writer); });
    if (saved && items_.restoreItemState(itemId_, *itemBlock_)) itemBlock_ = std::move(present);

    owner.selectItemsByIds(selectedIds_);
    owner.restoreCurrentId(currentId_);
    selectedIds_ = std::move(presentIds);
    currentId_ = presentCurrent;

    const tavo::Point kept{scrollX_, scrollY_};
    if (kept != presentScroll) owner.restoreScroll(kept);
    scrollX_ = presentScroll.x;
    scrollY_ = presentScroll.y;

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
    const std::string bytes = itemBlock_ ? stateblocks::contents(*itemBlock_) : std::string();
    stream.putBytes(bytes.data(), bytes.size());
    stream.put(scrollX_);
    stream.put(scrollY_);
    stream.put(static_cast<std::int32_t>(selectedIds_.size()));
    for (std::uint32_t id : selectedIds_) stream.put(id);
    stream.put(currentId_);
    stream.putEndOfList();
}

void ItemSnapshotUndoRecord::read(IListInStreamHolder& in) {
    tavo::ListInStream& stream = in.getStream();
    stream.getBeginOfList();
    stream.getInt32();  // the version: every version so far reads alike
    const std::uint32_t id = stream.getUInt32();
    const std::vector<std::uint8_t> bytes = stream.getBytes();
    tavo::InterfacePtr<IMemoryBlock> block =
        stateblocks::blockWith(platform::kMemoryBlockClass, bytes.data(), bytes.size());
    const std::int32_t x = stream.getInt32();
    const std::int32_t y = stream.getInt32();
    // The count only bounds the loop: each id must be there in the input.
    const std::int32_t count = stream.getInt32();
    std::vector<std::uint32_t> ids;
    for (std::int32_t i = 0; i < count; ++i) ids.push_back(stream.getUInt32());
    const std::uint32_t current = stream.getUInt32();
    stream.skipListContent();
    stream.getEndOfList();

    itemId_ = id;
    itemBlock_ = std::move(block);
    scrollX_ = x;
    scrollY_ = y;
    selectedIds_ = std::move(ids);
    currentId_ = current;
}

}  // namespace drafel
