// The component interfaces of an undo history: recording named steps
// (IUndoManager), moving through them and storing them (IUndoHistory), and the link
// by which a parent history knows a child history nested inside it (IUndoParentLink).
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"

struct IListInStreamHolder;
struct IListOutStreamHolder;

namespace drafel {

class UndoRecord;
struct IUndoHistory;

struct IUndoManager : IUnknown {
    static constexpr GUID iid = com::guid("41DB056B-0EA8-46D1-A59B-0C9283C96440");

    // Opens a step; pairs nest and only the outermost pair makes a step.
    virtual void beginTransaction(const char16_t* name) = 0;
    // Closes a step; a non-null name replaces the one it was opened with.
    virtual void endTransaction(const char16_t* newName) = 0;
    // Records one delegating record that stands for the child's open step.
    virtual void addChildRecord(IUndoHistory* child) = 0;
    virtual bool canUndo() = 0;
    virtual bool canRedo() = 0;
    // The name of the step undo or redo takes next; empty when there is none.
    virtual void getUndoName(orsa::BasicString& out) = 0;
    virtual void getRedoName(orsa::BasicString& out) = 0;
    // A step is being recorded here or in a parent.
    virtual bool isBusy() = 0;
    virtual void attachChild(IUndoHistory* child) = 0;
    virtual void detachChild(IUndoHistory* child) = 0;
    // Deleting through the manager destroys the whole object that contains it.
    virtual ~IUndoManager() = default;
    // The child history known under an id (counted), or null.
    virtual void findUndoChild(IUndoHistory** out, std::uint32_t childId) = 0;
    // The id under which a child history is known.
    virtual std::uint32_t undoChildId(IUndoHistory* child) = 0;
    // A new record (counted) of a stored kind, or null for a kind this owner lacks.
    virtual void createUndoRecord(UndoRecord** out, std::int32_t kind) = 0;
    // The current state is the saved one.
    virtual void markSaved() = 0;
    // Hooks: undo or redo came back to the saved state; the history moved.
    virtual void onSavedStateReached() = 0;
    virtual void onHistoryChanged() = 0;
    // The same object's history interface, not AddRef'd.
    virtual IUndoHistory* getHistory() = 0;
};

struct IUndoHistory : IUnknown {
    static constexpr GUID iid = com::guid("7EF068E2-642B-41F7-969F-9E1CA32EF730");

    // Both need a step to take: callers ask canUndo / canRedo first.
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void saveHistory(IListOutStreamHolder* out) = 0;
    // Appends the stored steps; damaged input throws tavo::Exception and leaves
    // the history as it was.
    virtual void loadHistory(IListInStreamHolder* in) = 0;
    virtual void dropOldestStep() = 0;
    virtual void discardRedo() = 0;
    // Keeps the link a parent handed over (an IUndoParentLink), or null to stand alone.
    virtual void setParentLink(IUnknown* link) = 0;
    // The kept link, not AddRef'd.
    virtual IUnknown* getParentLink() = 0;

  protected:
    ~IUndoHistory() = default;
};

struct IUndoParentLink : IUnknown {
    static constexpr GUID iid = com::guid("0D462ADA-FCB0-41AA-A957-3E99164C979E");

    // The parent's manager, not AddRef'd; null once the child is detached.
    virtual IUndoManager* getManager() = 0;

  protected:
    ~IUndoParentLink() = default;
};

}  // namespace drafel
