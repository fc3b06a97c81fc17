// Delivery of the host's input events to windows, as the system routes its input:
// pointer events to the capture holder or the window under the pointer, keys and
// characters to the focus window, each with the key state of its event.
#include "cursor_table.h"
#include "focus_capture.h"
#include "key_state.h"
#include "painter.h"
#include "pelta/input_state.h"
#include "pelta/window_registry.h"
#include "platform/input.h"
#include "win/messages.h"
#include "win/user.h"
#include "win/virtual_keys.h"

namespace pelta {
namespace {

using Kind = platform::InputEvent::Kind;

HWND& chosenInputWindow() {
    static HWND window;
    return window;
}

MouseHook& installedMouseHook() {
    static MouseHook hook;
    return hook;
}

MessageFilter& installedMessageFilter() {
    static MessageFilter filter;
    return filter;
}

// Builds the MSG that hooks and filters inspect. SendMessage takes the bare values, so changes to
// this structure do not reach the window.
MSG messageFor(BaseWindow& target, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = target.hwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetMessageTime();
    GetCursorPos(&msg.pt);
    return msg;
}

// Sends a key or character message unless the loop's filter takes it first.
void sendKeyMessage(BaseWindow& target, UINT message, WPARAM wParam, LPARAM lParam) {
    // The filter is copied before it runs, so a filter that installs another one does not replace
    // the callable being executed.
    if (const MessageFilter filter = installedMessageFilter()) {
        const HWND handle = target.hwnd();
        if (filter(messageFor(target, message, wParam, lParam))) return;
        // The filter may have destroyed the window, which would leave target dangling, so the
        // handle is looked up again before sending.
        if (!fromHandle(handle)) return;
    }
    target.SendMessage(message, wParam, lParam);
}

bool isPointerEvent(Kind kind) {
    return kind == Kind::pointerMove || kind == Kind::buttonDown || kind == Kind::buttonUp ||
           kind == Kind::doubleClick || kind == Kind::wheel;
}

int buttonKey(platform::Button button) {
    switch (button) {
        case platform::Button::right: return VK_RBUTTON;
        case platform::Button::middle: return VK_MBUTTON;
        default: return VK_LBUTTON;
    }
}

// The down, up and double-click messages of a button.
UINT buttonMessage(platform::Button button, Kind kind) {
    // Each button's messages are consecutive: WM_RBUTTONDOWN is 0x204, its up message 0x205 and
    // its double click 0x206.
    const UINT base = button == platform::Button::right    ? WM_RBUTTONDOWN
                      : button == platform::Button::middle ? WM_MBUTTONDOWN
                                                           : WM_LBUTTONDOWN;
    switch (kind) {
        case Kind::buttonUp: return base + 1;
        case Kind::doubleClick: return base + 2;
        default: return base;
    }
}

// The flags come from the key state after the event has been applied, so a button-down message
// includes its own button and a button-up message does not.
WPARAM mouseKeys() {
    const KeyState& keys = KeyState::instance();
    WPARAM flags = 0;
    if (keys.isDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (keys.isDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (keys.isDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (keys.isDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (keys.isDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

bool isExtendedKey(int key) {
    // VK_PRIOR to VK_DOWN is the unbroken run 0x21 to 0x28: Page Up, Page Down, End, Home and the
    // four arrows.
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE || key == VK_RCONTROL ||
           key == VK_RMENU || key == VK_DIVIDE || key == VK_LWIN || key == VK_RWIN || key == VK_APPS;
}

// Packs a repeat count of 1 into the low word and the flags into the high word. A first press of
// VK_LEFT without Alt gives 0x01000001, and its release, with KF_REPEAT and KF_UP added, gives
// 0xC1000001. The scan code bits stay zero.
LPARAM keyParam(int key, bool previouslyDown, bool goingUp) {
    WORD flags = 0;
    if (isExtendedKey(key)) flags |= KF_EXTENDED;
    if (KeyState::instance().isDown(VK_MENU)) flags |= KF_ALTDOWN;
    if (previouslyDown) flags |= KF_REPEAT;
    if (goingUp) flags |= KF_UP;
    return MAKELPARAM(1, flags);
}

// Alt without Ctrl makes the system variants, and so do Alt and F10 themselves.
bool isSystemKey(int key) {
    const KeyState& keys = KeyState::instance();
    // The test on the key itself matters for releasing Alt: VK_MENU is already up in the key state
    // by then, yet its message must still be WM_SYSKEYUP.
    return (keys.isDown(VK_MENU) && !keys.isDown(VK_CONTROL)) || key == VK_MENU || key == VK_F10;
}

// Returns false only when no enabled window lies under the pointer. Once a target is found the
// event counts as delivered, even if a handler destroys the window midway.
bool deliverPointer(const platform::InputEvent& event) {
    const platform::ScreenPoint at = platform::eventScreenPoint(event);
    const POINT screen{at.x, at.y};
    // A capture holder gets the event wherever the pointer is, and without the enabled test made
    // for a window found by position.
    BaseWindow* target = fromHandle(FocusAndCapture::instance().capture());
    const bool captured = target != nullptr;
    if (!target) {
        target = WindowRegistry::instance().windowFromPoint(screen);
        if (!target || !target->isEnabled()) return false;
    }
    const HWND handle = target->hwnd();
    const UINT message = event.kind == Kind::pointerMove ? WM_MOUSEMOVE
                         : event.kind == Kind::wheel     ? WM_MOUSEWHEEL
                                                         : buttonMessage(event.button, event.kind);
    // The window may choose its cursor before the mouse message arrives. This is skipped under
    // capture, for the wheel and for button releases.
    if (!captured && message != WM_MOUSEWHEEL && event.kind != Kind::buttonUp) {
        target->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(handle.id), MAKELPARAM(HTCLIENT, message));
        // Each call into a handler can destroy the window, so the pointer is fetched again from
        // the handle before its next use.
        if (!(target = fromHandle(handle))) return true;
    }
    if (message == WM_MOUSEWHEEL) {
        // Wheel messages carry screen coordinates, unlike the other mouse messages, and hold the
        // delta in the high word of wParam with the key flags in the low word.
        target->SendMessage(message, MAKEWPARAM(static_cast<int>(mouseKeys()), event.delta),
                            MAKELPARAM(screen.x, screen.y));
        return true;
    }
    POINT client = screen;
    target->ScreenToClient(&client);
    const bool press = event.kind == Kind::buttonDown || event.kind == Kind::doubleClick;
    if (press) {
        // The hook sees presses and double clicks ahead of the window. Its result is not used, so
        // it can observe a press but cannot hold it back.
        if (const MouseHook hook = installedMouseHook()) {
            hook(0, message, messageFor(*target, message, mouseKeys(), MAKELPARAM(client.x, client.y)));
            if (!(target = fromHandle(handle))) return true;
        }
    }
    target->SendMessage(message, mouseKeys(), MAKELPARAM(client.x, client.y));
    return true;
}

// keyWasDown has to be sampled by the caller before the event is applied, since by now the key
// state already shows the key as down.
bool deliverKey(const platform::InputEvent& event, bool keyWasDown) {
    BaseWindow* target = fromHandle(FocusAndCapture::instance().focus());
    if (!target || !target->isEnabled()) return false;
    const HWND handle = target->hwnd();
    const int key = static_cast<int>(event.virtualKey);
    switch (event.kind) {
        case Kind::keyDown: {
            const UINT message = isSystemKey(key) ? WM_SYSKEYDOWN : WM_KEYDOWN;
            sendKeyMessage(*target, message, static_cast<WPARAM>(key), keyParam(key, keyWasDown, false));
            // event.repeat counts the messages after the first, so a value of 2 sends three in
            // all, the later two marked KF_REPEAT. They go to the window that had the focus at the
            // start, even if a handler moves it, and stop once that window is gone.
            for (std::uint32_t i = 0; i < event.repeat && (target = fromHandle(handle)); ++i) {
                sendKeyMessage(*target, message, static_cast<WPARAM>(key), keyParam(key, true, false));
            }
            return true;
        }
        case Kind::keyUp: {
            const UINT message = isSystemKey(key) ? WM_SYSKEYUP : WM_KEYUP;
            sendKeyMessage(*target, message, static_cast<WPARAM>(key), keyParam(key, true, true));
            return true;
        }
        // Only character events get here, because deliverInputEvent() passes on no other kinds
        // besides key down and key up.
        default: {
            const KeyState& keys = KeyState::instance();
            // isSystemKey() would be wrong here, since it compares virtual keys and this is a
            // character code: 'y' is 0x79, the same number as VK_F10.
            const bool system = keys.isDown(VK_MENU) && !keys.isDown(VK_CONTROL);
            sendKeyMessage(*target, system ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(event.character),
                           keyParam(0, false, false));
            return true;
        }
    }
}

}  // namespace

// --- Input state ------------------------------------------------------------------------

BaseWindow* get_capture() { return fromHandle(FocusAndCapture::instance().capture()); }
BaseWindow* get_focus() { return fromHandle(FocusAndCapture::instance().focus()); }
void set_focus(BaseWindow* window) { FocusAndCapture::instance().setFocus(window ? window->hwnd() : HWND{}); }

bool isShiftPressed() { return KeyState::instance().isDown(VK_SHIFT); }
bool isCtrlPressed() { return KeyState::instance().isDown(VK_CONTROL); }
bool isAltPressed() { return KeyState::instance().isDown(VK_MENU); }

// Swaps Left and Right for right-to-left layouts and passes other keys through unchanged.
int fix_vkey_direction(int virtualKey, bool rightToLeft) {
    if (!rightToLeft) return virtualKey;
    if (virtualKey == VK_LEFT) return VK_RIGHT;
    if (virtualKey == VK_RIGHT) return VK_LEFT;
    return virtualKey;
}

void setInputWindow(HWND window) { chosenInputWindow() = window; }

BaseWindow* get_msg_target(const MSG* message) { return message ? fromHandle(message->hwnd) : nullptr; }
void setMouseHook(MouseHook hook) { installedMouseHook() = std::move(hook); }
void setMessageFilter(MessageFilter filter) { installedMessageFilter() = std::move(filter); }

// A chosen window that no longer exists is passed over in favour of the first window without a
// parent, in registry order. The result is null when there is none.
BaseWindow* inputWindow() {
    if (BaseWindow* chosen = fromHandle(chosenInputWindow())) return chosen;
    for (BaseWindow* window : WindowRegistry::instance().windows()) {
        if (!window->getParent()) return window;
    }
    return nullptr;
}

// Focus and capture are dropped without messages to their holders, and the hook, the filter and
// the chosen window are cleared as well.
void resetInputState() {
    KeyState::instance().reset();
    FocusAndCapture::instance().reset();
    CursorTable::instance().reset();
    chosenInputWindow() = nullptr;
    installedMouseHook() = nullptr;
    installedMessageFilter() = nullptr;
}

}  // namespace pelta

namespace platform {

// Event coordinates are relative to the client area of the input window. Without such a window
// they are taken as screen coordinates unchanged.
ScreenPoint eventScreenPoint(const InputEvent& event) {
    POINT point{event.x, event.y};
    if (pelta::BaseWindow* window = pelta::inputWindow()) window->ClientToScreen(&point);
    return ScreenPoint{point.x, point.y};
}

// Applies the event to the key state and pointer position before any handler runs, so handlers
// asking about either see the state after the event. Presses and releases outlast the scope, while
// the modifiers last only as long as it does.
InputEventScope::InputEventScope(const InputEvent& event)
    : heldBefore_(pelta::KeyState::instance().holdModifiers(event.modifiers)) {
    auto& keys = pelta::KeyState::instance();
    switch (event.kind) {
        case InputEvent::Kind::buttonDown:
        // A double click stands for the second press, so the button must go down here for its
        // later release to match.
        case InputEvent::Kind::doubleClick: keys.press(pelta::buttonKey(event.button)); break;
        case InputEvent::Kind::buttonUp: keys.release(pelta::buttonKey(event.button)); break;
        case InputEvent::Kind::keyDown: keys.press(static_cast<int>(event.virtualKey)); break;
        case InputEvent::Kind::keyUp: keys.release(static_cast<int>(event.virtualKey)); break;
        default: break;
    }
    if (pelta::isPointerEvent(event.kind)) {
        const ScreenPoint at = eventScreenPoint(event);
        pelta::CursorTable::instance().moveTo(POINT{at.x, at.y});
    }
}

// Putting back the saved bits, not zero, lets scopes nest: an event delivered from inside a
// handler returns the outer event's modifiers when it ends.
InputEventScope::~InputEventScope() { pelta::KeyState::instance().holdModifiers(heldBefore_); }

bool deliverInputEvent(const InputEvent& event) {
    using pelta::FocusAndCapture;
    // This must be read before the scope below is built, because the scope presses the key and
    // every key down would then look like a repeat.
    const bool keyWasDown =
        event.kind == InputEvent::Kind::keyDown && pelta::KeyState::instance().isDown(static_cast<int>(event.virtualKey));
    InputEventScope scope(event);
    if (pelta::isPointerEvent(event.kind)) return pelta::deliverPointer(event);
    switch (event.kind) {
        case InputEvent::Kind::keyDown:
        case InputEvent::Kind::keyUp:
        case InputEvent::Kind::character: return pelta::deliverKey(event, keyWasDown);
        case InputEvent::Kind::captureLost: {
            // Read before the release, which clears the holder. The result tells the host whether
            // a window actually lost the capture.
            const bool held = static_cast<bool>(pelta::get_capture());
            if (held) FocusAndCapture::instance().releaseCapture();
            return held;
        }
        case InputEvent::Kind::focusLost: {
            const bool held = static_cast<bool>(pelta::get_focus());
            // Goes through setFocus() so that the holder receives WM_KILLFOCUS.
            FocusAndCapture::instance().setFocus(nullptr);
            return held;
        }
        case InputEvent::Kind::focusGained: {
            // The focus goes to the input window, not to whichever window held it when the host
            // lost focus.
            pelta::BaseWindow* window = pelta::inputWindow();
            if (!window) return false;
            window->SetFocus();
            return true;
        }
        default: return false;
    }
}

void deliverQueuedInput() {
    InputQueue& queue = InputQueue::instance();
    InputEvent event;
    while (queue.pop(event)) deliverInputEvent(event);
    // Painting waits until the queue is empty, so a run of events ends in a single painting pass.
    paintPendingWindows();
}

// The pelta:: qualifier is required, as the bare name would make this function call itself.
void paintPendingWindows() { pelta::paintPendingWindows(); }

}  // namespace platform
