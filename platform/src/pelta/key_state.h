// The state of the keys and mouse buttons. Keys and buttons go down and up with the
// input; on top of that, the modifiers of the event being handled hold Shift, Ctrl
// and Alt down for as long as it is handled.
#pragma once

#include <array>
#include <cstdint>

#include "win/window_types.h"

namespace pelta {

class KeyState {
  public:
    static KeyState& instance();

    // The key goes down (its toggle flips) / comes up. A left or right Shift, Ctrl or
    // Alt also moves the key without a side.
    void press(int virtualKey);
    void release(int virtualKey);
    // Modifier bits of platform::Modifier held by the event now handled; returns the
    // bits held before, for the caller to put back.
    std::uint32_t holdModifiers(std::uint32_t modifiers);
    bool isDown(int virtualKey) const;
    // GetKeyState's answer: 0xFF80 when down, bit 0 the toggle.
    SHORT keyState(int virtualKey) const;
    void reset();

  private:
    static bool valid(int virtualKey) { return virtualKey > 0 && virtualKey < 256; }
    bool heldByEvent(int virtualKey) const;

    std::array<bool, 256> down_{};
    std::array<bool, 256> toggled_{};
    std::uint32_t eventModifiers_ = 0;
};

}  // namespace pelta
