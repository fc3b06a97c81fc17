// The link a parent history hands to a child history it nests: through it the child
// finds the parent's manager, and it keeps the child alive while attached.
#pragma once

#include "com/object.h"
#include "interfaces/UndoInterfaces.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class UndoParentLink : public com::ComObjectRoot, public IUndoParentLink {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // `parent` is not counted: the parent cuts the link before it goes.
    UndoParentLink(IUndoManager* parent, IUndoHistory* child) noexcept : parentManager_(parent), childHistory_(child) {}

    IUndoManager* getManager() override { return parentManager_; }

    // The child is detached: the link no longer leads to the parent, and lets the
    // child go.
    void cut() noexcept {
        parentManager_ = nullptr;
        childHistory_.reset();
    }

  private:
    IUndoManager* parentManager_;
    tavo::InterfacePtr<IUndoHistory> childHistory_;
};

}  // namespace drafel
