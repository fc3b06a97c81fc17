/*
 * Runs one in-place edit from the moment the box opens to the clean-up. open() hooks into the
 * window and user-interface services and lets setup() build the box. From then on filterMessage()
 * sees the keys and onMouseHook() the presses, and both lead to commit() or close(). commit()
 * compares the box's text with shownText, hands over a changed one and goes on into close(), which
 * takes the hooks and the box away before it tells the owner. A set editControl means that a box
 * exists, and most steps test it or ownerControl first.
 */
#include "control/base/InplaceTextEditor.h"

#include "control/base/ControlBase.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "services/property_editors.h"
#include "services/text_box.h"
#include "tavo/text.h"
#include "win/user.h"

namespace drafel {
namespace {

// Where the box's text box takes the objects the control hands on.
constexpr GUID kStyleContextKind = com::guid("31657E84-1363-4B5A-ADD2-0A76772D4FE8");
constexpr GUID kSchemaContextKind = com::guid("3B095890-1DDE-47E8-A225-FD77D7B31310");
// The font the box is given carries every described part of the font.
constexpr std::uint32_t kDescribedFontParts = 0x7F;

// A press or double click of any button, in the client or the non-client area.
bool isPointerPress(UINT message) {
    // Non-client presses count too, so a press on a title bar or scroll bar ends the edit like one
    // in a client area. Button releases, moves and the wheel fall to the default and leave it
    // running.
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK: return true;
        default: return false;
    }
}

// Turns the record read back from a font handle into the platform's font value. Height and weight
// are taken over as they are, sign included, while the byte flags become true for any nonzero
// value.
tavo::Font fontOf(const LOGFONTW& logFont) {
    tavo::Font font;
    font.kind = 0;
    font.faceName = orsa::BasicString(logFont.lfFaceName);
    font.height = logFont.lfHeight;
    font.weight = logFont.lfWeight;
    font.italic = logFont.lfItalic != 0;
    font.underline = logFont.lfUnderline != 0;
    font.strikeOut = logFont.lfStrikeOut != 0;
    font.flags = kDescribedFontParts;
    return font;
}

}  // namespace

const com::InterfaceEntry* InplaceTextEditor::interfaceMap() {
    static const com::InterfaceEntry map[] = {
        com::entry<InplaceTextEditor, IControlOwner>(), com::entry<InplaceTextEditor, IControlSite>(),
        com::entry<InplaceTextEditor, IControlContainer>(), com::entry<InplaceTextEditor, IControlEvents>(),
        com::endOfMap()};
    return map;
}

// Answers only the filter interface itself and passes every other query to the editor, whose
// interface map does not list the filter. The reference counted here is the editor's, since AddRef
// forwards to it.
HRESULT InplaceTextEditor::FilterEntry::QueryInterface(const GUID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IMessageFilter::iid) {
        *out = static_cast<IMessageFilter*>(this);
        AddRef();
        return S_OK;
    }
    return editor_.QueryInterface(iid, out);
}

// Works as FilterEntry's query does, with the mouse hook as the one interface answered on the
// spot.
HRESULT InplaceTextEditor::HookEntry::QueryInterface(const GUID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IInplaceEditorHook::iid) {
        *out = static_cast<IInplaceEditorHook*>(this);
        AddRef();
        return S_OK;
    }
    return editor_.QueryInterface(iid, out);
}

tavo::InterfacePtr<InplaceTextEditor> InplaceTextEditor::create(ControlBase& control, InplaceEditorOwner& owner,
                                                                const TitleEditLayout& layout) {
    // The editor is only filled in here: no hook is registered and no box exists until open() is
    // called.
    auto editor = tavo::InterfacePtr<InplaceTextEditor>::adopt(com::makeObject<InplaceTextEditor>());
    editor->ownerControl = &control;
    editor->owner = &owner;
    editor->layout = layout;
    return editor;
}

// Covers an editor dropped without close(). After a close() both calls return at once, and the
// owner gets no news from here.
InplaceTextEditor::~InplaceTextEditor() {
    removeHooks();
    releaseTextBox();
}

void InplaceTextEditor::open(IUnknown* schemaContext) {
    if (IWindowService* windows = getWindowService()) {
        // Remembered only when the service was there to take the filter, so removeHooks() takes
        // back just what was added.
        filterRegistration = &filterEntry;
        windows->addMessageFilter(filterRegistration);
    }
    if (IUIService* ui = getUIService()) ui->installMouseHook(&hookEntry);
    hooksInstalled = true;
    setup(schemaContext);
}

void InplaceTextEditor::setup(IUnknown* schemaContext) {
    createTextBoxElement(editControl);
    // Without a box there is nothing to set up, and hasTextBox() stays false.
    if (!editControl || !ownerControl) return;
    editControl->setOwner(static_cast<IControlOwner*>(this));

    auto window = tavo::queryInterface<IControlWindow>(editControl.get());
    if (window) {
        window->attach(ownerControl->hwnd());
        window->moveTo(layout.titleRect);
    }
    if (auto editor = tavo::queryInterface<IValueEditor>(editControl.get())) {
        editor->setPlainText(true);
        editor->setMultiLine(layout.multiLine);
        editor->setSpinButtons(false);
        editor->setAutoScroll(false);
        editor->setLayoutPair(0, 0);
        editor->setWordWrap(true);
        editor->setMode(layout.horizontalAlignment);
        editor->setVerticalMode(layout.verticalAlignment);
        if (auto options = tavo::queryInterface<ITextBoxOptions>(editControl.get())) options->setChoiceButton(false);
        // The box breaks lines with a line feed alone.
        shownText = tavo::replace_all(layout.titleText, u"\r\n", u"\n");
        // Kept in the form the box receives, because commit() compares against it. A title
        // "a\r\nb" is shown and stored as "a\nb"; compared with the original instead, an untouched
        // text would count as changed.
        editor->setEditText(shownText);
    }
    if (auto attached = tavo::queryInterface<IAttachedObjects>(editControl.get())) {
        attached->attachObject(ownerControl->getContextObject(), kStyleContextKind);
        attached->attachObject(schemaContext, kSchemaContextKind);
    }
    applyFont();
    if (auto appearance = tavo::queryInterface<IControlAppearance>(editControl.get())) {
        appearance->setColor(5, tavo::Color::fromRgb(layout.textColorValue));
        appearance->setColor(4, tavo::Color::fromRgb(layout.backColorValue));
        tavo::TqBorder border;
        border.kind = tavo::TqBorder::kStyle;
        border.styleId = tavo::CompositeID{GUID{}, layout.borderValue};
        appearance->setBorder(border);
    }
    if (auto form = tavo::queryInterface<IFormControl>(editControl.get())) {
        form->setActive(true);
        form->setFocused(true);
    }
    if (auto editor = tavo::queryInterface<IValueEditor>(editControl.get())) {
        editor->setSelectAllOnFocus(true);
        editor->setCaretAtEnd(false);
    }
    // Shown only now, when text, font, colours and border are in place, and activated after that.
    if (window) window->setShown(true);
    if (auto form = tavo::queryInterface<IFormControl>(editControl.get())) form->activate(0);
}

// The control's font as the owner gives it for the edit, made at the owner's zoom.
void InplaceTextEditor::applyFont() {
    auto appearance = tavo::queryInterface<IControlAppearance>(editControl.get());
    IUIService* ui = getUIService();
    // Leaving early here, or below without a handle, keeps whatever font the box already has.
    if (!appearance || !ui || !ownerControl) return;
    tavo::Font font;
    ownerControl->getFont(font);
    tavo::InterfacePtr<IUnknown> styleProvider;
    std::int32_t percent = 100;
    // The owner may change all three: the font starts as the control's, the provider as null and
    // the zoom as 100 percent.
    owner->getEditorFont(font, styleProvider, percent);
    pixan::HFONT handle = ui->createFontHandle(font, styleProvider.get(), percent, tavo::kInvalidTqStyleEntryId);
    if (!handle) return;
    LOGFONTW logFont{};
    // The font is read back from the finished handle, so the box gets the measurements the service
    // made at that zoom. Only a completely filled record is used, and it is a copy, so the handle
    // can be released right after.
    if (moduleVirtualGdi && moduleVirtualGdi->getObject(handle, sizeof(logFont), &logFont) == sizeof(logFont))
        appearance->setFont(fontOf(logFont));
    ui->releaseFontHandle(handle);
}

// Returning true uses the message up, false lets it go on. The box's own filter is asked first, so
// a key it takes never reaches the cases below.
bool InplaceTextEditor::filterMessage(const MSG* message) {
    if (!message) return false;
    if (auto boxFilter = tavo::queryInterface<IMessageFilter>(editControl.get());
        boxFilter && boxFilter->preTranslateMessage(message))
        return true;
    IWindowService* windows = getWindowService();
    pelta::Window* box = textBoxWindow();
    // Only key presses made while the box's window has the focus can end the edit from here.
    if (message->message != WM_KEYDOWN || !windows || !box || windows->getFocusWindow() != box->hwnd()) return false;
    switch (message->wParam) {
        case VK_TAB:
            // Must come before the new Tab is sent: commit() closes the editor and so removes this
            // filter, which would otherwise catch that Tab again.
            commit();
            // The form moves the focus on when it gets the Tab itself.
            keybd_event(VK_TAB, 0, 0, 0);
            keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
            return true;
        case VK_RETURN:
            // With Shift the box takes the key: a new line.
            if (GetKeyState(VK_SHIFT) < 0) return false;
            commit();
            return true;
        case VK_ESCAPE: close(); return true;
        default: return false;
    }
}

LRESULT InplaceTextEditor::onMouseHook(int code, UINT messageId, const MSG* message) {
    // A negative code is passed over, as is usual for Windows hooks, and so is anything but a
    // press.
    if (code < 0 || !message || !isPointerPress(messageId)) return 1;
    pelta::Window* box = textBoxWindow();
    if (!editControl || (box && pelta::get_msg_target(message) == box)) return 1;
    // The click that ends the edit must not also select or drag.
    if (messageId == WM_LBUTTONDOWN && owner) owner->swallowNextClick();
    // The owner has to hear of the click before this call, which ends the edit. Other buttons and
    // double clicks commit as well, but without asking for a click to be swallowed.
    commit();
    return 1;
}

void InplaceTextEditor::commit() {
    // With no box there is no text to hand over, but the owner still learns through close() that
    // the edit ended.
    if (!editControl) {
        close();
        return;
    }
    orsa::BasicString text;
    if (auto editor = tavo::queryInterface<IValueEditor>(editControl.get())) editor->getEditText(text);
    // An unchanged text records no undo step.
    if (!(text == shownText) && owner) owner->takeEditedText(text);
    close();
}

void InplaceTextEditor::close() {
    // The editor may lose its last reference on the way (the control lets go of it).
    tavo::InterfacePtr<InplaceTextEditor> keepAlive(this);
    // Hooks go first, so that messages raised while the box is taken down no longer come back to
    // this editor.
    removeHooks();
    releaseTextBox();
    if (!ownerControl) return;
    owner->onEditorClosed();
    // An edit that ends cancels a click still waiting to begin one.
    ownerControl->cancelClickWait();
    if (ownerControl->isWindow()) {
        // The qualified name runs ControlBase's own redraw, even where a derived control overrides
        // it.
        ownerControl->ControlBase::redraw(false);
        ownerControl->activate(0);
    }
}

bool InplaceTextEditor::preTranslateKey(MSG* message, bool) {
    // A second way for Esc to end the edit, for a key that arrives through the site interface and
    // not through the message filter.
    if (!message || message->message != WM_KEYDOWN || message->wParam != VK_ESCAPE) return false;
    close();
    return true;
}

void InplaceTextEditor::placeControl() {
    if (auto placement = tavo::queryInterface<IControlPlacement>(editControl.get())) placement->moveTo(layout.titleRect);
}

void InplaceTextEditor::redrawControlRect(const tavo::Rect& rect, bool flag) {
    if (ownerControl) ownerControl->redrawRect(rect, flag);
}

pelta::Window* InplaceTextEditor::textBoxWindow() {
    auto window = tavo::queryInterface<IControlWindow>(editControl.get());
    return window ? window->getWindow() : nullptr;
}

void InplaceTextEditor::removeHooks() {
    // The flag makes a repeated call harmless: close() clears it and the destructor then finds
    // nothing to do.
    if (!hooksInstalled) return;
    if (filterRegistration) {
        if (IWindowService* windows = getWindowService()) windows->removeMessageFilter(filterRegistration);
        filterRegistration = nullptr;
    }
    if (IUIService* ui = getUIService()) ui->removeMouseHook(&hookEntry, 0);
    hooksInstalled = false;
}

void InplaceTextEditor::releaseTextBox() {
    if (!editControl) return;
    // Moved out before the box is touched, so a call that comes back during the steps below finds
    // editControl empty and does not release the box twice.
    tavo::InterfacePtr<IOwned> box = std::move(editControl);
    if (auto form = tavo::queryInterface<IFormControl>(box.get())) {
        form->setFocused(false);
        form->setActive(false);
    }
    if (auto window = tavo::queryInterface<IControlWindow>(box.get())) window->detach();
    // The box holds this editor as a plain owner pointer set in setup(). Clearing it keeps a box
    // that someone else still references from calling an editor that is gone.
    box->setOwner(nullptr);
}

}  // namespace drafel
