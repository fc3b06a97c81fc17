// One named step of an undo history: the records of one edit, in the order they
// were added.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "control/undo/UndoRecord.h"
#include "orsa/string.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class UndoTransaction {
  public:
    // `name` is a display text, already resolved from its key.
    explicit UndoTransaction(orsa::BasicString name = {}) : name_(std::move(name)) {}
    UndoTransaction(const UndoTransaction&) = delete;
    UndoTransaction& operator=(const UndoTransaction&) = delete;

    // Counted like the records, from 0; the last release frees the step with its
    // records and its name.
    ULONG AddRef() noexcept { return ++refCount_; }
    ULONG Release() noexcept;

    const orsa::BasicString& name() const noexcept { return name_; }
    void setName(orsa::BasicString name) { name_ = std::move(name); }

    const std::vector<UndoRecordPtr>& records() const noexcept { return records_; }
    bool isEmpty() const noexcept { return records_.empty(); }
    void addRecord(UndoRecordPtr record) { records_.push_back(std::move(record)); }

    // Undo takes the records back newest first; redo replays them in order.
    void undo(UndoSnapshotTarget& owner);
    void redo(UndoSnapshotTarget& owner);
    void discard(UndoSnapshotTarget& owner);
    // Checks every record against the owner (UndoRecord::check).
    void check(UndoSnapshotTarget& owner);

    // One nested list: name, record count, then kind and body of each record.
    void write(IListOutStreamHolder& out) const;
    // Reads a step written by `write` into this (empty) step; each record comes from
    // `factory`'s createUndoRecord. Damaged input and unknown kinds throw
    // tavo::StreamException.
    void read(IListInStreamHolder& in, IUndoManager& factory);

  private:
    ~UndoTransaction() = default;

    std::atomic<std::uint32_t> refCount_{0};
    orsa::BasicString name_;
    std::vector<UndoRecordPtr> records_;
};

using UndoTransactionPtr = tavo::InterfacePtr<UndoTransaction>;

}  // namespace drafel
