// Undo records: one reversible change each, kept by the steps of an undo history.
#pragma once

#include <atomic>
#include <cstdint>

#include "com/hresult.h"
#include "tavo/interface_ptr.h"

struct IListInStreamHolder;
struct IListOutStreamHolder;

namespace drafel {

struct IUndoManager;
class UndoSnapshotTarget;

// The kinds a stored history carries before each record's body.
inline constexpr std::int32_t kDelegatingUndoRecordKind = 0;
inline constexpr std::int32_t kSnapshotUndoRecordKind = 2;

// Abstract, reference counted (the count starts at 0, is changed atomically, and the
// record goes when it drops from 1 to 0). The owner handed to apply and discard is
// the object that contains the history.
class UndoRecord {
  public:
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;

    ULONG AddRef() noexcept { return ++refCount_; }
    ULONG Release() noexcept;

    // Toggles: the first call takes the change back, the next one restores it, so
    // undo and redo share it.
    virtual void apply(UndoSnapshotTarget& owner) = 0;
    // The body that follows the kind in a stored history.
    virtual void write(IListOutStreamHolder& out) = 0;
    virtual void read(IListInStreamHolder& in) = 0;
    virtual std::int32_t kind() const = 0;
    // The record's step leaves the redo part for good.
    virtual void discard(UndoSnapshotTarget& owner);
    // After a read: throws tavo::Exception when the owner could not take what the
    // record holds. The base has nothing to check.
    virtual void check(UndoSnapshotTarget& owner);

  protected:
    UndoRecord() = default;
    virtual ~UndoRecord() = default;

  private:
    std::atomic<std::uint32_t> refCount_{0};
};

using UndoRecordPtr = tavo::InterfacePtr<UndoRecord>;

// Stands for one step of a child history nested in this one: applying it undoes or
// redoes that step in the child, by turns.
//
// The child is looked up through the manager that made the record, which is the
// owner's own manager: a history only holds the records its manager made.
class DelegatingUndoRecord final : public UndoRecord {
  public:
    DelegatingUndoRecord(IUndoManager& manager, std::uint32_t childId) noexcept
        : manager_(manager), childId_(childId) {}

    void apply(UndoSnapshotTarget& owner) override;
    // Stored as two plain values, not a list of their own.
    void write(IListOutStreamHolder& out) override;
    void read(IListInStreamHolder& in) override;
    std::int32_t kind() const override { return recordKind_; }
    void discard(UndoSnapshotTarget& owner) override;

    std::uint32_t childId() const noexcept { return childId_; }
    // False while the next apply must undo the child's step.
    bool redoNext() const noexcept { return redoNext_; }

  private:
    IUndoManager& manager_;
    std::uint32_t childId_;
    std::int32_t recordKind_ = kDelegatingUndoRecordKind;
    bool redoNext_ = false;
};

}  // namespace drafel
