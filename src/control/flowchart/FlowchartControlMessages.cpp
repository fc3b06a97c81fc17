// The control's window messages: its message map in front of the base's hook, the
// loss of the mouse capture, the window's detach, pinch zoom and the print notice.
#include <algorithm>
#include <cmath>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "win/messages.h"
#include "win/user.h"

namespace drafel {
namespace {

constexpr UINT kShowItemHintsMessage = 0x700;
constexpr std::int32_t kMinPinchZoom = 50;
constexpr std::int32_t kMaxPinchZoom = 200;

// A share of a span; a span of nothing gives 0 rather than a division by zero.
double fractionOf(std::int32_t offset, std::int32_t span) {
    // The casts come before the division because integers would cut the share to 0: 200 of 800
    // must give 0.25.
    return span == 0 ? 0.0 : static_cast<double>(offset) / static_cast<double>(span);
}

}  // namespace

BOOL FlowchartControl::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result, DWORD mapId) {
    // Messages for another map are declined outright and do not reach the base either.
    if (mapId != 0) return FALSE;
    // Starts as TRUE, so a case that leaves it alone ends the message here. Setting it to FALSE
    // sends the message on to the base below, which gets the same result reference and may replace
    // what was stored.
    BOOL handled = TRUE;
    switch (message) {
        case WM_LBUTTONDOWN: result = onLButtonDown(message, wParam, lParam, handled); break;
        case WM_RBUTTONDOWN: result = onRButtonDown(message, wParam, lParam, handled); break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: result = handleKeyDown(message, wParam, lParam, handled); break;
        case WM_KEYUP: result = handleKeyUp(message, wParam, lParam, handled); break;
        case WM_CAPTURECHANGED:
            onCaptureChanged(lParam);
            result = 0;
            return TRUE;
        case kShowItemHintsMessage:
            if (onShowItemHints()) {
                result = 1;
                return TRUE;
            }
            handled = FALSE;
            break;
        case WM_CONTEXTMENU:
            result = 0;
            handled = FALSE;
            break;
        case WM_MOUSEWHEEL: result = onMouseWheel(message, wParam, lParam, handled); break;
        case WM_MBUTTONDOWN:
            result = panning.onMiddleButtonDown(lParam);
            return TRUE;
        default: handled = FALSE; break;
    }
    if (handled) return TRUE;
    return ControlBase::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
}

// The message names the window that takes the capture (0 when none does).
void FlowchartControl::onCaptureChanged(LPARAM newHolder) {
    // Panning ends on every capture change, even when the new holder is this window; the band
    // below survives that one case.
    panning.stop();
    // An unfinished band is forgotten when another window takes the pointer.
    if (newHolder != static_cast<LPARAM>(hwnd().id)) rubberBand.cancelRubberBand();
}

void FlowchartControl::onAttachedHWND(bool attached) {
    // The panning cursor goes before the base class handles the detach.
    if (!attached) panning.hideCursor();
    pelta::Window::onAttachedHWND(attached);
}

void FlowchartControl::queryGestureConfig(const POINT& screenPoint, pelta::GestureConfig& config) {
    // In mode 0, or with the point outside the client area, the configuration is left exactly as
    // the caller passed it.
    if (getMode() == 0) return;
    POINT client = screenPoint;
    ScreenToClient(&client);
    RECT area{};
    GetClientRect(&area);
    if (client.x < area.left || client.x >= area.right || client.y < area.top || client.y >= area.bottom) return;
    // The base fills the configuration first, so the settings below have the last word.
    pelta::Window::queryGestureConfig(screenPoint, config);
    config.pan = false;
    config.twoFingerTap = !insertion.isActive();
    // onGesture reads the gesture's zoom as an absolute numerator, not as a factor, so the gesture
    // has to begin from the zoom in force.
    config.zoomValue = static_cast<float>(zoomNumerator);
}

bool FlowchartControl::onGesture(pelta::IGesture* gesture) {
    auto zoom = tavo::queryInterface<pelta::IZoomGesture>(gesture);
    if (!zoom) return pelta::Window::onGesture(gesture);
    // The fraction is dropped before the limits apply: 149.9 becomes 149, and 237.8 becomes 237
    // and then 200.
    const std::int32_t z = std::clamp(static_cast<std::int32_t>(std::trunc(zoom->getZoom())), kMinPinchZoom,
                                      kMaxPinchZoom);
    if (z == zoomNumerator) return true;

    // The visible area and the finger position must be converted while zoomNumerator still holds
    // the old zoom, since both conversions read it. The two shares record where the fingers lie
    // within the view.
    RECT client{};
    GetClientRect(&client);
    tavo::Rect visible{client.left, client.top, client.right, client.bottom};
    clientToModelRect(visible);
    POINT location{};
    gesture->getLocation(location);
    ScreenToClient(&location);
    tavo::Point at{location.x, location.y};
    clientToModelPoint(at);
    const double fx = fractionOf(at.x - visible.left, visible.width());
    const double fy = fractionOf(at.y - visible.top, visible.height());

    zoomNumerator = z;
    // The model point under the fingers stays under them at the new zoom.
    const WindowMapping mapping = windowMapping();
    const std::int32_t width = client.right - client.left;
    const std::int32_t height = client.bottom - client.top;
    const std::int32_t percent = pelta::TqMulDiv(z, zoomDenominator, 100);
    // The client size in model units at the new zoom: 800 pixels at 200 percent and 96 dpi give
    // 800 * 9600 / 19200 = 400.
    const std::int32_t modelWidth = pelta::TqMulDiv(width, 9600, percent * mapping.dpiX);
    const std::int32_t modelHeight = pelta::TqMulDiv(height, 9600, percent * mapping.dpiY);
    // With the fingers at model x 300, a quarter across the view, and a new width of 400, the
    // scroll becomes 300 - 100 = 200, which puts 300 a quarter across again. The limit of 0 keeps
    // the view from scrolling before the origin, so near the left or top edge the point may shift
    // under the fingers.
    scrollPos.x = std::max(0, at.x - static_cast<std::int32_t>(std::trunc(modelWidth * fx)));
    scrollPos.y = std::max(0, at.y - static_cast<std::int32_t>(std::trunc(modelHeight * fy)));
    updateScrollBars();
    redraw(0);
    // Command state is refreshed once, at the end of the gesture; until then each step paints at
    // once so that the picture keeps up with the fingers.
    if (gesture->isEnd())
        refreshWindowCommandState();
    else
        TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
    return true;
}

void FlowchartControl::onNotify(const GUID& id, std::int32_t argument, IUnknown* data) {
    if (id != kPrintNotificationId) return;
    auto printed = tavo::queryInterface<IGraphicalSchema>(data);
    if (!printed) return;
    // Every control hears the notice; only the one showing the schema prints it.
    IGraphicalSchema* shown = getCurrentSchema();
    if (!shown || !printed->isPrintRequested() || !shown->isSameSchema(printed.get())) return;
    // The request is cleared before printing, so another control showing the same schema finds it
    // already taken and does not print a second copy.
    printed->setPrintRequested(false);
    ownerPart.print(argument != 1);
}

}  // namespace drafel
