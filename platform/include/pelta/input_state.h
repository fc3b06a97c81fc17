// What the user-interface thread knows about the input: the mouse capture, the
// keyboard focus, the key state and the window whose client coordinates input events
// are written in.
#pragma once

#include <functional>

#include "pelta/base_window.h"

namespace pelta {

// The window holding the mouse capture / the keyboard focus, or null.
PELTA_API BaseWindow* get_capture();
PELTA_API BaseWindow* get_focus();
// Moves the focus to `window` (null: nowhere), with the focus messages.
PELTA_API void set_focus(BaseWindow* window);

// The key state as the message being handled saw it.
PELTA_API bool isShiftPressed();
PELTA_API bool isCtrlPressed();
PELTA_API bool isAltPressed();

// In a mirrored (right-to-left) window Left and Right trade places.
PELTA_API int fix_vkey_direction(int virtualKey, bool rightToLeft);

// Input events carry client coordinates of this window (the host's control window).
// Unset, or once that window is gone, it is the oldest window without a parent.
PELTA_API void setInputWindow(HWND window);
PELTA_API BaseWindow* inputWindow();

// The window a message is addressed to (its hwnd), or null when that window is gone.
PELTA_API BaseWindow* get_msg_target(const MSG* message);

// A hook that sees every button press and double click of the pointer (code 0, the
// message id and the message as its window will get it) before the window does. The
// user-interface service installs it; an empty function removes it.
using MouseHook = std::function<void(int code, UINT messageId, const MSG& message)>;
PELTA_API void setMouseHook(MouseHook hook);

// The pre-translation of a message loop: every key and character message is offered
// to the filter first and goes no further when the filter answers true. The window
// service installs it while it has message filters; an empty function removes it.
using MessageFilter = std::function<bool(const MSG& message)>;
PELTA_API void setMessageFilter(MessageFilter filter);

// Forgets the capture, the focus, every key and button and the pointer position, and
// shows the arrow again, without sending messages (between tests and sessions).
PELTA_API void resetInputState();

}  // namespace pelta
