/*
 * Provides a plain window as a session's target: it logs the input messages that reach it and
 * draws a frame with a cross at the last mouse-move position. The target makes the window, points
 * the platform's input at it, and then answers dump and render, logs commands as not handled and
 * refuses other actions. A left press runs the user-interface service's drag loop from inside the
 * message handler, with a reporter writing the loop's callbacks to the same log. Target and window
 * hold that log by reference, so it must outlive them.
 */
#include "TestWindowTarget.h"

#include <sstream>

#include "SvgOutput.h"
#include "com/object.h"
#include "gdi/graphics_provider.h"
#include "gdi/recording_gdi.h"
#include "pelta/input_state.h"
#include "platform/input.h"
#include "services/ui_script.h"
#include "win/messages.h"
#include "win/user.h"
#include "win/window_types.h"

namespace host {
namespace {

// Mouse messages carry Shift and Ctrl in wParam but not Alt, so Alt comes from the input state.
// Each name brings its own leading space, and the result can be appended directly, empty or not.
std::string modifiersOf(WPARAM keys) {
    std::string text;
    if (keys & MK_SHIFT) text += " shift";
    if (keys & MK_CONTROL) text += " ctrl";
    if (pelta::isAltPressed()) text += " alt";
    return text;
}

// The macros read signed 16-bit halves, so a point left of or above the client area, possible
// while the mouse is captured, comes out negative.
std::string pointText(LPARAM lParam) {
    return std::to_string(GET_X_LPARAM(lParam)) + " " + std::to_string(GET_Y_LPARAM(lParam));
}

// Reports the drag loop's callbacks to the log.
class DragReporter : public com::ComObjectRoot, public IAnimationClient {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DragReporter, IAnimationClient>(), com::endOfMap()};
        return map;
    }
    void setAnimationSource(IUnknown*) override {}
    void onAnimationEvent(const AnimationRecord& record) override {
        log->write("drag", "event " + std::to_string(record.code));
    }
    void onAnimationTick(const AnimationRecord& record) override {
        log->write("drag", "tick " + std::to_string(record.screenX) + " " + std::to_string(record.screenY));
    }
    // The callbacks use this unchecked, so it must be set before the reporter is handed to a drag.
    SessionLog* log = nullptr;
};

}  // namespace

class TestWindow : public pelta::Window {
  public:
    explicit TestWindow(SessionLog& log) : log_(log) {}

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        // The cases listed end here with TRUE; only other messages go on to the base class.
        switch (message) {
            case WM_LBUTTONDOWN: onPress(wParam, lParam); return TRUE;
            case WM_LBUTTONUP: pointer("lbuttonup", wParam, lParam); return TRUE;
            case WM_LBUTTONDBLCLK: pointer("lbuttondblclk", wParam, lParam); return TRUE;
            case WM_RBUTTONDOWN: pointer("rbuttondown", wParam, lParam); return TRUE;
            case WM_RBUTTONUP: pointer("rbuttonup", wParam, lParam); return TRUE;
            case WM_MBUTTONDOWN: pointer("mbuttondown", wParam, lParam); return TRUE;
            case WM_MBUTTONUP: pointer("mbuttonup", wParam, lParam); return TRUE;
            // The position is stored before the repaint is asked for, so the cross is drawn at the
            // new place.
            case WM_MOUSEMOVE: last_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; pointer("mousemove", wParam, lParam); InvalidateRect(nullptr); return TRUE;
            case WM_MOUSEWHEEL:
                log_.write("input", "mousewheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)));
                return TRUE;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                // Bit 30 of lParam is the key's previous state: it is set when the key was down
                // already, which marks an automatic repeat.
                log_.write("input", std::string(message == WM_KEYDOWN ? "keydown" : "syskeydown") + " 0x" + hex(wParam) +
                                        (lParam & (1 << 30) ? " (repeat)" : ""));
                return TRUE;
            case WM_KEYUP:
            case WM_SYSKEYUP: log_.write("input", "keyup 0x" + hex(wParam)); return TRUE;
            // One UTF-16 unit is read from the first two bytes of wParam, which are its low bytes
            // on a little-endian machine.
            case WM_CHAR: log_.write("input", "char " + orsa::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(&wParam), 1))); return TRUE;
            case WM_SETFOCUS: write("focus gained"); return TRUE;
            case WM_KILLFOCUS: write("focus lost"); return TRUE;
            case WM_CAPTURECHANGED: write("capture changed"); return TRUE;
            default: return pelta::Window::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
        }
    }

    // Affects only what goes through write: the focus and capture changes, which destroying a
    // window can bring about.
    void silence() { silent_ = true; }

    bool onPaint() override {
        const pelta::PaintInfo* paint = currentPaint();
        // Outside a paint there is no device to draw into.
        if (!paint) return false;
        drawContent(paint->dc);
        return true;
    }

    // Draws the window's content into any device.
    void drawContent(pixan::_VDC dc) {
        IVirtualGdi& gdi = platform::processGdi();
        RECT client{};
        GetClientRect(&client);
        LOGPEN framePen{PS_SOLID, {1, 0}, RGB(0, 0, 0)};
        pixan::HPEN pen = gdi.createPenIndirect(framePen);
        pixan::HGDIOBJ previous = gdi.selectObject(dc, pen);
        gdi.moveToEx(dc, client.left, client.top, nullptr);
        // The client rectangle's right and bottom lie just outside the area, hence the - 1: a
        // client of 200 x 100 gets its frame at 199 and 99.
        gdi.lineTo(dc, client.right - 1, client.top);
        gdi.lineTo(dc, client.right - 1, client.bottom - 1);
        gdi.lineTo(dc, client.left, client.bottom - 1);
        gdi.lineTo(dc, client.left, client.top);
        // lineTo leaves out its end point, so both arms reach five pixels to each side: with x at
        // 50 the line covers 45 to 55.
        gdi.moveToEx(dc, last_.x - 5, last_.y, nullptr);
        gdi.lineTo(dc, last_.x + 6, last_.y);
        gdi.moveToEx(dc, last_.x, last_.y - 5, nullptr);
        gdi.lineTo(dc, last_.x, last_.y + 6);
        // The pen must be out of the device before it is deleted.
        gdi.selectObject(dc, previous);
        gdi.deleteObject(pen);
    }

  private:
    static std::string hex(WPARAM value) {
        std::ostringstream out;
        out << std::hex << std::uppercase << value;
        return out.str();
    }

    void write(const std::string& text) {
        if (!silent_) log_.write("input", text);
    }

    void pointer(const char* what, WPARAM wParam, LPARAM lParam) {
        log_.write("input", std::string(what) + " " + pointText(lParam) + modifiersOf(wParam));
    }

    // The handler stays on the stack until the drag is over; the script lines after the press are
    // fed into the loop meanwhile. Without a service the press is only logged and no capture is
    // taken.
    void onPress(WPARAM wParam, LPARAM lParam) {
        pointer("lbuttondown", wParam, lParam);
        platform::UIService* ui = platform::UIService::current();
        if (!ui) return;
        // With the capture, moves outside the window still arrive here during the drag.
        SetCapture();
        auto* reporter = com::makeObject<DragReporter>();
        reporter->log = &log_;
        POINT release{};
        // The service logs how the loop ended.
        ui->trackDrag(0, reporter, &release);
        // Gives up this method's own reference, which kept the reporter alive through the drag.
        reporter->Release();
        // The capture may have been lost during the drag, so it is released only when still held.
        if (hasCapture()) ReleaseCapture();
    }

    SessionLog& log_;
    POINT last_{0, 0};
    bool silent_ = false;
};

TestWindowTarget::TestWindowTarget(SessionLog& log) : log_(log) {}

TestWindowTarget::~TestWindowTarget() {
    // Nothing is left to tear down when no window was made or it has been destroyed already.
    if (!window_ || !window_->isWindow()) return;
    window_->silence();  // the session is over: its teardown is not part of the log
    window_->destroy();
}

void TestWindowTarget::createWindow(const WindowRequest& request) {
    window_ = std::make_unique<TestWindow>(log_);
    // Turns offset and size into edges: a width of 640 at x 100 gives a right edge of 740.
    RECT rect{request.screenX, request.screenY, request.screenX + request.width, request.screenY + request.height};
    // Written before the window exists, so that whatever its creation and the focus change log
    // comes after this line.
    log_.write("window", std::to_string(request.width) + " x " + std::to_string(request.height) + " at " +
                             std::to_string(request.screenX) + " " + std::to_string(request.screenY) + " (plain)");
    window_->create(nullptr, rect, true);
    // Needs the handle, so it comes after create.
    pelta::setInputWindow(window_->hwnd());
    window_->SetFocus();
}

// Null until createWindow has run, which is how the runner tells that an action came before its
// window.
pelta::BaseWindow* TestWindowTarget::window() { return window_.get(); }

bool TestWindowTarget::perform(const SessionAction& action, SessionLog& log, std::string& reason) {
    const std::string& name = action.name;
    if (name == "dump") {
        if (!window_) {
            reason = "\"dump\" needs a window first (window W H)";
            return false;
        }
        RECT client{};
        window_->GetClientRect(&client);
        log.write("dump", "test window " + std::to_string(client.right - client.left) + " x " +
                              std::to_string(client.bottom - client.top) + ", focus " +
                              (window_->hasFocus() ? "yes" : "no") + ", capture " +
                              (window_->hasCapture() ? "yes" : "no") + ", paints " +
                              std::to_string(window_->paintCount()) + ", clock " +
                              std::to_string(platform::virtualNow()) + " ms");
        return true;
    }
    if (name == "render") {
        if (!window_) {
            reason = "\"render\" needs a window first (window W H)";
            return false;
        }
        RECT client{};
        window_->GetClientRect(&client);
        std::string error;
        // Draws through drawContent into a device of its own rather than through onPaint, so the
        // picture needs no paint in progress.
        if (!renderToSvg(action.text, client.right - client.left, client.bottom - client.top,
                         [&](pixan::_VDC dc) { window_->drawContent(dc); }, error)) {
            reason = error;
            return false;
        }
        // Reached only when renderToSvg succeeded, so a failed render is neither logged nor noted
        // as a picture.
        log.write("render", action.text);
        log.notePicture(action.text);
        return true;
    }
    if (name == "command" || name == "state") {
        // The group and number come from the g of the action's pattern: "command own 5" logs "own
        // 5: not handled (test window)". Returning true lets the session go on.
        log.write(name, action.words[0] + " " + std::to_string(action.numbers[0]) + ": not handled (test window)");
        return true;
    }
    reason = "\"" + name + "\" needs the flowchart control; this session drives a plain window";
    return false;
}

}  // namespace host
