// InplaceTextEditor: the text box that edits an item's title where the item stands.
// The control holds the open editor counted and closes it when the edit must end
// without its text (the control goes, the gesture is cancelled).
#pragma once

#include "com/unknown.h"

namespace drafel {

class InplaceTextEditor {
  public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Ends the edit without committing the text.
    virtual void close() = 0;

  protected:
    virtual ~InplaceTextEditor() = default;
};

}  // namespace drafel
