// InplaceTextEditor: the text box that edits a text where it stands in a control's
// window (an item's title, say). It is a small component object that plays owner,
// site and container for the platform's text-box element while the edit runs. Enter
// (without Shift), Tab and a click outside the box hand a changed text to the
// editor's owner; Esc ends the edit without it.
//
// The owner holds the open editor counted and closes it when the edit must end
// without its text (the control goes, the gesture is cancelled). A closed editor has
// no text box; the owner keeps it until the next edit replaces it.
#pragma once

#include "com/object.h"
#include "orsa/string.h"
#include "quent/form_control.h"
#include "services/platform_objects.h"
#include "services/ui_service.h"
#include "services/window_service.h"
#include "tavo/interface_ptr.h"

#include "control/base/InplaceEditorOwner.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

class ControlBase;

class InplaceTextEditor : public com::ComObjectRoot,
                          public IControlOwner,
                          public IControlSite,
                          public IControlContainer,
                          public IControlEvents {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // One name for the count of all the editor's faces.
    HRESULT QueryInterface(const GUID& iid, void** out) override = 0;
    ULONG AddRef() override = 0;
    ULONG Release() override = 0;

    // A new editor in the window of `control`, for `owner`, with the layout the edited
    // item gave.
    static tavo::InterfacePtr<InplaceTextEditor> create(ControlBase& control, InplaceEditorOwner& owner,
                                                        const TitleEditLayout& layout);

    // Registers the key filter and the mouse hook, then builds and shows the text box.
    void open(IUnknown* schemaContext);
    // Hands the box's text to the owner when it changed, then closes.
    void commit();
    // Ends the edit without committing the text.
    virtual void close();

    // The key filter the window service offers every message while editing.
    bool filterMessage(const MSG* message);
    // The outside-click hook: any press outside the box commits. Always 1.
    LRESULT onMouseHook(int code, UINT messageId, const MSG* message);

    // The box's window while the box exists, else null.
    pelta::Window* textBoxWindow();
    bool hasTextBox() const { return static_cast<bool>(editControl); }
    IOwned* textBox() const { return editControl.get(); }
    const TitleEditLayout& getLayout() const { return layout; }
    const orsa::BasicString& getShownText() const { return shownText; }

    // --- IControlOwner -------------------------------------------------------------------------
    IUnknown* getFormItem() override { return nullptr; }
    // --- IControlSite ---------------------------------------------------------------------------
    std::int32_t getSiteItemId() override { return 1; }
    bool canActivate(std::int32_t) override { return true; }
    void onSelectionCleared() override {}
    bool preTranslateMouse(MSG*, bool) override { return false; }
    bool preTranslateKey(MSG* message, bool before) override;
    void getStatusText(SiteStatusText&) override {}
    void getContextMenu(IUnknown** menu, const tavo::Point&) override {
        if (menu) *menu = nullptr;
    }
    std::int32_t getScalePercent() override { return 100; }
    // --- IControlContainer ----------------------------------------------------------------------
    void placeControl() override;
    void redrawControlRect(const tavo::Rect& rect, bool flag) override;
    bool ensureVisible(const tavo::Rect&, bool) override { return false; }
    void onControlLayoutChanged() override {}
    // --- IControlEvents: the box's own events are of no interest ----------------------------------
    bool fireEvent(std::int32_t, std::vector<tavo::Value>&) override { return false; }

  protected:
    InplaceTextEditor() = default;
    ~InplaceTextEditor() override;

  private:
    // The faces handed out directly: the key filter (to the window service) and the
    // mouse hook (to the user-interface service). Their counts are the editor's.
    class FilterEntry final : public IMessageFilter {
      public:
        explicit FilterEntry(InplaceTextEditor& editor) : editor_(editor) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override;
        ULONG AddRef() override { return editor_.AddRef(); }
        ULONG Release() override { return editor_.Release(); }
        bool preTranslateMessage(const MSG* message) override { return editor_.filterMessage(message); }

      private:
        InplaceTextEditor& editor_;
    };
    class HookEntry final : public IInplaceEditorHook {
      public:
        explicit HookEntry(InplaceTextEditor& editor) : editor_(editor) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override;
        ULONG AddRef() override { return editor_.AddRef(); }
        ULONG Release() override { return editor_.Release(); }
        LRESULT onMouseHook(int code, UINT messageId, const MSG* message) override {
            return editor_.onMouseHook(code, messageId, message);
        }

      private:
        InplaceTextEditor& editor_;
    };

    // The text box: made, placed, set up, filled and shown.
    void setup(IUnknown* schemaContext);
    void applyFont();
    void removeHooks();
    void releaseTextBox();

    ControlBase* ownerControl = nullptr;  // not counted: the control outlives its editors
    InplaceEditorOwner* owner = nullptr;   // not counted: the owner holds the editor
    bool hooksInstalled = false;
    tavo::InterfacePtr<IOwned> editControl;
    TitleEditLayout layout;
    orsa::BasicString shownText;
    IMessageFilter* filterRegistration = nullptr;
    FilterEntry filterEntry{*this};
    HookEntry hookEntry{*this};
};

}  // namespace drafel
