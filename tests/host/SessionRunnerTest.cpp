// The session runner against a recording target: what a window line asks for, and
// how a failing operation of the target ends the run at its line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "SessionLog.h"
#include "SessionRunner.h"
#include "SessionScript.h"
#include "SessionTarget.h"
#include "pelta/window.h"
#include "tavo/exception.h"

using namespace host;

namespace {

// Stands where the real target would and keeps what the runner asked for: window requests, the
// line numbers of performed actions, and counts of the two notifications. A test sets `failCreate`
// or `failPerform` to a function that throws, to see how the runner turns the exception into an
// error.
class RecordingTarget : public SessionTarget {
  public:
    void createWindow(const WindowRequest& request) override {
        // The request is stored before the hook runs, so it is kept even when creation fails.
        // `made` is set after the hook: an exception skips it, and `window()` goes on returning
        // null.
        requests.push_back(request);
        if (failCreate) failCreate();
        made = true;
    }
    pelta::BaseWindow* window() override { return made ? &window_ : nullptr; }
    bool perform(const SessionAction& action, SessionLog&, std::string&) override {
        // Recorded before the hook may throw, so the failing line is in the list too. Only `dump`
        // can be made to fail, which lets the lines before it run normally.
        performed.push_back(action.line);
        if (action.name == "dump" && failPerform) failPerform();
        return true;
    }
    void beforePress() override { ++presses; }
    void afterRightClick() override { ++rightClicks; }

    std::vector<WindowRequest> requests;
    int presses = 0;
    int rightClicks = 0;
    std::vector<int> performed;
    std::function<void()> failCreate;
    std::function<void()> failPerform;

  private:
    bool made = false;
    pelta::Window window_;  // never given a handle: the runner only asks whether there is one
};

// Parses and runs a script and returns the error text, or an empty string when the run succeeds.
// Parsing happens inside the `try` as well, so a bad line and a failed action come back the same
// way. An exception of another type is not caught here and fails the test, so the runner has to
// turn the target's exceptions into `SessionError`.
std::string runError(RecordingTarget& target, const std::string& script) {
    std::ostringstream out;
    SessionLog log(out);
    try {
        SessionRunner(target, log).run(parseSession(script));
    } catch (const SessionError& e) {
        return e.what();
    }
    return "";
}

// Without `at` the window is placed at 100, 50; `plain` changes the kind and leaves that offset
// alone.
TEST(SessionRunner, AWindowLineGivesItsSizeOffsetAndKind) {
    struct Case {
        const char* script;
        int screenX, screenY;
        bool plain;
    };
    const Case cases[] = {
        {"window 300 200\n", 100, 50, false},
        {"window 300 200 at 7 8\n", 7, 8, false},
        {"window 300 200 plain\n", 100, 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RecordingTarget target;
        EXPECT_EQ(runError(target, c.script), "");
        ASSERT_EQ(target.requests.size(), 1u);
        EXPECT_EQ(target.requests[0].width, 300);
        EXPECT_EQ(target.requests[0].height, 200);
        EXPECT_EQ(target.requests[0].screenX, c.screenX);
        EXPECT_EQ(target.requests[0].screenY, c.screenY);
        EXPECT_EQ(target.requests[0].plain, c.plain);
    }
}

// An operation of the module that is not there yet, or any other exception of the
// target, is the failure of the line that called it: the run stops there.
TEST(SessionRunner, AnExceptionOfTheTargetEndsTheRunAtItsLine) {
    // The exception needs some id; the expected message holds its text but not the id.
    const GUID someId = com::guid("0B7F5A51-7C1E-4C1A-9E3D-2A6B8C4D5E6F");
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* message;
    };
    const Case cases[] = {
        {"platform exception", [&] { throw tavo::Exception(someId, u"operation not available: Control::paint"); },
         "line 3: operation not available: Control::paint"},
        {"standard exception", [] { throw std::runtime_error("the device is gone"); }, "line 3: the device is gone"},
        {"anything else", [] { throw 42; }, "line 3: the action failed with an unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingTarget target;
        target.failPerform = c.fail;
        EXPECT_EQ(runError(target, "window 300 200\nmode flowchart\ndump\nrender out/a.svg\n"), c.message);
        EXPECT_EQ(target.performed, (std::vector<int>{2, 3})) << "the line after the failure did not run";
    }
}

TEST(SessionRunner, AWindowThatCannotBeMadeFailsAtTheWindowLine) {
    RecordingTarget target;
    target.failCreate = [] { throw std::runtime_error("the process cannot make the control"); };
    EXPECT_EQ(runError(target, "# made first\nwindow 300 200\ndump\n"), "line 2: the process cannot make the control");
    EXPECT_TRUE(target.performed.empty());
}

// The target hears of each button going down before its press is delivered (a form
// focuses its field on a click), and of nothing else.
TEST(SessionRunner, TheTargetHearsOfEveryPressBeforeItIsDelivered) {
    RecordingTarget target;
    EXPECT_EQ(runError(target,
                       "window 100 100\n"
                       "press 1 1\nmove 2 2\nrelease 2 2\n"
                       "click 3 3 shift\ndblclick 3 3\nrpress 4 4\nrrelease 4 4\nrclick 4 4\n"
                       "mpress 5 5\nmmove 6 6\nmrelease 6 6\nwheel 120 1 1\nkey Right\n"),
              "");
    // Six lines put a button down: `press`, `click`, `dblclick`, `rpress`, `rclick` and `mpress`.
    // The double click adds one, not two, and moves, releases, the wheel and the key add nothing.
    EXPECT_EQ(target.presses, 6);
}

// `rpress` followed by `rrelease` at the same point is not treated as a right click; the count of
// one comes from the `rclick` line.
TEST(SessionRunner, OnlyARightClickAsksTheTargetForWhatItShowsAfterwards) {
    RecordingTarget target;
    EXPECT_EQ(runError(target, "window 300 200\nrclick 10 10\nrpress 10 10\nrrelease 10 10\nclick 10 10\n"), "");
    EXPECT_EQ(target.rightClicks, 1);
}

TEST(SessionRunner, CurrentAndShowLocationTakeOneWordAndGoToTheTarget) {
    RecordingTarget target;
    EXPECT_EQ(runError(target, "window 300 200\ncurrent 5\ncurrent none\nshow-location Point/3/Title/\n"), "");
    EXPECT_EQ(target.performed, (std::vector<int>{2, 3, 4}));
    EXPECT_NE(runError(target, "window 300 200\ncurrent\n").find("line 2"), std::string::npos);
    EXPECT_NE(runError(target, "window 300 200\nshow-location a b\n").find("unexpected"), std::string::npos);
}

}  // namespace
