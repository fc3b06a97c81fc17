// The system's window, input and timer calls, answered by the headless window
// library (pelta). Windows are found by handle in the process's window registry;
// a call on an unknown handle fails as the system's does (FALSE, 0 or null).
#pragma once

#include <functional>
#include <vector>

#include "pixan/handles.h"
#include "win/messages.h"
#include "win/muldiv.h"
#include "win/rect_functions.h"
#include "win/virtual_keys.h"
#include "win/window_constants.h"
#include "win/window_types.h"

#define PELTA_WIN_API __attribute__((visibility("default")))

// --- Keys ---------------------------------------------------------------------------------
// The state of a key or mouse button as the message being handled saw it: negative
// (high bit set) while it is down; the low bit toggles each time the key goes down.
PELTA_WIN_API SHORT GetKeyState(int virtualKey);
// Only the down bit (0x8000), as at this moment.
PELTA_WIN_API SHORT GetAsyncKeyState(int virtualKey);

// Puts a synthetic key press (or, with KEYEVENTF_KEYUP, its release) at the end of the
// host's input queue, as the system appends it to its input stream; it reaches the
// focus window when the queue is next delivered. The scan code and the extra
// information are not kept.
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
PELTA_WIN_API void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo);

// --- Capture and focus ------------------------------------------------------------------
// Gives the mouse capture to `window`; returns the previous holder. The window that
// loses the capture gets WM_CAPTURECHANGED with the new holder in lParam.
PELTA_WIN_API HWND SetCapture(HWND window);
PELTA_WIN_API BOOL ReleaseCapture();
PELTA_WIN_API HWND GetCapture();
// Moves the keyboard focus: WM_KILLFOCUS (wParam: the new window) to the old one, then
// WM_SETFOCUS (wParam: the old window) to the new one. Returns the old focus window.
PELTA_WIN_API HWND SetFocus(HWND window);
PELTA_WIN_API HWND GetFocus();

// --- Cursors ------------------------------------------------------------------------------
// With the null instance, one of the standard cursors (IDC_ARROW ...), null for another
// id. With a module's instance, that module's cursor resource of an integer id; named
// resources do not exist here (null). The same cursor always has the same handle.
PELTA_WIN_API HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
PELTA_WIN_API HCURSOR LoadCursorW(HINSTANCE instance, int id);
// Makes `cursor` the shown cursor (null hides it); returns the previous one.
PELTA_WIN_API HCURSOR SetCursor(HCURSOR cursor);
PELTA_WIN_API HCURSOR GetCursor();
// The pointer position in screen coordinates; input events move it.
PELTA_WIN_API BOOL GetCursorPos(POINT* point);
PELTA_WIN_API BOOL SetCursorPos(int x, int y);

// --- Timers -------------------------------------------------------------------------------
// A periodic timer of the window on the virtual clock: WM_TIMER (wParam id, lParam the
// callback) every `elapse` ms (at least USER_TIMER_MINIMUM) until KillTimer. Setting an
// id that runs already restarts it with the new period. With a callback, the callback
// runs in place of the window's handling. Returns the id; 0 for a null or unknown window.
PELTA_WIN_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
PELTA_WIN_API BOOL KillTimer(HWND window, UINT_PTR id);
// Milliseconds of the virtual clock.
PELTA_WIN_API DWORD GetTickCount();
PELTA_WIN_API DWORD GetMessageTime();
PELTA_WIN_API UINT GetDoubleClickTime();

// --- Windows ------------------------------------------------------------------------------
PELTA_WIN_API BOOL IsWindow(HWND window);
PELTA_WIN_API BOOL IsWindowVisible(HWND window);
PELTA_WIN_API BOOL IsWindowEnabled(HWND window);
PELTA_WIN_API HWND GetParent(HWND window);
// The deepest visible window under a screen point; null when none.
PELTA_WIN_API HWND WindowFromPoint(POINT screenPoint);
PELTA_WIN_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PELTA_WIN_API BOOL GetClientRect(HWND window, RECT* rect);
// In screen coordinates.
PELTA_WIN_API BOOL GetWindowRect(HWND window, RECT* rect);
PELTA_WIN_API BOOL ScreenToClient(HWND window, POINT* point);
PELTA_WIN_API BOOL ClientToScreen(HWND window, POINT* point);

// --- Painting -----------------------------------------------------------------------------
// A null rectangle stands for the whole client area.
PELTA_WIN_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
PELTA_WIN_API BOOL ValidateRect(HWND window, const RECT* rect);
// Regions are not kept: a non-null region stands for the whole client area.
PELTA_WIN_API BOOL RedrawWindow(HWND window, const RECT* rect, pixan::HGDIOBJ region, UINT flags);
// Paints the window now when it has something to paint.
PELTA_WIN_API BOOL UpdateWindow(HWND window);

// --- System metrics -----------------------------------------------------------------------
// Screen size, scroller thickness (at the context DPI), double-click and drag boxes.
PELTA_WIN_API int GetSystemMetrics(int index);

// --- Sounds -------------------------------------------------------------------------------
// The warning sound of a refused action.
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
// Sounds nothing here: each call's type is recorded and handed to the beep listener.
PELTA_WIN_API BOOL MessageBeep(UINT type);

namespace platform {
// The types of the beeps made since the last clear, in order.
PELTA_WIN_API std::vector<UINT>& recordedBeeps();
// Every beep from now on is also handed to `listener` (the host logs it); an empty
// function stops that.
PELTA_WIN_API void setBeepListener(std::function<void(UINT)> listener);
}  // namespace platform
