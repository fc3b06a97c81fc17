/*
 * Captures a user's place from a snapshot source, puts it back into a target, and passes it
 * through a list stream in which position alone tells the fields apart, so write() and read() must
 * keep the same order.
 */
#include "control/undo/UserPosition.h"

namespace drafel {

UserPosition UserPosition::of(const UndoSnapshotSource& source) {
    UserPosition position;
    position.scroll_ = source.scrollPosition();
    source.getSelectedItemIds(position.selectedIds_);
    position.currentId_ = source.currentId();
    return position;
}

void UserPosition::restoreInto(UndoSnapshotTarget& owner, const UserPosition& present) const {
    owner.selectItemsByIds(selectedIds_);
    owner.restoreCurrentId(currentId_);
    // Equal positions make no scroll call, while the selection and the current item are set either
    // way.
    if (scroll_ != present.scroll_) owner.restoreScroll(scroll_);
}

void UserPosition::write(tavo::ListOutStream& out) const {
    out.put(scroll_.x);
    out.put(scroll_.y);
    out.put(static_cast<std::int32_t>(selectedIds_.size()));
    for (std::uint32_t id : selectedIds_) out.put(id);
    out.put(currentId_);
}

UserPosition UserPosition::read(tavo::ListInStream& in) {
    UserPosition position;
    position.scroll_.x = in.getInt32();
    position.scroll_.y = in.getInt32();
    // The count only bounds the loop: each id must be there in the input.
    const std::int32_t count = in.getInt32();
    // A zero or negative count reads no ids, and the next value is then taken as the current id.
    for (std::int32_t i = 0; i < count; ++i) position.selectedIds_.push_back(in.getUInt32());
    position.currentId_ = in.getUInt32();
    return position;
}

}  // namespace drafel
