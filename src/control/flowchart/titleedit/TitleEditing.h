// In-place title editing on the control's side: the click wait that starts an edit
// after a click on the item that already was the only selection, opening the editor
// over that item, taking the edited text into it as one undo step, and closing the
// editor without its text. The control holds one and forwards to it; the editor
// reports back to it as its owner.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "tavo/interface_ptr.h"
#include "win/window_types.h"

#include "control/base/InplaceEditorOwner.h"
#include "control/base/InplaceTextEditor.h"
#include "control/flowchart/titleedit/TitleEditHost.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

class TitleEditing final : private InplaceEditorOwner {
  public:
    // The click wait's timer on the control's window, and its delay.
    static constexpr UINT_PTR kClickTimerId = 84739775;
    static constexpr UINT kClickDelayMs = 500;

    // Only the host's address is taken: the control makes it while it is built.
    explicit TitleEditing(TitleEditHost& host) noexcept : host_(host) {}
    TitleEditing(const TitleEditing&) = delete;
    TitleEditing& operator=(const TitleEditing&) = delete;
    ~TitleEditing() = default;

    // Opens the editor over the only selected item; false while the form locks the
    // control or unless exactly one item is selected.
    bool begin();
    // Whether an edit may begin: the only selected item gives a layout.
    bool canBegin();
    // The title-edit layout of the only selected item; false unless exactly one is.
    bool getTitleEditLayout(TitleEditLayout& layout);
    // Takes an edited title into the only selected item as one undo step; false (the
    // text dropped) when the selection is no longer exactly one item.
    bool commitItemTitle(const orsa::BasicString& text);
    // Closes an open editor without taking its text.
    void cancel();
    // Gives the open box the focus; nothing once the editor closed.
    void focusEditor();

    // What the left-button handler does after a click on the item that already was
    // the only selection: wait the click delay, then edit unless something changed.
    void armClickTimer();
    bool isClickPending() const;
    // The control's timer; true when it was the click wait's, which then ran out.
    bool onTimer(UINT_PTR id);

    // The press that ended an edit outside the box is dropped once: true, and the
    // mark gone, when the press to come is that one.
    bool takeSwallowedClick();
    bool swallowsNextClick() const { return swallowNextClick_; }

    // The id of the item whose title is edited, -1 none.
    std::int32_t editedItemId() const { return editedItemId_; }
    bool isEditing() const { return editedItemId_ != -1; }
    // The last editor opened, kept after it closed until the next edit; null before.
    InplaceTextEditor* inplaceEditor() const { return editor_.get(); }

  private:
    // --- InplaceEditorOwner ---
    void getEditorFont(tavo::Font& font, tavo::InterfacePtr<IUnknown>& styleProvider,
                       std::int32_t& zoomPercent) override;
    void takeEditedText(const orsa::BasicString& text) override;
    void swallowNextClick() override { swallowNextClick_ = true; }
    void onEditorClosed() override { editedItemId_ = -1; }

    TitleEditHost& host_;
    tavo::InterfacePtr<InplaceTextEditor> editor_;
    std::int32_t editedItemId_ = -1;
    bool swallowNextClick_ = false;
};

}  // namespace drafel
