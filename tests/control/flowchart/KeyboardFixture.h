// A windowed control whose key handlers and message filter get keys as the message
// map and the message loop hand them on, each with its modifiers held, and a few
// helpers to read what a key did: the scroll position, item frames, undo steps.
#pragma once

#include <string>
#include <vector>

#include "WindowedControlFixture.h"
#include "foundation/Module.h"
#include "schemamodel/item_interfaces.h"
#include "win/messages.h"
#include "win/virtual_keys.h"

namespace drafel::testing {

// The form's state of the control (mode, edit state, lock), reached as a derived
// class reaches it.
struct KeyboardFormState : FlowchartControl {
    static std::int32_t& editStateOf(FlowchartControl& c) { return c.*(&KeyboardFormState::editState); }
    static std::int32_t& modeOf(FlowchartControl& c) { return c.*(&KeyboardFormState::mode); }
    static bool& lockedOf(FlowchartControl& c) { return c.*(&KeyboardFormState::locked); }
};

class KeyboardFixture : public WindowedControlFixture {
  protected:
    static constexpr std::uint32_t kNone = 0;

    // WM_KEYDOWN (WM_SYSKEYDOWN with Alt) to the control; true when it was consumed.
    bool keyDown(UINT virtualKey, std::uint32_t modifiers = kNone) {
        platform::InputEventScope scope(key(virtualKey, modifiers));
        BOOL handled = TRUE;
        const UINT message = (modifiers & platform::kAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        const LRESULT result = control->handleKeyDown(message, virtualKey, 0, handled);
        EXPECT_EQ(result == 0, handled == TRUE) << "result and handled flag disagree";
        return handled == TRUE;
    }
    bool keyUp(UINT virtualKey, std::uint32_t modifiers = kNone) {
        platform::InputEvent event = key(virtualKey, modifiers);
        event.kind = platform::InputEvent::Kind::keyUp;
        platform::InputEventScope scope(event);
        BOOL handled = TRUE;
        const LRESULT result = control->handleKeyUp(WM_KEYUP, virtualKey, 0, handled);
        EXPECT_EQ(result == 0, handled == TRUE) << "result and handled flag disagree";
        return handled == TRUE;
    }
    // The message loop's offer of a key message to the control's filter.
    bool filter(UINT message, UINT virtualKey, std::uint32_t modifiers = kNone, HWND target = HWND{}) {
        platform::InputEventScope scope(key(virtualKey, modifiers));
        MSG msg{};
        msg.hwnd = target ? target : control->hwnd();
        msg.message = message;
        msg.wParam = virtualKey;
        return control->preTranslateMessage(&msg);
    }

    // A schema far larger than the window, so that the view can scroll.
    void makeScrollable() {
        add("wide");
        models["wide"]->setRect({10, 10, 3000, 2000});
        control->updateScrollBars();
    }
    // A decoration at `rect` with a tab index (and group).
    ISchemaItem* addAt(const std::string& name, const tavo::Rect& rect, std::int32_t tabIndex = -1,
                       std::int32_t group = 0) {
        ISchemaItem* made = add(name, group);
        models[name]->setRect(rect);
        if (tabIndex != -1) models[name]->setTabIndex(tabIndex);
        return made;
    }
    tavo::Rect rectOf(const std::string& name) {
        tavo::Rect rect{};
        item(name)->getRect(rect);
        return rect;
    }
    std::string lastUndoName() {
        orsa::BasicString name;
        control->getUndoName(name);
        return orsa::toUtf8(name);
    }
    static std::string text(const char* key) { return orsa::toUtf8(loadModuleText(key)); }
    tavo::Size clientSize() {
        RECT client{};
        control->GetClientRect(&client);
        return {client.right - client.left, client.bottom - client.top};
    }
};

}  // namespace drafel::testing
