// The timers of all windows on the virtual clock. Timers are periodic: one that falls
// due is armed again for its next period before its message is handled, so that the
// handler may kill it or set it anew.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win/window_types.h"

namespace pelta {

struct Timer {
    HWND window;
    UINT_PTR id = 0;
    UINT period = 0;
    std::uint64_t due = 0;
    std::uint64_t armedOrder = 0;  // timers due at the same moment fire in the order they were set
    TIMERPROC callback = nullptr;
};

class TimerQueue {
  public:
    static TimerQueue& instance();

    std::uint64_t now() const { return now_; }
    // (Re)starts the timer `id` of the window, due one period from now.
    void set(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
    bool kill(HWND window, UINT_PTR id);
    void killAll(HWND window);
    // Moves the clock to `target`, firing every timer that falls due on the way at its
    // own due time, each followed by a paint of what became invalid.
    void advanceTo(std::uint64_t target);
    // The clock back to 0, no timers.
    void reset();
    std::size_t size() const { return timers_.size(); }

  private:
    std::optional<Timer> takeNextDue(std::uint64_t limit);
    void fire(const Timer& timer);

    std::vector<Timer> timers_;
    std::uint64_t now_ = 0;
    std::uint64_t armedCounter_ = 0;
};

}  // namespace pelta
