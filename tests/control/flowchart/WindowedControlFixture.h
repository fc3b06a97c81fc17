// A control shown in a window of its own under a parent at a screen offset, with the
// keyboard focus, input events written in its client coordinates, and a few named
// decorations of its schema (SelectionFixture).
#pragma once

#include "SelectionFixture.h"
#include "pelta/input_state.h"
#include "pelta/window.h"
#include "platform/input.h"
#include "services/ui_script.h"
#include "win/user.h"

namespace drafel::testing {

class WindowedControlFixture : public SelectionFixture {
  protected:
    static constexpr tavo::Rect kControlRect{0, 0, 400, 300};

    void SetUp() override {
        SelectionFixture::SetUp();
        ASSERT_TRUE(parent.attach(HWND{}, pelta::AttachOptions{RECT{100, 50, 900, 650}, true, false}));
        ASSERT_TRUE(control->attach(parent.hwnd()));
        control->moveTo(kControlRect);
        pelta::setInputWindow(control->hwnd());
        control->SetFocus();
    }
    void TearDown() override {
        control->cancelInteraction(0);
        if (control->isWindow()) control->detach();
        parent.detach();
        SelectionFixture::TearDown();
    }

    platform::UIService& ui() { return *platform::UIService::current(); }

    // One input event, delivered at once.
    static platform::InputEvent key(std::uint32_t virtualKey, std::uint32_t modifiers = 0) {
        platform::InputEvent event;
        event.kind = platform::InputEvent::Kind::keyDown;
        event.virtualKey = virtualKey;
        event.modifiers = modifiers;
        return event;
    }
    static platform::InputEvent press(platform::Button button, std::int32_t x, std::int32_t y) {
        platform::InputEvent event;
        event.kind = platform::InputEvent::Kind::buttonDown;
        event.button = button;
        event.x = x;
        event.y = y;
        return event;
    }
    static platform::InputEvent character(char16_t unit) {
        platform::InputEvent event;
        event.kind = platform::InputEvent::Kind::character;
        event.character = unit;
        return event;
    }
    static void type(std::u16string_view text) {
        for (char16_t unit : text) platform::deliverInputEvent(character(unit));
    }
    // Moves the pointer to a client point of the control without a message.
    void pointAt(std::int32_t x, std::int32_t y) {
        POINT screen{x, y};
        control->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
    }

    pelta::Window parent;
};

}  // namespace drafel::testing
