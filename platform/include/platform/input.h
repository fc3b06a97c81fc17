// The host's input and time: the queue of pointer, key and other events that a
// session script feeds, the key state that follows them, and the virtual clock on
// which timers and tavo::get_milliseconds run.
#pragma once

#include <cstdint>
#include <functional>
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
    // What a modal loop calls for its next event: when none is queued, the supplier is
    // asked for more first. False when neither has one.
    bool waitNext(InputEvent& event);
    // The supplier lets a session go on feeding a modal loop from its later lines: it
    // pushes what it has and answers false when it has nothing more. An empty function
    // removes it.
    void setSupplier(std::function<bool()> supplier);
};

// The virtual clock, in milliseconds since the process started; only advanced on purpose.
PLATFORM_INPUT_API std::uint64_t virtualNow();
// Advances the clock by `ms`, firing every timer that falls due in time order (each at
// its own due time) and painting what became invalid.
PLATFORM_INPUT_API void advanceVirtualClock(std::uint32_t ms);
// Resets the clock to 0 and drops all timers (between tests).
PLATFORM_INPUT_API void resetVirtualClock();

// --- Delivery (added to the contract) -----------------------------------------------------
// Event points are client coordinates of the input window (pelta::setInputWindow; by
// default the oldest window without a parent).

// The screen point of a pointer event.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
PLATFORM_INPUT_API ScreenPoint eventScreenPoint(const InputEvent& event);

// The input state as it is while `event` is handled, for the life of the object: a
// button or key of the event goes down or up (and stays so afterwards), the pointer
// moves to the event's point, and the event's modifiers hold Shift, Ctrl and Alt down
// until the object ends (then the modifiers held before come back). A modal loop that
// takes events from the queue itself uses it around each event.
class PLATFORM_INPUT_API InputEventScope {
  public:
    explicit InputEventScope(const InputEvent& event);
    ~InputEventScope();
    InputEventScope(const InputEventScope&) = delete;
    InputEventScope& operator=(const InputEventScope&) = delete;

  private:
    std::uint32_t heldBefore_;
};

// Delivers one event as the system would, inside an InputEventScope:
// - pointer events go to the capture window, else to the window under the point
//   (hidden and disabled windows take nothing), in that window's client coordinates;
//   without capture a move or a press is preceded by WM_SETCURSOR; a double click
//   stands for the second press (WM_xBUTTONDBLCLK); the wheel gives WM_MOUSEWHEEL with
//   the screen point;
// - keys go to the focus window: WM_KEYDOWN (WM_SYSKEYDOWN with Alt and without Ctrl,
//   and for Alt and F10 themselves) followed by `repeat` auto-repeated WM_KEYDOWN with
//   the previous-state bit, WM_KEYUP / WM_SYSKEYUP; characters as WM_CHAR (WM_SYSCHAR
//   with Alt); no characters are made from keys;
// - captureLost releases the capture, focusLost takes the focus away, focusGained
//   gives it to the input window.
// Returns false when no window took the event.
PLATFORM_INPUT_API bool deliverInputEvent(const InputEvent& event);
// Delivers the queued events in order (a handler may take some of them itself, as a
// modal loop does), then paints what became invalid.
PLATFORM_INPUT_API void deliverQueuedInput();
// Paints every visible window that has something to paint, as a message loop does
// when no input waits.
PLATFORM_INPUT_API void paintPendingWindows();

}  // namespace platform

namespace tavo {
// Milliseconds of the virtual clock.
PLATFORM_INPUT_API std::uint32_t get_milliseconds();
}  // namespace tavo
