/*
 * Fires window timers on a virtual clock that is moved by request. advanceTo takes the earliest
 * timer due up to its target, sets the clock to that moment, runs the handler and paints, then
 * looks again. A period of 30 set at 0 thus fires at 30, 60 and 90 on the way to 100, and is next
 * due at 120.
 */
#include "timer_queue.h"

#include <algorithm>

#include "painter.h"
#include "pelta/window_registry.h"
#include "win/messages.h"
#include "win/window_constants.h"

namespace pelta {

TimerQueue& TimerQueue::instance() {
    static TimerQueue queue;
    return queue;
}

void TimerQueue::set(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
    // The lower bound keeps the period above zero; with zero, a timer would stay due and advanceTo
    // would not end.
    const UINT period = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    kill(window, id);
    timers_.push_back(Timer{window, id, period, now_ + period, ++armedCounter_, callback});
}

bool TimerQueue::kill(HWND window, UINT_PTR id) {
    const auto found = std::find_if(timers_.begin(), timers_.end(),
                                    [&](const Timer& t) { return t.window == window && t.id == id; });
    if (found == timers_.end()) return false;
    timers_.erase(found);
    return true;
}

void TimerQueue::killAll(HWND window) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
}

std::optional<Timer> TimerQueue::takeNextDue(std::uint64_t limit) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->due > limit) continue;
        if (next == timers_.end() || it->due < next->due ||
            (it->due == next->due && it->armedOrder < next->armedOrder)) {
            next = it;
        }
    }
    if (next == timers_.end()) return std::nullopt;
    // A copy, because the handler may add or remove timers and so move the vector's elements.
    const Timer firing = *next;
    next->due += next->period;  // armed again before the handler can touch it
    return firing;
}

void TimerQueue::fire(const Timer& timer) {
    BaseWindow* window = fromHandle(timer.window);
    // The window may be gone by the time its timer falls due; nothing is called then.
    if (!window) return;
    if (timer.callback) {
        timer.callback(timer.window, WM_TIMER, timer.id, static_cast<DWORD>(now_));
    } else {
        window->SendMessage(WM_TIMER, timer.id, 0);
    }
}

void TimerQueue::advanceTo(std::uint64_t target) {
    // A handler may advance the clock itself (a modal loop); the clock never goes back.
    while (auto timer = takeNextDue(target)) {
        now_ = std::max(now_, timer->due);
        fire(*timer);
        paintPendingWindows();
    }
    now_ = std::max(now_, target);
}

void TimerQueue::reset() {
    timers_.clear();
    now_ = 0;
}

}  // namespace pelta
