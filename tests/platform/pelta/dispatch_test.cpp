/*
 * Checks the path of a message through a window: the class's own ProcessWindowMessage, then the
 * entries of its message map, then the overridable handler. Each stage appends its name to a
 * shared list, and flags on the window choose the stage that stops the message, so the list shows
 * how far it came. Further tests cover how a cursor is chosen on a pointer move, how cursor
 * handles depend on the module they load from, and how timers and paints arrive when the virtual
 * clock advances.
 */
#include "pelta/cursors.h"
#include "pelta/module_resources.h"
#include "pelta_test_support.h"

namespace pelta_test {
namespace {

using Kind = platform::InputEvent::Kind;

// A window whose class puts its own message map in front (an override of
// ProcessWindowMessage), fills the library's message map and overrides a handler.
class LayeredWindow : public pelta::Window {
  public:
    // Keeps a reference to the caller's list, which must outlive the window.
    explicit LayeredWindow(std::vector<std::string>& order) : order_(order) {}
    // Destroying here, while this class's part still exists, lets messages sent on the way out
    // reach its overrides. Once this destructor has finished, virtual calls would go to the base
    // class.
    ~LayeredWindow() override { destroy(); }

    bool frontHandlesMoves = false;
    bool mapHandlesMoves = false;
    bool handlerSetsCursor = false;

    // Returning TRUE ends the message here with the result set above it. Otherwise the base class
    // call runs the message map and then the handler, so leaving that call out would cut off both.
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        if (message == WM_MOUSEMOVE) {
            order_.push_back("front");
            if (frontHandlesMoves) {
                result = 7;
                return TRUE;
            }
        }
        return pelta::Window::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
    }

    bool onMouseMove(WPARAM, LPARAM) override {
        order_.push_back("onMouseMove");
        return true;
    }

    // Returning false leaves the choice to the default handling, which shows the class cursor.
    // Returning true keeps the cursor set here.
    bool onSetCursor(WPARAM, LPARAM) override {
        if (!handlerSetsCursor) return false;
        SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
        return true;
    }

  private:
    std::vector<std::string>& order_;
};

class Dispatch : public PeltaTest {
  protected:
    // The map entries are tried in the order they are added, so the order of the two registrations
    // is what the tests expect to see. The first entry's result of 99 must never come out, since
    // it passes the message on.
    void SetUp() override {
        PeltaTest::SetUp();
        ASSERT_TRUE(window.create(HWND{}, {100, 50, 500, 350}));
        // The first entry passes on (clears the handled flag), the second takes the
        // message when asked to.
        window.messageMap().add(WM_MOUSEMOVE, [this](UINT, WPARAM, LPARAM, BOOL& handled) -> LRESULT {
            order.push_back("map: first");
            handled = FALSE;
            return 99;
        });
        // The range covers other mouse messages too; they are passed on unrecorded, so the list
        // holds moves alone.
        window.messageMap().addRange(WM_MOUSEFIRST, WM_MOUSELAST,
                                     [this](UINT message, WPARAM, LPARAM, BOOL& handled) -> LRESULT {
                                         if (message != WM_MOUSEMOVE) {
                                             handled = FALSE;
                                             return 0;
                                         }
                                         order.push_back("map: range");
                                         handled = window.mapHandlesMoves ? TRUE : FALSE;
                                         return 5;
                                     });
    }

    // Declared before the window, so it is destroyed after it and is still there for anything
    // recorded while the window is being destroyed.
    std::vector<std::string> order;
    LayeredWindow window{order};
};

TEST_F(Dispatch, TheMessageMapComesBeforeTheOverridableHandler) {
    window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(order, (std::vector<std::string>{"front", "map: first", "map: range", "onMouseMove"}));
}

TEST_F(Dispatch, AMapEntryThatHandlesTheMessageEndsItsJourneyWithItsResult) {
    // The sender gets 5 from the range entry and the handler never runs. In the second half this
    // flag stays on, but the front stage answers 7 before the map is consulted.
    window.mapHandlesMoves = true;
    EXPECT_EQ(window.SendMessage(WM_MOUSEMOVE), 5);
    EXPECT_EQ(order, (std::vector<std::string>{"front", "map: first", "map: range"}));

    order.clear();
    window.frontHandlesMoves = true;
    EXPECT_EQ(window.SendMessage(WM_MOUSEMOVE), 7);
    EXPECT_EQ(order, (std::vector<std::string>{"front"}));
}

TEST_F(Dispatch, MapIdsOtherThanZeroAreNotHandledByTheLibrary) {
    LRESULT result = 0;
    // The qualified name skips the override in LayeredWindow, so "front" is not recorded either.
    // With map id 1 the base class returns FALSE without trying the map or the handler.
    EXPECT_FALSE(window.pelta::Window::ProcessWindowMessage(window.hwnd(), WM_MOUSEMOVE, 0, 0, result, 1));
    EXPECT_TRUE(order.empty());
}

TEST_F(Dispatch, TheDefaultHandlingShowsTheClassCursorUnlessTheHandlerSetsOne) {
    // The current cursor is shared state; emptying it shows that the arrow found next was set by
    // the move.
    SetCursor(nullptr);
    platform::deliverInputEvent(pointer(Kind::pointerMove, 10, 10));
    EXPECT_EQ(pelta::cursorName(GetCursor()), "IDC_ARROW");

    window.setClassCursor(LoadCursorW(nullptr, IDC_CROSS));
    platform::deliverInputEvent(pointer(Kind::pointerMove, 11, 10));
    EXPECT_EQ(pelta::cursorName(pelta::currentCursor()), "IDC_CROSS");

    window.handlerSetsCursor = true;
    platform::deliverInputEvent(pointer(Kind::pointerMove, 12, 10));
    EXPECT_EQ(pelta::cursorName(GetCursor()), "IDC_SIZEALL");
    // A WM_SETCURSOR sent directly returns TRUE, because the handler reports that it set the
    // cursor.
    EXPECT_EQ(window.SendMessage(WM_SETCURSOR, window.hwnd().id, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
}

TEST_F(Dispatch, CursorsHaveOneHandleEachAndModulesHaveTheirOwn) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // A plain number and the same number through MAKEINTRESOURCEW must lead to one handle.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, 12345), HCURSOR{});  // not a standard cursor

    // Both modules use number 316, so a handle has to depend on the module as well as on the
    // number. Number 317 exists in the first module alone, which lets the lookup in the other one
    // fail.
    static constexpr pelta::CursorResource kCursors[] = {{316, "four arrows"}, {317, "arrow up"}};
    static constexpr pelta::CursorResource kOtherCursors[] = {{316, "another picture"}};
    const HINSTANCE module = pelta::attachModuleResources("cursor-test", kCursors);
    const HINSTANCE other = pelta::attachModuleResources("cursor-test-other", kOtherCursors);
    ASSERT_TRUE(module);
    EXPECT_NE(other, module);
    EXPECT_EQ(pelta::attachModuleResources("cursor-test", kCursors), module) << "a module keeps its instance";
    const HCURSOR pan = LoadCursorW(module, MAKEINTRESOURCEW(316));
    ASSERT_TRUE(pan);
    EXPECT_NE(pan, arrow);
    EXPECT_EQ(LoadCursorW(module, 316), pan);
    EXPECT_NE(LoadCursorW(module, 317), pan);
    EXPECT_NE(LoadCursorW(other, 316), pan);
    EXPECT_TRUE(LoadCursorW(other, 316));
    const auto info = pelta::describeCursor(pan);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->standard());
    EXPECT_EQ(info->instance, module);
    EXPECT_EQ(info->resourceId, 316);
    EXPECT_EQ(pelta::cursorName(pan), "resource 316 of cursor-test (four arrows)");
    EXPECT_EQ(LoadCursorW(module, u"named"), HCURSOR{});
    // Only what a module holds loads from its instance.
    EXPECT_EQ(LoadCursorW(module, 318), HCURSOR{});
    EXPECT_EQ(LoadCursorW(other, 317), HCURSOR{});
    EXPECT_EQ(LoadCursorW(HINSTANCE{999u}, 316), HCURSOR{}) << "an instance no module was given";
    EXPECT_EQ(LoadCursorW(nullptr, 316), HCURSOR{}) << "the system has no cursor 316";

    // SetCursor returns the cursor it replaces. That is still the arrow, so the loads above did
    // not change what is shown.
    EXPECT_EQ(SetCursor(pan), arrow);
    EXPECT_EQ(GetCursor(), pan);
}

TEST_F(Dispatch, TimersAndPaintsReachTheirOverridableHandlers) {
    struct Handlers : pelta::Window {
        ~Handlers() override { destroy(); }
        std::vector<UINT_PTR> timers;
        int paints = 0;
        bool onTimer(UINT_PTR id, LPARAM) override {
            timers.push_back(id);
            return true;
        }
        bool onPaint() override {
            ++paints;
            return true;
        }
    } handlers;
    ASSERT_TRUE(handlers.create(HWND{}, {0, 0, 50, 50}));
    // The period equals the step of the clock below, so the timer fires exactly once.
    handlers.SetTimer(42, 100);
    platform::advanceVirtualClock(100);
    EXPECT_EQ(handlers.timers, (std::vector<UINT_PTR>{42}));
    EXPECT_EQ(handlers.paints, 1);  // the first paint of the new window, after the timer
}

}  // namespace
}  // namespace pelta_test
