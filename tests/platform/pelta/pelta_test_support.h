// A window that writes down what reaches it, and a fixture that starts every test
// from a fresh clock and input state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "pelta/window.h"
#include "platform/input.h"
#include "win/user.h"

namespace pelta_test {

// One message as a window saw it, with the key state of that moment.
struct Seen {
    std::string window;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::uint64_t time = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool leftButton = false;
};

using Journal = std::vector<Seen>;

// Records the input, focus, capture, timer and paint messages it gets; the hooks let
// a test act inside a handler.
class TestWindow : public pelta::Window {
  public:
    TestWindow(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    ~TestWindow() override { destroy(); }

    // A window without a parent at a screen rectangle, or a child at a rectangle of its parent.
    bool open(const RECT& rect, const TestWindow* parent = nullptr) {
        return create(parent ? parent->hwnd() : HWND{}, rect);
    }

    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> onMessage;
    std::function<void(UINT_PTR id)> timerHook;
    std::function<void()> paintHook;

    std::vector<RECT> paintedRects;
    std::vector<pixan::_VDC> paintDevices;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        if (isRecorded(message)) {
            journal_.push_back(Seen{name_, message, wParam, lParam, platform::virtualNow(), GetKeyState(VK_SHIFT) < 0,
                                    GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
                                    GetKeyState(VK_LBUTTON) < 0});
        }
        if (onMessage) onMessage(message, wParam, lParam);
        return pelta::Window::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
    }

    bool onTimer(UINT_PTR id, LPARAM) override {
        if (timerHook) timerHook(id);
        return true;
    }

    bool onPaint() override {
        const pelta::PaintInfo* paint = currentPaint();
        paintedRects.push_back(paint ? paint->rcPaint : RECT{-1, -1, -1, -1});
        paintDevices.push_back(paint ? paint->dc : pixan::_VDC{});
        if (paintHook) paintHook();
        return true;
    }

    const std::string& name() const { return name_; }

  private:
    static bool isRecorded(UINT message) {
        return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
               message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_CAPTURECHANGED ||
               message == WM_TIMER || message == WM_SETCURSOR || message == WM_SIZE;
    }

    std::string name_;
    Journal& journal_;
};

// The messages of one kind in the journal, in order.
inline Journal only(const Journal& journal, UINT message) {
    Journal found;
    for (const Seen& seen : journal) {
        if (seen.message == message) found.push_back(seen);
    }
    return found;
}

inline platform::InputEvent pointer(platform::InputEvent::Kind kind, int x, int y, std::uint32_t modifiers = 0,
                                    platform::Button button = platform::Button::left) {
    platform::InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.modifiers = modifiers;
    event.button = button;
    return event;
}

inline platform::InputEvent key(platform::InputEvent::Kind kind, int virtualKey, std::uint32_t modifiers = 0,
                                std::uint32_t repeat = 0) {
    platform::InputEvent event;
    event.kind = kind;
    event.virtualKey = static_cast<std::uint32_t>(virtualKey);
    event.modifiers = modifiers;
    event.repeat = repeat;
    return event;
}

inline platform::InputEvent plain(platform::InputEvent::Kind kind) {
    platform::InputEvent event;
    event.kind = kind;
    return event;
}

class PeltaTest : public ::testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        platform::resetVirtualClock();
        platform::InputQueue::instance().clear();
        pelta::resetInputState();
        pelta::setContextDPI(96);
    }

    Journal journal;
};

}  // namespace pelta_test
