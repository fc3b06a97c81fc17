// The host's input and time: the queue of pointer, key and other events that a
// session script feeds, the key state that follows them, and the virtual clock on
// which timers and tavo::get_milliseconds run.
#pragma once

#include <cstdint>
#include <string>

#define PLATFORM_INPUT_API __attribute__((visibility("default")))

namespace platform {

// Modifier bits of an input event; the key state follows them while it is handled.
enum Modifier : std::uint32_t { kShift = 1, kCtrl = 2, kAlt = 4 };

enum class Button : std::uint8_t { left, right, middle };

struct InputEvent {
    enum class Kind : std::uint8_t {
        pointerMove,   // point: client coordinates of the target window
        buttonDown,    // button, point
        buttonUp,      // button, point
        doubleClick,   // button, point
        wheel,         // delta, point
        keyDown,       // virtualKey, repeat
        keyUp,         // virtualKey
        character,     // character (UTF-16 unit)
        captureLost,
        focusLost,
        focusGained,
    };
    Kind kind = Kind::pointerMove;
    Button button = Button::left;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t modifiers = 0;
    std::int32_t delta = 0;
    std::uint32_t virtualKey = 0;
    std::uint32_t repeat = 0;
    char16_t character = 0;
};

// The events not yet delivered, in order. Modal loops (the drag loop of the
// user-interface service) take their events from here too.
class PLATFORM_INPUT_API InputQueue {
  public:
    static InputQueue& instance();
    void push(const InputEvent& event);
    bool empty() const;
    // Takes the next event; false when none is left.
    bool pop(InputEvent& event);
    const InputEvent* peek() const;
    void clear();
};

// The virtual clock, in milliseconds since the process started; only advanced on purpose.
PLATFORM_INPUT_API std::uint64_t virtualNow();
// Advances the clock by `ms`, firing every timer that falls due in time order (each at
// its own due time) and painting what became invalid.
PLATFORM_INPUT_API void advanceVirtualClock(std::uint32_t ms);
// Resets the clock to 0 and drops all timers (between tests).
PLATFORM_INPUT_API void resetVirtualClock();

}  // namespace platform

namespace tavo {
// Milliseconds of the virtual clock.
PLATFORM_INPUT_API std::uint32_t get_milliseconds();
}  // namespace tavo
