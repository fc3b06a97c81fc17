// ControlBase's message hook: which window messages the control handles itself,
// which it first offers to the form's site, and which it leaves to the window
// library; with the focus, hint, context-menu and text-query handlers, the shortcut
// key filter, the control scale and the gesture configuration.
#include <algorithm>

#include "control/base/ControlBase.h"

#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "win/user.h"

#include "control/base/WindowRects.h"

namespace drafel {

namespace {

// The context menu of a form control is opened as this command of the command table.
constexpr GUID kContextMenuCommandGroup = com::guid("B78F2E80-EC68-11D4-9DCF-0050BAE2BC79");
constexpr std::int32_t kContextMenuCommandNumber = 103;

// Text query codes of WM_PELTA_QUERYTEXT.
constexpr WPARAM kQueryItemText = 0;
constexpr WPARAM kQueryKindName = 2;
constexpr WPARAM kQueryName = 3;
constexpr WPARAM kQueryNote = 4;

constexpr int kActivateByClick = 4;

bool isMouseMessage(UINT message) { return message >= 0x200 && message <= 0x20D; }
// This range holds character and key-up messages as well as key-downs, so a handler that wants
// key-downs only has to test for them, as isShortCutKey does.
bool isKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// Names of the platform's form-element classes, compared in this order (a later
// match wins).
struct KindName {
    GUID classId;
    const char16_t* name;
};
constexpr KindName kKindNames[] = {
    {com::guid("4A5D153A-6FAF-4573-87F4-3FA57AC038B4"), u"TextBox"},
    {com::guid("4F2DEFD2-5243-4166-B7F2-3E7FFC5F6394"), u"Label"},
    {com::guid("24385F72-A64B-4C59-8186-08A84BB3E60D"), u"CheckBox"},
    {com::guid("FE1F5367-B6F5-435C-9579-4407A8FF9EA6"), u"RadioButton"},
    {com::guid("D03239BB-951A-4278-9A1E-45E31D9A69EC"), u"ProgressBar"},
    {com::guid("314D6FF8-FDDC-40CA-A3C0-1051FFE7AA11"), u"TrackBar"},
    {com::guid("B54F9C1C-8591-4771-BD23-CF053AD36ED9"), u"Splitter"},
    {com::guid("122B1C03-A416-11D4-A8AA-00C0DF47968E"), u"Button"},
    {com::guid("415B6D02-BA29-11D4-A8C1-00C0DF47968E"), u"GroupBox"},
    {com::guid("18118332-ABE4-11D4-A8B8-00C0DF47968E"), u"PictureBox"},
    {com::guid("2DD8E24F-EA53-4AAB-A45E-A973EB59375F"), u"TableBox"},
    {com::guid("EA83FE3A-AC3C-4CCE-8045-3DDDF35B28B1"), u"TableBox"},
    {com::guid("7F40EBFA-6A5B-43C5-BC24-60AD2D024C89"), u"CalendarBox"},
    {com::guid("12735FB0-15FD-11D4-9403-008048DA11F9"), u"Panel"},
};

// The loop has no early exit, which is what lets a later entry win. A class that is not in the
// table gives an empty name, and answerTextQuery turns that into FALSE.
orsa::BasicString kindNameOf(const GUID& classId) {
    orsa::BasicString name;
    for (const KindName& entry : kKindNames)
        if (entry.classId == classId) name = entry.name;
    return name;
}

MSG messageRecord(UINT message, WPARAM wParam, LPARAM lParam, POINT point) {
    MSG record;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    record.pt = point;
    return record;
}

// The modifier mask a key message carries for the shortcut comparison: Alt (the
// context bit) counts for a plain key-down only together with Ctrl, since Windows
// sends Alt+key as WM_SYSKEYDOWN.
std::uint8_t shortCutModifiers(const MSG& message) {
    std::uint8_t mask = 0;
    const bool ctrl = pelta::isCtrlPressed();
    if (GetKeyState(VK_SHIFT) < 0) mask |= tavo::ShortCut::kShift;
    if (ctrl) mask |= tavo::ShortCut::kCtrl;
    // Bit 29 of lParam is the context bit: 0x20000000 shifted right by 29 gives 1. With WM_KEYDOWN
    // and Ctrl held it adds kAlt beside kCtrl; with WM_KEYDOWN alone it is ignored; with
    // WM_SYSKEYDOWN it counts with or without Ctrl.
    const bool context = (static_cast<std::uint32_t>(message.lParam) >> 29) & 1u;
    if (context && !(message.message == WM_KEYDOWN && !ctrl)) mask |= tavo::ShortCut::kAlt;
    return mask;
}

}  // namespace

// A message passes up to four stages: mouse messages go to onMouseMessage, key messages to
// preTranslateKeyMessage, what is left to the switch, and what the switch breaks out of to the
// window library. TRUE ends the way at any stage, with the answer in result. A left click that the
// site leaves alone thus passes onMouseMessage and still reaches onLeftClick through the switch.
BOOL ControlBase::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD mapId) {
    if (mapId != 0) return FALSE;
    if (isMouseMessage(message)) {
        BOOL handled = TRUE;
        const LRESULT answer = onMouseMessage(message, wParam, lParam, handled);
        if (handled) {
            result = answer;
            return TRUE;
        }
    }
    if (isKeyMessage(message) && preTranslateKeyMessage(message, wParam, lParam)) {
        result = 0;
        return TRUE;
    }
    BOOL handled = TRUE;
    switch (message) {
        case WM_SETFOCUS:
            if (mode == 0) {
                if (pelta::BaseWindow* target = getFocusTarget()) pelta::set_focus(target);
            } else {
                focusActiveChild(wParam);
            }
            result = 0;
            return TRUE;
        case WM_KILLFOCUS:
            if (mode == 0) {
                notifyFocusLost();
            } else {
                cancelInteraction(wParam);
            }
            result = 0;
            return TRUE;
        case WM_SETCURSOR: {
            if (site) {
                POINT cursor{};
                GetCursorPos(&cursor);
                // WM_SETCURSOR carries no position, so the record gets the cursor's current screen
                // position; it stays at 0, 0 if that cannot be read.
                MSG record = messageRecord(message, wParam, lParam, cursor);
                if (site->preTranslateMouse(&record, true)) {
                    result = 1;
                    return TRUE;
                }
            }
            // The library's own handling would only ask onSetCursor again; when it
            // declines, the window's default shows the class cursor.
            if (onSetCursor(wParam, lParam)) {
                result = 1;
                return TRUE;
            }
            return pelta::BaseWindow::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
        }
        case WM_LBUTTONDOWN:
            onLeftClick(wParam, lParam);
            result = 0;
            return TRUE;
        case WM_SIZE:
            onSizeMessage(wParam, lParam);
            result = 0;
            return TRUE;
        case WM_PELTA_SHOWHINT: {
            const LRESULT answer = onShowHint(message, wParam, lParam, handled);
            if (handled) {
                result = answer;
                return TRUE;
            }
            break;
        }
        case WM_PELTA_GETCONTROL: {
            // The caller passes the address of an interface pointer. QueryInterface takes a
            // reference for the caller, who must release it, and a pointer already in the slot is
            // released before it is overwritten. The slot must therefore hold null or a valid
            // owned pointer, not leftover memory. A null lParam still answers 1.
            auto** slot = reinterpret_cast<IUnknown**>(lParam);
            if (slot) {
                IUnknown* identity = nullptr;
                static_cast<IFormControl*>(this)->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity));
                if (*slot) (*slot)->Release();
                *slot = identity;
            }
            result = 1;
            return TRUE;
        }
        case WM_CONTEXTMENU: {
            const LRESULT answer = onContextMenu(message, wParam, lParam, handled);
            if (handled) {
                result = answer;
                return TRUE;
            }
            break;
        }
        case WM_ENABLE:
            // The redraw is extra: the break passes the message on, so the library still does its
            // own work on WM_ENABLE.
            redraw(false);
            break;
        case WM_PELTA_QUERYTEXT:
            result = answerTextQuery(message, wParam, lParam, handled);
            return TRUE;
        default: break;
    }
    return pelta::Window::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
}

// True when the site or the control consumed the key. In mode 0 the control itself
// never sees a key while its edit state is blocked: the site has it before and after.
bool ControlBase::preTranslateKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!site) return false;
    // The second call must reach the same site as the first, even if dispatchKeyMessage changes
    // the member in between.
    const tavo::InterfacePtr<IControlSite> held = site;
    MSG record = messageRecord(message, wParam, lParam, POINT{});
    if (held->preTranslateKey(&record, true)) return true;
    // With mode 0 and editing blocked, the short circuit skips the dispatch, and the site gets
    // both calls in a row, told apart by the flag: true, then false. Otherwise the control has its
    // turn between the two.
    if (!(mode == 0 && isEditBlocked()) && dispatchKeyMessage(message, wParam, lParam)) return true;
    return held->preTranslateKey(&record, false);
}

// A left click activates the control first; a refused activation swallows the click
// unless the owner's form item lets the control act through it.
void ControlBase::onLeftClick(WPARAM wParam, LPARAM lParam) {
    bool goOn = activate(kActivateByClick);
    if (!goOn && activatesThroughOwner()) {
        auto kind = tavo::queryInterface<IFormItemKind>(ownerFormItem());
        goOn = kind && kind->acceptsActivation();
    }
    if (goOn) onLButtonDown(wParam, lParam);
}

// Negative sizes (a window shrunk below its frame) count as 0.
void ControlBase::onSizeMessage(WPARAM wParam, LPARAM lParam) {
    const int width = std::max(0, GET_X_LPARAM(lParam));
    const int height = std::max(0, GET_Y_LPARAM(lParam));
    // Width goes into the low 16 bits and height into the high ones, as in WM_SIZE itself. A width
    // of -3 with a height of 20 becomes 0 and 20, so onResized gets 0x00140000.
    onResized(wParam, static_cast<LPARAM>(static_cast<std::uint32_t>(width) | (static_cast<std::uint32_t>(height) << 16)));
}

LRESULT ControlBase::onMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    handled = TRUE;
    // A control that is not live swallows mouse messages: handled stays TRUE, so neither the site
    // nor the switch sees them.
    if (!live) return 0;
    if (mode == 0 && isEffectivelyEnabled()) {
        if (message == WM_LBUTTONDOWN) {
            auto selection = tavo::queryInterface<IFormItemSelection>(site.get());
            // The click is judged before the site sees it further down, so the test reads the
            // selection as it was before this click. Only a control already selected alone starts
            // the wait for editing, and a double click cancels it.
            if (selection && selection->isSelectedAlone() && canBeginEdit())
                armClickWait(kClickEditTimerId, kClickEditDelayMs);
        } else if (message == WM_LBUTTONDBLCLK) {
            cancelClickWait();
        }
    }
    if (site) {
        const tavo::Point point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        POINT screen = toPOINT(point);
        ClientToScreen(&screen);
        MSG record = messageRecord(message, wParam, lParam, screen);
        if (site->preTranslateMouse(&record, isPointActive(point))) return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT ControlBase::onShowHint(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = TRUE;
    if (!live) return 0;
    orsa::BasicString text;
    bool show;
    if (mode == 0) {
        show = hasHostText(text);
    } else {
        getText(text);
        show = !text.isBlank();
    }
    if (show)
        if (IUIService* ui = getUIService()) ui->showHint(text, this, contextObject.get(), 0, 0, 0);
    // The answer is 1 also when there was no text or no UI service; only a control that is not
    // live answers 0.
    return 1;
}

LRESULT ControlBase::onContextMenu(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
    if (mode == 0) {
        // Mode 0 leaves the message to the window library. In other modes each exit below counts
        // as handled, so the library is not asked when the site has no menu.
        handled = FALSE;
        return 0;
    }
    handled = TRUE;
    ContextMenuRequest request;
    request.command = tavo::CompositeID(kContextMenuCommandGroup, kContextMenuCommandNumber);
    request.point = tavo::Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Windows sends -1, -1 when the menu was called by keyboard, so the control's own screen
    // origin takes the place of the pointer position.
    if (request.point.x == -1 && request.point.y == -1) {
        getScreenOrigin(request.point);
        request.fromKeyboard = true;
    }
    if (!site) return 0;
    IUnknown* menu = nullptr;
    site->getContextMenu(&menu, request.point);
    if (!menu) return 0;
    request.menu = menu;
    // setFocus can run other handlers, which is why site is tested again on the next line. The
    // reference from getContextMenu is given back by the Release at the end; a new early return in
    // between must release it too.
    setFocus();
    request.scalePercent = site ? site->getScalePercent() : request.scalePercent;
    request.interfaceVariant = clientInterfaceVariant();
    if (IUIService* ui = getUIService()) ui->showContextMenu(request, 0);
    menu->Release();
    return 0;
}

LRESULT ControlBase::answerTextQuery(UINT, WPARAM code, LPARAM lParam, BOOL& handled) {
    handled = TRUE;
    auto* text = reinterpret_cast<orsa::BasicString*>(lParam);
    if (!text) return FALSE;
    // Item text concerns the owner's form item as a whole: its title first, its kind text only if
    // the item offers no title interface.
    if (code == kQueryItemText) {
        if (!owner) return FALSE;
        IUnknown* formItem = ownerFormItem();
        if (auto itemTitle = tavo::queryInterface<IFormItemTitle>(formItem)) {
            itemTitle->getTitleText(*text);
            return TRUE;
        }
        if (auto kind = tavo::queryInterface<IFormItemKind>(formItem)) {
            kind->getKindText(*text);
            return TRUE;
        }
        return FALSE;
    }
    if (code != kQueryKindName && code != kQueryName && code != kQueryNote) return FALSE;
    auto ownerSite = tavo::queryInterface<IControlSite>(owner.get());
    if (!ownerSite) return FALSE;
    // The other three codes first ask the owner's form item about the entry whose id ownerSite
    // gives. Unless it answers, the kind name falls back on the class table and the name on the
    // status text; a note has no fallback and gives FALSE.
    if (auto itemTitle = tavo::queryInterface<IFormItemTitle>(ownerFormItem())) {
        const std::int32_t itemId = ownerSite->getSiteItemId();
        const bool answered = code == kQueryKindName ? itemTitle->getKindName(itemId, *text)
                              : code == kQueryName   ? itemTitle->getItemName(itemId, *text)
                                                     : itemTitle->getItemNote(itemId, *text);
        if (answered) return TRUE;
    }
    if (code == kQueryKindName) {
        *text = kindNameOf(getClassId());
        return text->empty() ? FALSE : TRUE;
    }
    if (code == kQueryName) {
        SiteStatusText status;
        ownerSite->getStatusText(status);
        if (status.text.empty()) return FALSE;
        // The status text ends in the shortcut suffix " (...)" of getShortCutText.
        const std::size_t suffix = status.text.find(orsa::BasicString(u" ("));
        // "Save (Ctrl+S)" is cut at index 4 and gives "Save"; a text without a suffix is answered
        // whole.
        if (suffix != orsa::BasicString::npos) status.text.erase(suffix);
        *text = status.text;
        return TRUE;
    }
    return FALSE;
}

// --- IKeyFilter, IControlScale, gestures ------------------------------------------------------------

bool ControlBase::matchesShortCut(const MSG& message) {
    // Shortcuts work outside mode 0 only. An empty shortcut is ruled out first, and the modifiers
    // must be exactly the same, so Ctrl+Shift+S does not trigger a Ctrl+S.
    const tavo::ShortCut* current = getShortCutPtr();
    return mode != 0 && current && !current->isEmpty() && current->key == LOWORD(message.wParam) &&
           current->modifiers == shortCutModifiers(message);
}

bool ControlBase::isShortCutKey(const MSG& message) {
    // Only the two key-down messages activate the control, so releasing the key does not do it a
    // second time; isMnemonicKey answers for the whole key range and activates nothing.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (!matchesShortCut(message)) return false;
    activate();
    return true;
}

bool ControlBase::isMnemonicKey(const MSG& message) {
    return isKeyMessage(message.message) && matchesShortCut(message);
}

void ControlBase::setScale(std::int32_t percent) {
    // An unchanged scale ends here and spares the font a needless renewal.
    if (percent == fontScalePercent) return;
    fontScalePercent = percent;
    applyFont(visual::kFont, font, fontScalePercent);
}

// In mode 0 the form decides about gestures; the configuration stays as it came.
void ControlBase::queryGestureConfig(const POINT& screenPoint, pelta::GestureConfig& config) {
    if (mode != 0) pelta::Window::queryGestureConfig(screenPoint, config);
}

}  // namespace drafel
