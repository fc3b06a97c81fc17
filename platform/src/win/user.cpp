// The system's window, input and timer calls over the headless window library.
#include "win/user.h"

#include "../pelta/cursor_table.h"
#include "../pelta/focus_capture.h"
#include "../pelta/key_state.h"
#include "gdi/recording_gdi.h"
#include "pelta/metrics.h"
#include "pelta/window_registry.h"
#include "platform/input.h"

namespace {

// The calls below go through this lookup, and a handle without a window gives them null, which
// they turn into their own failure value.
pelta::BaseWindow* windowOf(HWND window) { return pelta::fromHandle(window); }

// In milliseconds, the usual Windows default.
constexpr UINT kDoubleClickTime = 500;
constexpr int kDoubleClickBox = 4;
constexpr int kDragBox = 4;

}  // namespace

SHORT GetKeyState(int virtualKey) { return pelta::KeyState::instance().keyState(virtualKey); }

// Sets only the top bit, which makes the result negative while the key is down. The low bit, which
// Windows may use for a press since the last call, stays 0.
SHORT GetAsyncKeyState(int virtualKey) {
    return pelta::KeyState::instance().isDown(virtualKey) ? static_cast<SHORT>(0x8000) : SHORT{0};
}

// Puts the key into the input queue and doesn't touch the key state here, so the effect waits
// until the event is taken from the queue. The scan code is ignored.
void keybd_event(BYTE virtualKey, BYTE, DWORD flags, ULONG_PTR) {
    platform::InputEvent event;
    // Without KEYEVENTF_KEYUP the event is a press, so a full keystroke takes two calls.
    event.kind = (flags & KEYEVENTF_KEYUP) ? platform::InputEvent::Kind::keyUp : platform::InputEvent::Kind::keyDown;
    event.virtualKey = virtualKey;
    platform::InputQueue::instance().push(event);
}

HWND SetCapture(HWND window) { return pelta::FocusAndCapture::instance().setCapture(window); }

// Answers TRUE even if no window had the capture.
BOOL ReleaseCapture() {
    pelta::FocusAndCapture::instance().releaseCapture();
    return TRUE;
}

HWND GetCapture() { return pelta::FocusAndCapture::instance().capture(); }

HWND SetFocus(HWND window) { return pelta::FocusAndCapture::instance().setFocus(window); }

HWND GetFocus() { return pelta::FocusAndCapture::instance().focus(); }

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    // Only numeric resources are known: a pointer to a real text gives no cursor.
    if (!IS_INTRESOURCE(name)) return nullptr;
    // The pointer value itself is the number, as with 32512 for IDC_ARROW. The cast to int picks
    // the other overload; without it the call would come back here.
    return LoadCursorW(instance, static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
}

HCURSOR LoadCursorW(HINSTANCE instance, int id) { return pelta::CursorTable::instance().load(instance, id); }

HCURSOR SetCursor(HCURSOR cursor) { return pelta::CursorTable::instance().show(cursor); }

HCURSOR GetCursor() { return pelta::CursorTable::instance().shown(); }

// A null pointer fails; otherwise the position is the one the cursor table keeps, which
// SetCursorPos moves.
BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = pelta::CursorTable::instance().position();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    pelta::CursorTable::instance().moveTo(POINT{x, y});
    return TRUE;
}

// Timers belong to their window, so the same id can be given to KillTimer with that window. A
// handle without a window gives 0, which means failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->SetTimer(id, elapse, callback) : 0;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->KillTimer(id) : FALSE;
}

DWORD GetTickCount() { return tavo::get_milliseconds(); }

// Reads the same clock as GetTickCount at the moment of the call, so the two values can be
// compared directly.
DWORD GetMessageTime() { return tavo::get_milliseconds(); }

UINT GetDoubleClickTime() { return kDoubleClickTime; }

BOOL IsWindow(HWND window) { return windowOf(window) ? TRUE : FALSE; }

// The window is tested first, so an unknown handle counts as not visible.
BOOL IsWindowVisible(HWND window) {
    pelta::BaseWindow* target = windowOf(window);
    return target && target->isVisible() ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    pelta::BaseWindow* target = windowOf(window);
    return target && target->isEnabled() ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->getParent() : HWND{};
}

// Takes screen coordinates; a point over no window gives an empty handle.
HWND WindowFromPoint(POINT screenPoint) {
    pelta::BaseWindow* found = pelta::WindowRegistry::instance().windowFromPoint(screenPoint);
    return found ? found->hwnd() : HWND{};
}

// Passes the window's own result back. A 0 may come from the message or from an unknown handle, so
// IsWindow is needed to tell them apart.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->SendMessage(message, wParam, lParam) : 0;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->GetClientRect(rect) : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->GetWindowRect(rect) : FALSE;
}

// The point is converted in place by the window; an unknown handle leaves it unchanged and gives
// FALSE.
BOOL ScreenToClient(HWND window, POINT* point) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->ScreenToClient(point) : FALSE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->ClientToScreen(point) : FALSE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->InvalidateRect(rect, erase) : FALSE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->ValidateRect(rect) : FALSE;
}

// Goes to TqRedrawWindow, unlike its neighbours, which call a method of their own name.
BOOL RedrawWindow(HWND window, const RECT* rect, pixan::HGDIOBJ region, UINT flags) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->TqRedrawWindow(rect, region, flags) : FALSE;
}

BOOL UpdateWindow(HWND window) {
    pelta::BaseWindow* target = windowOf(window);
    return target ? target->UpdateWindow() : FALSE;
}

// Gives the sizes from the same constants and metrics that the headless screen and scrollers use.
// An index not listed gives 0, so a new metric needs its own case.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return platform::RecordingGdi::kScreenWidth;
        case SM_CYSCREEN: return platform::RecordingGdi::kScreenHeight;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return pelta::scrollerThickness();
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return kDoubleClickBox;
        case SM_CXDRAG:
        case SM_CYDRAG: return kDragBox;
        default: return 0;
    }
}

namespace {
// The listener lives inside the function, so it is built on first use and can be set even during
// static initialisation.
std::function<void(UINT)>& beepListener() {
    static std::function<void(UINT)> listener;
    return listener;
}
}  // namespace

namespace platform {
// Answers the list itself, so a caller can clear it; otherwise it grows with each beep.
std::vector<UINT>& recordedBeeps() {
    static std::vector<UINT> beeps;
    return beeps;
}
// Replaces the earlier listener; an empty function turns listening off.
void setBeepListener(std::function<void(UINT)> listener) { beepListener() = std::move(listener); }
}  // namespace platform

BOOL MessageBeep(UINT type) {
    platform::recordedBeeps().push_back(type);
    // The beep is recorded before this, so the listener finds it in the list. The check is needed
    // because calling an empty std::function throws.
    if (beepListener()) beepListener()(type);
    return TRUE;
}
