// The window holding the mouse capture and the one holding the keyboard focus, with
// the messages their changes send.
#pragma once

#include "win/window_types.h"

namespace pelta {

class FocusAndCapture {
  public:
    static FocusAndCapture& instance();

    HWND capture() const { return capture_; }
    HWND focus() const { return focus_; }
    // The new holder is recorded before the messages go out, so that a handler asking
    // who holds the capture or the focus sees the new state.
    HWND setCapture(HWND window);
    void releaseCapture();
    HWND setFocus(HWND window);
    // A dying window lets go of both without messages.
    void forget(HWND window);
    void reset();

  private:
    HWND capture_;
    HWND focus_;
};

}  // namespace pelta
