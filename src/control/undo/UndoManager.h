// UndoManager: the undo history of an editor, a base class of the flowchart control.
// It knows its owner only as the target of its snapshots (UndoSnapshotTarget). It
// records named steps (UndoTransaction), undoes and redoes whole steps, keeps the
// save point, stores and loads the history, and nests: a child history attached to
// a parent mirrors its outermost steps into the parent, which records one
// delegating record for each child step that has records.
//
// The class leaves IUnknown to the object that contains it and answers both its
// interfaces through its interface map, which that object chains to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

#include "com/object.h"
#include "interfaces/UndoInterfaces.h"
#include "control/undo/UndoParentLink.h"
#include "control/undo/UndoRecord.h"
#include "control/undo/UndoSnapshotTarget.h"
#include "control/undo/UndoTransaction.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class UndoManager : public IUndoManager, public IUndoHistory {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The save point when undo and redo can no longer reach the saved state.
    static constexpr std::int32_t kUnreachableSavePoint = -1;

    // IUndoManager
    void beginTransaction(const char16_t* name) override;
    void endTransaction(const char16_t* newName) override;
    void addChildRecord(IUndoHistory* child) override;
    bool canUndo() override { return !undoList_.empty(); }
    bool canRedo() override { return !redoList_.empty(); }
    void getUndoName(orsa::BasicString& out) override;
    void getRedoName(orsa::BasicString& out) override;
    bool isBusy() override;
    void attachChild(IUndoHistory* child) override;
    void detachChild(IUndoHistory* child) override;
    // Kind 0 gives a delegating record, every other kind null; owners add theirs.
    void createUndoRecord(UndoRecord** out, std::int32_t kind) override;
    void markSaved() override;
    void onSavedStateReached() override {}
    void onHistoryChanged() override {}
    IUndoHistory* getHistory() override { return this; }

    // IUndoHistory. Undo and redo of an empty list do nothing.
    void undo() override;
    void redo() override;
    void saveHistory(IListOutStreamHolder* out) override;
    void loadHistory(IListInStreamHolder* in) override;
    void dropOldestStep() override;
    void discardRedo() override;
    void setParentLink(IUnknown* link) override { parentLink_.assign(link); }
    IUnknown* getParentLink() override { return parentLink_.get(); }

    // Adds a record to the open step, taking over the caller's reference. Without an
    // open step the record is dropped.
    void addRecord(UndoRecordPtr record);

    // The state, for the owner's commands and for checks.
    std::size_t undoCount() const noexcept { return undoList_.size(); }
    std::size_t redoCount() const noexcept { return redoList_.size(); }
    std::int32_t savePoint() const noexcept { return savePoint_; }
    // The document is as it was last saved.
    bool isAtSavePoint() const noexcept { return savePoint_ == stepCount(); }
    std::int32_t nestingDepth() const noexcept { return nestingDepth_; }
    const UndoTransaction* openTransaction() const noexcept { return openTransaction_.get(); }
    // Steps oldest first; the back is the one undo (or redo) takes next.
    const std::deque<UndoTransactionPtr>& undoSteps() const noexcept { return undoList_; }
    const std::deque<UndoTransactionPtr>& redoSteps() const noexcept { return redoList_; }

    // The parent's manager when a parent has attached this history and is still
    // there, else null (the history stands alone); asked anew at every use. While
    // there is one, the owner leaves Undo and Redo to the parent's host.
    IUndoManager* parentManager() const;

  protected:
    // `owner` is the object that contains this manager; its records are applied and
    // discarded with it. Only its address is taken, so the object can hand itself
    // over before it is fully built.
    explicit UndoManager(UndoSnapshotTarget& owner) noexcept : owner_(owner) {}
    // Children still attached are cut loose and act alone from then on.
    virtual ~UndoManager();

  private:
    // Before the first record of a step, the parent records one delegating record
    // standing for it.
    void notifyParentOfFirstRecord();
    std::int32_t stepCount() const noexcept { return static_cast<std::int32_t>(undoList_.size()); }
    // After undo or redo: the hooks, the second only back at the saved state.
    void historyMoved();
    static void writeSteps(IListOutStreamHolder& out, const std::deque<UndoTransactionPtr>& steps);
    std::deque<UndoTransactionPtr> readSteps(IListInStreamHolder& in);

    UndoSnapshotTarget& owner_;
    tavo::InterfacePtr<IUnknown> parentLink_;
    std::deque<UndoTransactionPtr> undoList_;
    std::deque<UndoTransactionPtr> redoList_;
    UndoTransactionPtr openTransaction_;
    std::int32_t nestingDepth_ = 0;
    // Steps in undoList_ when the document was last saved; an untouched history
    // counts as saved.
    std::int32_t savePoint_ = 0;
    // Children by the address of their history.
    std::map<std::uintptr_t, tavo::InterfacePtr<UndoParentLink>> childLinks_;
};

}  // namespace drafel
