// A windowed control fed with mouse input as the system delivers it: presses go
// through the control's message map, and what follows a press is queued for the
// platform's modal drag loop to take.
#pragma once

#include <string>
#include <vector>

#include "KeyboardFixture.h"
#include "services/property_palette.h"

namespace drafel::testing {

class GestureFixture : public KeyboardFixture {
  protected:
    static platform::InputEvent pointer(platform::InputEvent::Kind kind, std::int32_t x, std::int32_t y,
                                        std::uint32_t modifiers = 0, platform::Button button = platform::Button::left) {
        platform::InputEvent event;
        event.kind = kind;
        event.button = button;
        event.x = x;
        event.y = y;
        event.modifiers = modifiers;
        return event;
    }
    static void deliver(platform::InputEvent::Kind kind, std::int32_t x, std::int32_t y, std::uint32_t modifiers = 0,
                        platform::Button button = platform::Button::left) {
        platform::deliverInputEvent(pointer(kind, x, y, modifiers, button));
    }
    static void queue(const platform::InputEvent& event) { platform::InputQueue::instance().push(event); }
    static void queueMove(std::int32_t x, std::int32_t y, std::uint32_t modifiers = 0) {
        queue(pointer(platform::InputEvent::Kind::pointerMove, x, y, modifiers));
    }
    static void queueRelease(std::int32_t x, std::int32_t y, std::uint32_t modifiers = 0) {
        queue(pointer(platform::InputEvent::Kind::buttonUp, x, y, modifiers));
    }
    // A left press at `from` whose drag loop sees the queued events.
    static void leftPress(std::int32_t x, std::int32_t y, std::uint32_t modifiers = 0) {
        deliver(platform::InputEvent::Kind::buttonDown, x, y, modifiers);
    }
    // A click: press and release without a move.
    void click(std::int32_t x, std::int32_t y, std::uint32_t modifiers = 0) {
        queueRelease(x, y, modifiers);
        leftPress(x, y, modifiers);
        // A press that ran no drag loop leaves its release for the window.
        platform::deliverQueuedInput();
    }
    // A drag from `from` to `to` that passes the start threshold: the pointer leaves
    // the start box, stays out longer than the threshold's wait, and is let go.
    void dragBy(const tavo::Point& from, const tavo::Point& to, std::uint32_t modifiers = 0, bool ctrlAtDrop = false) {
        ui().dragSettings().tickMs = 150;
        queueMove(to.x, to.y, modifiers);
        queueMove(to.x, to.y, modifiers);
        if (ctrlAtDrop) queue(key(VK_CONTROL));
        queueRelease(to.x, to.y, modifiers | (ctrlAtDrop ? platform::kCtrl : 0u));
        leftPress(from.x, from.y, modifiers);
        platform::deliverQueuedInput();
    }
    std::vector<std::string> dragLog() { return ui().log().lines("drag"); }
    static LPARAM pointParam(std::int32_t x, std::int32_t y) {
        return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                   static_cast<std::uint32_t>(x & 0xFFFF));
    }
    platform::PropertyPalette* palette() {
        return platform::PropertyPalette::from(static_cast<IUnknown*>(process->getService(IPropertyPalette::iid)));
    }
    std::size_t eventCount(const std::string& name) {
        return static_cast<std::size_t>(std::count(recorder->log.begin(), recorder->log.end(), name));
    }
};

}  // namespace drafel::testing
