/*
 * Frees records on their last release and lets a delegating record pass undo, redo and discard on
 * to a child history, which it looks up by id at each call and never holds.
 */
#include "control/undo/UndoRecord.h"

#include "interfaces/UndoInterfaces.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace drafel {

ULONG UndoRecord::Release() noexcept {
    // The local keeps the count, since the member is gone after the delete.
    const ULONG left = --refCount_;
    if (left == 0) delete this;
    return left;
}

void UndoRecord::discard(UndoSnapshotTarget&) {}

void UndoRecord::check(UndoSnapshotTarget&) {}

void DelegatingUndoRecord::apply(UndoSnapshotTarget&) {
    tavo::InterfacePtr<IUndoHistory> child;
    manager_.findUndoChild(child.put(), childId_);
    if (child) {
        // Starts false: the first apply undoes the child's step, the second redoes it, the third
        // undoes it again.
        if (redoNext_) {
            child->redo();
        } else {
            child->undo();
        }
    }
    // Turns also when the child is gone, so that the record stays in step with its
    // place in the history.
    redoNext_ = !redoNext_;
}

void DelegatingUndoRecord::discard(UndoSnapshotTarget&) {
    tavo::InterfacePtr<IUndoHistory> child;
    manager_.findUndoChild(child.put(), childId_);
    if (child) child->discardRedo();
}

void DelegatingUndoRecord::write(IListOutStreamHolder& out) {
    tavo::ListOutStream& stream = out.getStream();
    stream.put(redoNext_);
    stream.put(childId_);
}

void DelegatingUndoRecord::read(IListInStreamHolder& in) {
    tavo::ListInStream& stream = in.getStream();
    // Both values are read before either is stored, so a throw changes nothing.
    const bool redoNext = stream.getBool();
    const std::uint32_t childId = stream.getUInt32();
    redoNext_ = redoNext;
    childId_ = childId;
}

}  // namespace drafel
