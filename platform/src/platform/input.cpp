// The host's input queue and the virtual clock.
#include "platform/input.h"

#include <deque>

#include "../pelta/timer_queue.h"

namespace platform {
namespace {

std::deque<InputEvent>& pending() {
    static std::deque<InputEvent> events;
    return events;
}

}  // namespace

InputQueue& InputQueue::instance() {
    static InputQueue queue;
    return queue;
}

namespace {
std::function<bool()>& supplier() {
    static std::function<bool()> function;
    return function;
}

// Asks the supplier for more when the queue is empty; it never runs inside itself.
void refill() {
    // The supplier may itself ask for input and end up here again; the flag turns that inner call
    // into a no-op.
    static bool refilling = false;
    if (!pending().empty() || !supplier() || refilling) return;
    refilling = true;
    // Ends when an event has arrived or the supplier returns false; true without an event means it
    // is asked again.
    while (pending().empty() && supplier()()) {
    }
    refilling = false;
}
}  // namespace

void InputQueue::setSupplier(std::function<bool()> function) { supplier() = std::move(function); }

void InputQueue::push(const InputEvent& event) { pending().push_back(event); }

bool InputQueue::empty() const { return pending().empty(); }

// Does not block: if the supplier has nothing to add, it returns false and leaves event unchanged.
bool InputQueue::waitNext(InputEvent& event) {
    refill();
    return pop(event);
}

bool InputQueue::pop(InputEvent& event) {
    if (pending().empty()) return false;
    event = pending().front();
    pending().pop_front();
    return true;
}

// The pointer refers to the queue's own element and is valid only until that is popped or cleared.
const InputEvent* InputQueue::peek() const { return pending().empty() ? nullptr : &pending().front(); }

void InputQueue::clear() { pending().clear(); }

std::uint64_t virtualNow() { return pelta::TimerQueue::instance().now(); }

void advanceVirtualClock(std::uint32_t ms) {
    auto& timers = pelta::TimerQueue::instance();
    timers.advanceTo(timers.now() + ms);
    // advanceTo paints only after a timer has fired, so this covers a step without one.
    paintPendingWindows();
}

void resetVirtualClock() { pelta::TimerQueue::instance().reset(); }

}  // namespace platform

namespace tavo {

// Keeps the low 32 bits, so it wraps to 0 after 4294967296 ms.
std::uint32_t get_milliseconds() { return static_cast<std::uint32_t>(platform::virtualNow()); }

}  // namespace tavo
