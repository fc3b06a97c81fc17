// What an in-place text editor asks of the one that opened it and holds it: the font
// of the text it edits, what becomes of the text, and the news that the edit ended.
// The editor knows the control whose window it lies in on its own; the owner gives
// the edit its meaning (a title of an item, say). The owner outlives the edits it opens.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"

struct IUnknown;

namespace drafel {

class InplaceEditorOwner {
  public:
    // The font the box shows, starting from the control's font that `font` holds; the
    // style provider that resolves it (null for none); and the zoom percentage the
    // box's font is made at.
    virtual void getEditorFont(tavo::Font& font, tavo::InterfacePtr<IUnknown>& styleProvider,
                               std::int32_t& zoomPercent) = 0;
    // The edit ends with a text other than the one the box was given.
    virtual void takeEditedText(const orsa::BasicString& text) = 0;
    // A left press outside the box ends the edit: the control's own handling of that
    // press must neither select nor drag.
    virtual void swallowNextClick() = 0;
    // The edit ended, with its text or without it; the box is gone.
    virtual void onEditorClosed() = 0;

  protected:
    ~InplaceEditorOwner() = default;
};

}  // namespace drafel
