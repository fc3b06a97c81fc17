/*
 * Drives window timers by a virtual clock that moves only when a test advances it. An advance
 * stops at each due time on the way, runs the handlers with the clock showing that time, and then
 * goes on to its target. Timers repeat until they are killed, their window is destroyed or the
 * clock is reset. Most tests compare the journaled timer messages as one string of times, windows
 * and ids.
 */
#include <sstream>

#include "pelta_test_support.h"
#include "tavo/system.h"

namespace pelta_test {
namespace {

// "time:window:id" for every timer message, in the order they came.
std::string timerLog(const Journal& journal) {
    // Every entry ends with a space, the last one included, so the expected strings do too.
    std::ostringstream out;
    for (const Seen& seen : only(journal, WM_TIMER)) out << seen.time << ':' << seen.window << ':' << seen.wParam << ' ';
    return out.str();
}

class Timers : public PeltaTest {};

TEST_F(Timers, FireInDueOrderAcrossWindowsEachAtItsOwnTime) {
    TestWindow a("a", journal);
    TestWindow b("b", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    ASSERT_TRUE(b.open({200, 0, 300, 100}));
    a.SetTimer(1, 30);
    b.SetTimer(7, 50);
    a.SetTimer(2, 20);

    platform::advanceVirtualClock(100);

    // At 60 and at 100 two timers meet: the one set first fires first.
    EXPECT_EQ(timerLog(journal),
              "20:a:2 30:a:1 40:a:2 50:b:7 60:a:1 60:a:2 80:a:2 90:a:1 100:b:7 100:a:2 ");
    EXPECT_EQ(platform::virtualNow(), 100u);
    // The other time source reads the same virtual clock.
    EXPECT_EQ(tavo::get_milliseconds(), 100u);
}

TEST_F(Timers, SmallStepsFireWhatOneLongStepFires) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    a.SetTimer(1, 25);
    a.SetTimer(2, 40);
    platform::advanceVirtualClock(200);
    const std::string oneStep = timerLog(journal);

    journal.clear();
    // The reset puts the clock back to 0 and drops the timers, so both are set again for the
    // second run.
    platform::resetVirtualClock();
    a.SetTimer(1, 25);
    a.SetTimer(2, 40);
    // The same 200 ms in steps of 10. A timer due at 25 lies inside the step from 20 to 30 and
    // must still report 25, not 30.
    for (int i = 0; i < 20; ++i) platform::advanceVirtualClock(10);
    EXPECT_EQ(timerLog(journal), oneStep);
}

TEST_F(Timers, KilledInsideAHandlerNeverFiresAgain) {
    TestWindow a("a", journal);
    TestWindow b("b", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    ASSERT_TRUE(b.open({200, 0, 300, 100}));
    // a's timer 1 kills itself on its second report and b's timer 5, due at the same moment.
    int reports = 0;
    // Both timers are due at 20, and timer 1 was set first, so it runs first and removes b's timer
    // before its turn comes.
    a.timerHook = [&](UINT_PTR id) {
        if (id == 1 && ++reports == 2) {
            EXPECT_TRUE(a.KillTimer(1));
            EXPECT_TRUE(KillTimer(b.hwnd(), 5));
        }
    };
    a.SetTimer(1, 10);
    b.SetTimer(5, 20);

    platform::advanceVirtualClock(200);

    EXPECT_EQ(timerLog(journal), "10:a:1 20:a:1 ");
    // Killing a timer that no longer exists returns false.
    EXPECT_FALSE(a.KillTimer(1));
}

TEST_F(Timers, AModalLoopInsideAHandlerRunsTheClockOnWithoutTurningItBack) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    // At 20 the handler of timer 1 runs a loop of its own for 50 ms.
    a.timerHook = [&](UINT_PTR id) {
        // The time check keeps the loop from nesting: timer 1 fires again at 40 and 60 inside it,
        // but only the report at 20 starts it. The loop runs from 20 to 70, while the outer
        // advance aimed at 60.
        if (id == 1 && platform::virtualNow() == 20) {
            for (int step = 0; step < 5; ++step) platform::advanceVirtualClock(10);
        }
    };
    a.SetTimer(1, 20);
    a.SetTimer(2, 15);
    platform::advanceVirtualClock(60);
    // Inside the loop the timers go on in order; back outside, the clock stays where
    // the loop left it, past the outer target.
    EXPECT_EQ(timerLog(journal), "15:a:2 20:a:1 30:a:2 40:a:1 45:a:2 60:a:1 60:a:2 ");
    EXPECT_EQ(platform::virtualNow(), 70u);
    // From 70 to 80 the timers keep their rhythm: 15 * 5 = 75 and 20 * 4 = 80.
    platform::advanceVirtualClock(10);
    EXPECT_EQ(timerLog(journal), "15:a:2 20:a:1 30:a:2 40:a:1 45:a:2 60:a:1 60:a:2 75:a:2 80:a:1 ");
}

TEST_F(Timers, SetAgainInsideItsHandlerRestartsWithTheNewPeriod) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    a.timerHook = [&](UINT_PTR id) {
        // The new period counts from the moment of the call, so 30 + 100 gives 130 and then 230;
        // the old due time of 45 is dropped.
        if (platform::virtualNow() == 30) a.SetTimer(id, 100);
    };
    a.SetTimer(3, 15);
    platform::advanceVirtualClock(250);
    EXPECT_EQ(timerLog(journal), "15:a:3 30:a:3 130:a:3 230:a:3 ");
}

TEST_F(Timers, SettingARunningIdRestartsItFromNow) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    a.SetTimer(4, 50);
    platform::advanceVirtualClock(40);
    // Restarted at 40, the timer is next due at 40 + 50 = 90. Left alone it would have fired at 50
    // and 100.
    a.SetTimer(4, 50);
    platform::advanceVirtualClock(60);
    EXPECT_EQ(timerLog(journal), "90:a:4 ");
}

TEST_F(Timers, PeriodsBelowTheMinimumRunAtTheMinimum) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    // A period of 0 is raised to 10, which also keeps the clock from firing the timer endlessly at
    // one moment.
    a.SetTimer(1, 0);
    platform::advanceVirtualClock(25);
    EXPECT_EQ(timerLog(journal), "10:a:1 20:a:1 ");
}

TEST_F(Timers, DieWithTheirWindowAndWithAReset) {
    Journal& log = journal;
    {
        // The window is destroyed at the end of this block with its timer still running, and the
        // timer has to go with it.
        TestWindow gone("gone", log);
        ASSERT_TRUE(gone.open({0, 0, 10, 10}));
        gone.SetTimer(1, 10);
    }
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    a.SetTimer(2, 10);
    EXPECT_EQ(SetTimer(HWND{}, 9, 10, nullptr), 0u);  // no window, no timer
    // Takes a's timer away although its window still exists, so the next 100 ms stay silent.
    platform::resetVirtualClock();
    EXPECT_EQ(platform::virtualNow(), 0u);
    platform::advanceVirtualClock(100);
    EXPECT_TRUE(only(journal, WM_TIMER).empty());
}

TEST_F(Timers, ACallbackRunsInPlaceOfTheWindowsHandling) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    // The callback is a plain function pointer and cannot capture, so its results go to a static.
    // That outlives the test and is cleared first in case the test runs again.
    static std::vector<DWORD> called;
    called.clear();
    SetTimer(a.hwnd(), 6, 30, [](HWND, UINT message, UINT_PTR id, DWORD time) {
        if (message == WM_TIMER && id == 6) called.push_back(time);
    });
    platform::advanceVirtualClock(70);
    EXPECT_EQ(called, (std::vector<DWORD>{30, 60}));
    EXPECT_TRUE(only(journal, WM_TIMER).empty());
}

TEST_F(Timers, WhatATimerMakesInvalidIsPaintedAtItsDueTime) {
    TestWindow a("a", journal);
    ASSERT_TRUE(a.open({0, 0, 100, 100}));
    // Painted before the hook is set, so the window's first paint does not show up among the
    // recorded times.
    a.UpdateWindow();  // the first paint of a new window
    std::vector<std::uint64_t> paintTimes;
    a.paintHook = [&] { paintTimes.push_back(platform::virtualNow()); };
    a.timerHook = [&](UINT_PTR) {
        const RECT r{10, 10, 20, 20};
        a.InvalidateRect(&r);
    };
    a.SetTimer(1, 40);
    // Each paint comes before the clock moves on to the next stop. Were painting left to the end
    // of the advance, there would be a single entry at 100.
    platform::advanceVirtualClock(100);
    EXPECT_EQ(paintTimes, (std::vector<std::uint64_t>{40, 80}));
}

}  // namespace
}  // namespace pelta_test
