// What the grid, scroll and property tests of the control share: one control made
// through the process, and the key state of Alt and Shift held across calls.
#pragma once

#include "ControlFixture.h"
#include "platform/input.h"
#include "win/virtual_keys.h"

namespace drafel::testing {

// A control whose window may be opened here: how the control answers a change of
// its window's size belongs to another subject and stays out of these tests.
class WindowedControl : public FlowchartControl {
  public:
    bool onResized(WPARAM, LPARAM) override { return false; }
};

class GridFixture : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        object = newControl();
        ASSERT_TRUE(object);
    }
    void TearDown() override {
        object = nullptr;
        ControlFixture::TearDown();
    }

    FlowchartControl& control() { return controlOf(object.get()); }

    // Replaces the control by one with a window of width x height client pixels.
    void openWindowedControl(int width, int height) {
        object = nullptr;
        ASSERT_EQ(com::createInstance<WindowedControl>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        ASSERT_TRUE(control().pelta::Window::attach(HWND{}, pelta::AttachOptions{RECT{0, 0, width, height}, true,
                                                                                  false}));
    }

    // A key goes down (true) or up and stays so until the next call.
    static void holdKey(std::uint32_t virtualKey, bool down) {
        platform::InputEvent event;
        event.kind = down ? platform::InputEvent::Kind::keyDown : platform::InputEvent::Kind::keyUp;
        event.virtualKey = virtualKey;
        platform::deliverInputEvent(event);
    }

    tavo::InterfacePtr<IUnknown> object;
};

}  // namespace drafel::testing
