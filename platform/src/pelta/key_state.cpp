/*
 * Tracks which keys and buttons are down and how their toggles stand, in two arrays indexed by
 * virtual key. Queries combine the stored state with the modifier bits of the current event, which
 * are kept apart so that dropping them never disturbs a key that is really held. Key numbers
 * outside 1 to 255 are ignored on input and read as up.
 */
#include "key_state.h"

#include "platform/input.h"
#include "win/virtual_keys.h"

namespace pelta {
namespace {

// The key without a side for a sided modifier key, or 0.
int sidelessKey(int virtualKey) {
    switch (virtualKey) {
        case VK_LSHIFT:
        case VK_RSHIFT: return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL: return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU: return VK_MENU;
        default: return 0;
    }
}

int otherSide(int virtualKey) {
    switch (virtualKey) {
        case VK_LSHIFT: return VK_RSHIFT;
        case VK_RSHIFT: return VK_LSHIFT;
        case VK_LCONTROL: return VK_RCONTROL;
        case VK_RCONTROL: return VK_LCONTROL;
        case VK_LMENU: return VK_RMENU;
        case VK_RMENU: return VK_LMENU;
        default: return 0;
    }
}

}  // namespace

KeyState& KeyState::instance() {
    static KeyState state;
    return state;
}

void KeyState::press(int virtualKey) {
    if (!valid(virtualKey)) return;
    // The toggle flips only on a change from up to down, so auto-repeated presses of a held key
    // leave it alone.
    if (!down_[virtualKey]) toggled_[virtualKey] = !toggled_[virtualKey];
    down_[virtualKey] = true;
    // The recursion ends after one step because a key without a side maps to 0. Pressing Right
    // Shift while Left Shift is held leaves the VK_SHIFT toggle unchanged, as VK_SHIFT is already
    // down.
    if (const int sideless = sidelessKey(virtualKey)) press(sideless);
}

void KeyState::release(int virtualKey) {
    if (!valid(virtualKey)) return;
    down_[virtualKey] = false;
    // With both Shift keys held, releasing the left one keeps VK_SHIFT down until the right one
    // comes up too.
    if (const int sideless = sidelessKey(virtualKey); sideless && !down_[otherSide(virtualKey)]) {
        down_[sideless] = false;
    }
}

std::uint32_t KeyState::holdModifiers(std::uint32_t modifiers) {
    // The new bits replace the old ones and are not merged with them.
    const std::uint32_t before = eventModifiers_;
    eventModifiers_ = modifiers;
    return before;
}

bool KeyState::heldByEvent(int virtualKey) const {
    // Event modifiers name no side, so VK_LSHIFT and the other sided keys are not reported as down
    // on their account.
    switch (virtualKey) {
        case VK_SHIFT: return (eventModifiers_ & platform::kShift) != 0;
        case VK_CONTROL: return (eventModifiers_ & platform::kCtrl) != 0;
        case VK_MENU: return (eventModifiers_ & platform::kAlt) != 0;
        default: return false;
    }
}

bool KeyState::isDown(int virtualKey) const {
    return valid(virtualKey) && (down_[virtualKey] || heldByEvent(virtualKey));
}

SHORT KeyState::keyState(int virtualKey) const {
    if (!valid(virtualKey)) return 0;
    // A key that is down gives a negative SHORT: 0xFF80 is -128, and 0xFF81 with the toggle set is
    // -127.
    const int down = isDown(virtualKey) ? 0xFF80 : 0;
    return static_cast<SHORT>(down | (toggled_[virtualKey] ? 1 : 0));
}

void KeyState::reset() {
    down_.fill(false);
    toggled_.fill(false);
    eventModifiers_ = 0;
}

}  // namespace pelta
