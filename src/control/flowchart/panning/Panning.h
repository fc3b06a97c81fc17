// Middle-button panning: a middle press in a view with scroll bars anchors the pan
// and shows the platform's pan cursor there; every pan tick then scrolls the view
// toward the pointer, by half its distance from the anchor along the axis it is
// farther along, while the window's cursor shows the direction. A second middle
// press, Esc, another press, the wheel, the loss of the capture and a cancel of the
// gestures stop it. The control holds one and forwards to it.
#pragma once

#include "services/platform_objects.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "win/window_types.h"

#include "control/flowchart/panning/PanningHost.h"

namespace drafel {

class Panning final {
  public:
    // The pan tick's timer on the control's window, and its period.
    static constexpr UINT_PTR kTimerId = 732151;
    static constexpr UINT kTickMs = 100;

    // Only the host's address is taken: the control makes it while it is built.
    explicit Panning(PanningHost& host) noexcept : host_(host) {}
    Panning(const Panning&) = delete;
    Panning& operator=(const Panning&) = delete;

    // WM_MBUTTONDOWN at the press point of `lParam`: starts panning there, or stops it
    // when it runs. Without scroll bars it starts nothing. Answers 0.
    LRESULT onMiddleButtonDown(LPARAM lParam);
    // Ends panning: the capture, the pan cursor and the timer go. Nothing when idle.
    void stop();
    bool isActive() const { return active_; }
    // The control's timer; true when it was the pan tick, which scrolled the view
    // unless the pointer stands within the dead zone round the anchor.
    bool onTimer(UINT_PTR id);
    // The window's cursor for the pointer at a client point: the direction the view
    // pans toward.
    void showDirectionCursor(const tavo::Point& clientPoint);
    // The window is detached: the pan cursor is hidden.
    void hideCursor();
    // The control goes: the pan cursor is hidden and let go of.
    void releaseCursor();

    // Where the middle button went down (client pixels), and the pan cursor, made at
    // the first panning and kept; null before.
    tavo::Point anchor() const { return anchor_; }
    IPanCursor* panCursor() const { return cursor_.get(); }

  private:
    void start(const tavo::Point& anchor);
    void tick();

    PanningHost& host_;
    tavo::InterfacePtr<IPanCursor> cursor_;
    bool active_ = false;
    tavo::Point anchor_{};
};

}  // namespace drafel
