/*
 * Keeps two window handles, one for the mouse capture and one for the keyboard focus, and tells
 * the affected windows when a holder changes. Handles are resolved to windows at the moment a
 * message is sent, so a holder that has gone is passed over.
 */
#include "focus_capture.h"

#include "pelta/input_state.h"
#include "pelta/window_registry.h"

namespace pelta {

FocusAndCapture& FocusAndCapture::instance() {
    static FocusAndCapture state;
    return state;
}

HWND FocusAndCapture::setCapture(HWND window) {
    if (!fromHandle(window)) return nullptr;
    const HWND previous = capture_;
    capture_ = window;
    // Taking the capture again with the same window sends nothing.
    if (previous != window) {
        if (BaseWindow* loser = fromHandle(previous)) {
            loser->SendMessage(WM_CAPTURECHANGED, 0, static_cast<LPARAM>(window.id));
        }
    }
    return previous;
}

void FocusAndCapture::releaseCapture() {
    const HWND previous = capture_;
    capture_ = nullptr;
    if (BaseWindow* loser = fromHandle(previous)) loser->SendMessage(WM_CAPTURECHANGED, 0, 0);
}

HWND FocusAndCapture::setFocus(HWND window) {
    // A null window is accepted and clears the focus, while a handle without a window leaves the
    // focus where it was.
    if (window && !fromHandle(window)) return nullptr;
    const HWND previous = focus_;
    if (previous == window) return previous;
    focus_ = window;
    if (BaseWindow* loser = fromHandle(previous)) loser->SendMessage(WM_KILLFOCUS, static_cast<WPARAM>(window.id), 0);
    // The loser's handler may have moved the focus on already.
    if (focus_ == window) {
        if (BaseWindow* gainer = fromHandle(window)) gainer->SendMessage(WM_SETFOCUS, static_cast<WPARAM>(previous.id), 0);
    }
    return previous;
}

void FocusAndCapture::forget(HWND window) {
    if (capture_ == window) capture_ = nullptr;
    if (focus_ == window) focus_ = nullptr;
}

void FocusAndCapture::reset() {
    capture_ = nullptr;
    focus_ = nullptr;
}

}  // namespace pelta
