// What in-place title editing uses of the control whose items' titles it edits: the
// control's window (the box lies in it, the click wait runs on it, the form's lock
// and the contexts are its), the only selected item, the zoom, and the undo step and
// refreshes of a changed title. The control implements it; tests may give a fake.
#pragma once

#include <cstdint>

#include "orsa/string.h"

namespace drafel {

class ControlBase;
struct ISchemaItem;

class TitleEditHost {
  public:
    // The control's window and form element.
    virtual ControlBase& window() = 0;
    // The only selected item (not counted); null unless exactly one item is selected.
    virtual ISchemaItem* soleSelectedItem() = 0;
    // The zoom in force as a percentage: the box's font is made at it.
    virtual std::int32_t zoomPercent() = 0;
    // The undo step of a title change, taken before the item changes.
    virtual void recordTitleChange(const orsa::BasicString& stepName) = 0;
    // After a title changed: the repaint, the owner interface's selection notice and
    // the command state of the window and of the host.
    virtual void showChangedTitle() = 0;

  protected:
    ~TitleEditHost() = default;
};

}  // namespace drafel
