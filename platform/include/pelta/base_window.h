// pelta::BaseWindow: a headless window of the process. It has a handle from the
// process's window registry, a rectangle in its parent (or on the screen), a client
// area inside its non-client insets, an update area that paints on demand into a
// display list of the drawing interface, and it takes part in capture, focus and
// timers. Messages go to ProcessWindowMessage first and, when it leaves them, to the
// window's default handling.
//
// Everything runs on one thread. A window object without a handle (not created yet,
// or destroyed) answers every call as the system does for a dead window.
#pragma once

#include <cstdint>

#include "pelta/api.h"
#include "pixan/handles.h"
#include "win/messages.h"
#include "win/window_constants.h"
#include "win/window_types.h"

namespace pelta {

// What a paint has to work with: the device, the part to repaint (client coordinates)
// and whether the background is to be erased first.
struct PaintInfo {
    pixan::_VDC dc;
    RECT rcPaint;
    bool erase = false;
};

class PELTA_API BaseWindow {
  public:
    BaseWindow();
    virtual ~BaseWindow();
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    // --- Life -------------------------------------------------------------------------
    // Gives the window a handle. `rect` is the window rectangle in the parent's client
    // coordinates, or on the screen for a window without a parent. Sends WM_CREATE and
    // WM_SIZE. False when the window has a handle already or the parent is unknown.
    bool create(HWND parent, const RECT& rect, bool visible = true);
    // Takes the handle away: the focus and the capture are given up (with their
    // messages), WM_DESTROY is sent, child windows are destroyed first, the timers die.
    bool destroy();
    HWND hwnd() const { return hwnd_; }
    bool isWindow() const { return static_cast<bool>(hwnd_); }
    HWND getParent() const { return parent_; }
    // The window without a parent above this one (itself when it has none).
    HWND getTopLevelHWND() const;

    // --- Messages -----------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The message map entry. Answers TRUE when it handled the message (with `result`);
    // the base handles nothing. Message maps other than 0 are never asked by the library.
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId);
    // What the window does with a message that nobody handled: WM_PAINT validates the
    // update area, WM_SETCURSOR in the client area shows the class cursor; others give 0.
    virtual LRESULT defaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // --- Geometry -------------------------------------------------------------------------
    // The client area, from (0, 0).
    BOOL GetClientRect(RECT* rect) const;
    // The window rectangle on the screen.
    BOOL GetWindowRect(RECT* rect) const;
    // Any of them may be null: the client area from (0, 0); the client area in window
    // coordinates; the window rectangle in the parent's client coordinates (the screen
    // for a window without a parent).
    void getRects(RECT* client, RECT* clientInWindow, RECT* window) const;
    BOOL ScreenToClient(POINT* point) const;
    BOOL ScreenToClient(RECT* rect) const;
    BOOL ClientToScreen(POINT* point) const;
    BOOL ClientToScreen(RECT* rect) const;
    // Moves the window (rectangle in the parent's client coordinates); WM_MOVE and, when
    // the client size changes, WM_SIZE. With `repaint` the client area becomes invalid.
    BOOL TqMoveWindow(const RECT& rect, BOOL repaint);
    // SW_HIDE hides, any other command shows; WM_SHOWWINDOW on a change. Returns
    // whether the window was visible before.
    BOOL TqShowWindow(int command);
    // Visible itself and every parent.
    bool isVisible() const;
    // Disabled windows get no mouse and key input. WM_ENABLE on a change; returns
    // whether the window was disabled before.
    BOOL TqEnableWindow(BOOL enable);
    bool isEnabled() const { return enabled_; }
    // Places the window among its siblings: HWND_TOP / HWND_TOPMOST on top,
    // HWND_BOTTOM at the bottom, a sibling's handle: just below that sibling.
    void setZPos(HWND insertAfter);
    void enableShadow(bool on) { shadow_ = on; }
    bool hasShadow() const { return shadow_; }

    // --- Painting ----------------------------------------------------------------------------
    // The update area is kept as one rectangle, the union of what was invalidated, inside
    // the client area. A null rectangle stands for the whole client area.
    BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    // Removes the rectangle from the update area where what is left is a rectangle;
    // a null rectangle validates everything.
    BOOL ValidateRect(const RECT* rect);
    // The RDW_* flags: INVALIDATE / VALIDATE the rectangle (null: the client area),
    // INTERNALPAINT asks for a paint even with nothing invalid, ERASE / NOERASE,
    // ALLCHILDREN also reaches child windows, UPDATENOW paints at once. A non-null
    // region stands for the whole client area.
    BOOL TqRedrawWindow(const RECT* rect, pixan::HGDIOBJ region, UINT flags);
    // Sends WM_PAINT now when the window is visible and has something to paint.
    BOOL UpdateWindow();
    bool needsPaint() const;
    // The update area; FALSE when it is empty.
    BOOL GetUpdateRect(RECT* rect) const;
    // What WM_PAINT hands over: makes a display device context, validates the update
    // area, sends WM_ERASEBKGND when erasing was asked for. EndPaint keeps the device
    // with its display list as the window's last paint (the one before is freed).
    pixan::_VDC BeginPaint(PaintInfo* info);
    void EndPaint(const PaintInfo* info);
    // During a paint, the paint's information; null otherwise.
    const PaintInfo* currentPaint() const { return painting_ ? &paint_ : nullptr; }
    // The device of the last finished paint (null before the first) and its area.
    pixan::_VDC lastPaintDc() const { return lastPaint_.dc; }
    RECT lastPaintRect() const { return lastPaint_.rcPaint; }
    // How many paints the window has run.
    std::uint32_t paintCount() const { return paintCount_; }
    // Draws the client area into a device of the caller (a rendering, not a paint: the
    // update area stays as it is). `area` is in client coordinates.
    void drawWindowView(pixan::_VDC dc, const RECT& area);
    // Nothing is kept on the screen to move: with SW_INVALIDATE the strip that would be
    // uncovered becomes invalid (the whole scrolled area when both dx and dy move); the
    // region argument is not kept. `update` (may be null) gets that strip.
    int ScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, pixan::HGDIOBJ updateRegion,
                       RECT* update, UINT flags);

    // --- Input -------------------------------------------------------------------------------
    HWND SetCapture();
    bool hasCapture() const;
    HWND SetFocus();
    bool hasFocus() const;
    // The cursor the default WM_SETCURSOR handling shows (the arrow unless set).
    void setClassCursor(HCURSOR cursor) { classCursor_ = cursor; }
    HCURSOR classCursor() const { return classCursor_; }

    // --- Timers ------------------------------------------------------------------------------
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC callback = nullptr);
    BOOL KillTimer(UINT_PTR id);

  protected:
    // The room the non-client part takes on each side; the client area is what is left.
    // WM_SIZE follows when the client size changes.
    void setNonClientInsets(const RECT& insets);
    RECT nonClientInsets() const { return insets_; }
    // The client area's top-left corner on the screen.
    POINT clientOriginOnScreen() const;

  private:
    friend class WindowRegistry;

    SIZE clientSize() const;
    void notifyClientSize(SIZE before);
    void invalidate(const RECT* rect, bool erase, bool children);
    void validate(const RECT* rect, bool children);
    void destroyHandle(bool quietly);
    void freeLastPaint();

    HWND hwnd_;
    HWND parent_;
    RECT rect_;  // in the parent's client coordinates (screen for a top-level window)
    RECT insets_;
    bool visible_ = false;
    bool enabled_ = true;
    bool shadow_ = false;
    std::uint64_t zOrder_ = 0;  // higher is nearer the top among siblings
    RECT invalid_;
    bool internalPaint_ = false;
    bool erase_ = false;
    bool painting_ = false;
    PaintInfo paint_;
    PaintInfo lastPaint_;
    std::uint32_t paintCount_ = 0;
    HCURSOR classCursor_;
};

}  // namespace pelta
