#include "control/undo/UndoTransaction.h"

#include <string>

#include "interfaces/UndoInterfaces.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace drafel {

ULONG UndoTransaction::Release() noexcept {
    const ULONG left = --refCount_;
    if (left == 0) delete this;
    return left;
}

void UndoTransaction::undo(UndoSnapshotTarget& owner) {
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) (*record)->apply(owner);
}

void UndoTransaction::redo(UndoSnapshotTarget& owner) {
    for (const UndoRecordPtr& record : records_) record->apply(owner);
}

void UndoTransaction::discard(UndoSnapshotTarget& owner) {
    for (const UndoRecordPtr& record : records_) record->discard(owner);
}

void UndoTransaction::check(UndoSnapshotTarget& owner) {
    for (const UndoRecordPtr& record : records_) record->check(owner);
}

void UndoTransaction::write(IListOutStreamHolder& out) const {
    tavo::ListOutStream& stream = out.getStream();
    stream.putBeginOfList();
    stream.put(name_);
    stream.put(static_cast<std::uint32_t>(records_.size()));
    for (const UndoRecordPtr& record : records_) {
        stream.put(record->kind());
        record->write(out);
    }
    stream.putEndOfList();
}

void UndoTransaction::read(IListInStreamHolder& in, IUndoManager& factory) {
    tavo::ListInStream& stream = in.getStream();
    stream.getBeginOfList();
    name_ = stream.getString();
    // The count is only a loop bound: every record must be there in the input, so a
    // damaged count fails at the end of the list instead of allocating.
    const std::int32_t count = stream.getInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = stream.position();
        const std::int32_t kind = stream.getInt32();
        UndoRecordPtr record;
        factory.createUndoRecord(record.put(), kind);
        // A body of an unknown kind cannot be skipped: it is not a list of its own.
        if (!record) {
            throw tavo::StreamException(orsa::fromUtf8("undo record of unknown kind " + std::to_string(kind) +
                                                       " at offset " + std::to_string(at)));
        }
        record->read(in);
        records_.push_back(std::move(record));
    }
    // Fields a newer writer added after the records are skipped.
    stream.finishList();
}

}  // namespace drafel
