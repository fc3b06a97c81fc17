// Window behaviour of ControlBase: size limits, redrawing with and without a parent
// window, activation and focus, the enabled state, rendering into a host's device,
// the client interface variant and the click-edit timer.
#include <functional>

#include "ControlBaseFixture.h"

namespace control_base_test {
namespace {

using namespace drafel;

TEST_F(ControlBaseTest, SizeLimitsAddTheNonClientSizeAndRepairOutOfRangeValues) {
    // A border of 1 on each side adds 2 to both dimensions, so {2,2} becomes {4,4} and {100,50}
    // becomes {102,52}. The last row is the repair: the minimum {-5,0} is raised to {1,1}, the
    // maximum width -1 becomes unlimited, and the valid height 7 stays.
    struct Case {
        bool border;
        tavo::Size min, max;
        tavo::Size expectedMin, expectedMax;
    } const cases[] = {
        {false, {2, 2}, {kUnlimitedControlSize, kUnlimitedControlSize}, {2, 2}, {kUnlimitedControlSize, kUnlimitedControlSize}},
        {true, {2, 2}, {100, 50}, {4, 4}, {102, 52}},
        {true, {4, 4}, {10, 10}, {6, 6}, {12, 12}},
        {false, {-5, 0}, {-1, 7}, {1, 1}, {kUnlimitedControlSize, 7}},
    };
    openWindow();
    for (const Case& c : cases) {
        // The cases share one control, so each sets its border, or takes it away again, before its
        // limits are read.
        control->setBorderDescr(c.border ? pelta::BorderDescr{1, 1, {}} : pelta::BorderDescr{});
        control->setSizeLimits(c.min, c.max);
        tavo::Size min, max;
        control->getSizeLimits(min, max);
        EXPECT_EQ(min, c.expectedMin) << "border " << c.border << " min " << c.min.cx;
        EXPECT_EQ(max, c.expectedMax) << "border " << c.border << " max " << c.max.cx;
    }
}

TEST_F(ControlBaseTest, WithAParentARectangleWithoutWidthRedrawsTheWholeWindow) {
    pelta::Window parent;
    // The parent is a top-level window of its own, which makes the control a child window here
    // instead of one drawn through a host.
    ASSERT_TRUE(parent.attach(HWND{}, pelta::AttachOptions{RECT{0, 0, 400, 300}, true, false}));
    ASSERT_TRUE(control->attach(parent.hwnd()));
    // This gives the window a size of 100 by 50, the rectangle that a full redraw is expected to
    // report below.
    control->moveTo({10, 10, 110, 60});
    // A rectangle without extent in either direction counts as a request for everything:
    // {5,5,5,20} has no width and {0,0,30,0} has no height. The middle case has both and is passed
    // on as it is.
    struct Case {
        tavo::Rect asked;
        RECT updated;
    } const cases[] = {{{5, 5, 5, 20}, {0, 0, 100, 50}}, {{5, 6, 25, 16}, {5, 6, 25, 16}}, {{0, 0, 30, 0}, {0, 0, 100, 50}}};
    for (const Case& c : cases) {
        // Update regions add up until they are validated, so without this a full redraw from one
        // case would hide a wrong rectangle in the next.
        control->ValidateRect(nullptr);
        control->redrawRect(c.asked, false);
        RECT update{};
        ASSERT_TRUE(control->GetUpdateRect(&update));
        EXPECT_EQ(update, c.updated) << rectText(c.asked);
    }
    control->ValidateRect(nullptr);
    control->redraw(false);
    RECT update{};
    EXPECT_TRUE(control->GetUpdateRect(&update));
    EXPECT_TRUE(host.calls.empty()) << "the window redraws itself; the host is not asked";
    // The parent is a local variable and goes away at the end of the test while the control lives
    // on, so the control's window is taken down first.
    control->detach();
}

TEST_F(ControlBaseTest, WithoutAParentTheHostRedrawsTheRectangleInItsCoordinates) {
    own();
    openWindow({100, 50, 300, 200});
    control->setBorderDescr(pelta::BorderDescr{1, 1, {}});
    // Calls recorded while the window was opened and given its border are dropped, so the exact
    // comparison below covers the two redraws.
    host.calls.clear();
    control->redrawRect({5, 6, 25, 16}, true);
    control->redraw(false);
    // The client rectangle is moved by the window's position and the border: left is 5 + 100 + 1 =
    // 106 and top is 6 + 50 + 1 = 57. A full redraw is passed to the host as an empty rectangle,
    // and the last number is the boolean argument.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"redrawArea 106,57,126,67 1", "redrawArea 0,0,0,0 0"}));

    control->setOwner(nullptr);
    control->redraw(false);  // neither a parent nor a host: nothing to ask
}

TEST_F(ControlBaseTest, ActivationWithoutAnOwnerAnswersTheFocusAndDoesNotTakeIt) {
    openWindow();
    // The focus is cleared first, so the false answer below cannot depend on what opening the
    // window did with it.
    pelta::set_focus(nullptr);
    EXPECT_FALSE(control->activate());
    EXPECT_FALSE(control->hasFocus());
    control->SetFocus();
    EXPECT_TRUE(control->activate());
}

TEST_F(ControlBaseTest, ActivationAsksTheControlInModeOneAndTheSiteInModeZero) {
    // The rows show the order of the checks. In mode 1 a disabled control is refused before the
    // site is asked, as the second row shows. In mode 0 the enabled property does not count, but
    // the site may still refuse. The last row has the site agree and the form item decline, which
    // also ends in false.
    struct Case {
        std::int32_t mode;
        bool enabled, siteAllows, itemAccepts;
        bool expected, siteAsked;
    } const cases[] = {
        {1, true, true, true, true, true},     {1, false, true, true, false, false},
        {0, false, true, true, true, true},    {0, true, false, true, false, true},
        {1, true, true, false, false, true},
    };
    own();
    openWindow();
    for (const Case& c : cases) {
        // Every case starts without the focus; otherwise a success in one row would make hasFocus
        // true in the next.
        pelta::set_focus(nullptr);
        host.calls.clear();
        control->setMode(c.mode);
        control->setEnabled(c.enabled);
        host.activationAllowed = c.siteAllows;
        formItem.activationAccepted = c.itemAccepts;
        EXPECT_EQ(control->activate(), c.expected) << "mode " << c.mode << " enabled " << c.enabled;
        EXPECT_EQ(host.called("canActivate 0"), c.siteAsked) << "mode " << c.mode << " enabled " << c.enabled;
        EXPECT_EQ(control->hasFocus(), c.expected);
    }
}

TEST_F(ControlBaseTest, SetFocusedBringsTheWholeWindowIntoViewOnlyWhenFocusMoves) {
    own();
    openWindow({100, 50, 300, 200});
    pelta::set_focus(nullptr);
    host.calls.clear();
    control->setFocused(true);
    // The rectangle is in the window's own coordinates and covers all of it: 300 - 100 = 200 wide
    // and 200 - 50 = 150 high.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ensureVisible 0,0,200,150 1"}));

    // Three situations follow without clearing the list in between: losing the focus, being
    // focused already, and gaining the focus in mode 0.
    host.calls.clear();
    control->setFocused(false);
    control->SetFocus();
    control->setFocused(true);
    control->setMode(0);
    pelta::set_focus(nullptr);
    control->setFocused(true);
    // Just the calls that begin with "ensureVisible" are counted, because the steps above may
    // record other host calls. rfind with position 0 is a prefix test.
    EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                            [](const std::string& call) { return call.rfind("ensureVisible", 0) == 0; }),
              0)
        << "not when losing it, when it is there already, nor in mode 0";
}

TEST_F(ControlBaseTest, ModeZeroKeepsTheWindowEnabledWhateverTheEnabledProperty) {
    own();
    openWindow();
    control->setEnabled(false);
    // The qualified call reads the state of the window itself; the control has an isEnabled of its
    // own that answers for the property.
    EXPECT_FALSE(control->pelta::BaseWindow::isEnabled());
    control->setMode(0);
    EXPECT_TRUE(control->pelta::BaseWindow::isEnabled());
    EXPECT_TRUE(control->isEffectivelyEnabled());
    // The property was kept at false during mode 0, so returning to mode 1 disables the window
    // again without another setEnabled.
    control->setMode(1);
    EXPECT_FALSE(control->pelta::BaseWindow::isEnabled());
    EXPECT_TRUE(host.called("layoutChanged"));
}

TEST_F(ControlBaseTest, ReadOnlyDisablesTheWindowAndRefusesTheFocusOnceItChanges) {
    own();
    openWindow();
    // The list has to be empty here because the comparison below checks the exact number and order
    // of host calls.
    host.calls.clear();
    control->setReadOnly(true);
    EXPECT_TRUE(control->isReadOnly());
    EXPECT_FALSE(control->pelta::BaseWindow::isEnabled());
    EXPECT_FALSE(control->canTakeFocus());
    // The window's WM_ENABLE redraws as well.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"redrawArea 0,0,0,0 0", "redrawArea 0,0,0,0 0", "layoutChanged"}));
    host.calls.clear();
    control->setReadOnly(true);
    EXPECT_TRUE(host.calls.empty()) << "no change, no notice";
}

class RenderTest : public ControlBaseTest {
  protected:
    void SetUp() override {
        ControlBaseTest::SetUp();
        device = platform::processGdi().createDC(u"DISPLAY", nullptr, nullptr, nullptr);
        ASSERT_TRUE(device);
        // The test control draws when this flag is set; one of the tests clears it to check that
        // nothing is drawn.
        control->renders = true;
    }
    void TearDown() override {
        // The device belongs to this fixture and is deleted before the base fixture is taken down.
        platform::processGdi().deleteDC(device);
        ControlBaseTest::TearDown();
    }
    // The control records other calls in the same list, so the drawing calls are picked out by
    // their prefix.
    std::vector<std::string> drawCalls() const {
        std::vector<std::string> found;
        for (const auto& call : control->calls)
            if (call.rfind("drawForPrint", 0) == 0) found.push_back(call);
        return found;
    }
    pixan::_VDC device;
};

TEST_F(RenderTest, AtTwoHundredPercentTheControlDrawsHalfItsClientAtFullScaleIntoADoubledViewport) {
    IVirtualGdi& gdi = platform::processGdi();
    // saveDC returns the level it saved at. Saving and restoring at once yields that number
    // without changing the device, and the same number after the render shows that each save
    // inside it was matched by a restore.
    const int depth = gdi.saveDC(device);
    gdi.restoreDC(device, depth);
    // The target is 200 by 100 units. At 200 percent the control is asked to draw 100 by 50 at
    // full scale, and the viewport of 2x2 enlarges that to the target size.
    control->render(device, {0, 0, 1000, 1000}, {10, 20, 210, 120}, 0, 200);
    EXPECT_EQ(drawCalls(), (std::vector<std::string>{"drawForPrint 0,0,100,50 at 100 viewport 2x2"}));
    SIZE extent{};
    gdi.getViewportExtEx(device, &extent);
    EXPECT_EQ(extent.cx, 1);
    EXPECT_EQ(gdi.getMapMode(device), MM_TEXT);
    EXPECT_EQ(gdi.saveDC(device), depth) << "the device state is given back";
}

TEST_F(RenderTest, NothingIsDrawnWithoutRenderingOrOutsideTheClip) {
    // The clip ends at 5,5 and the target begins at 10,20, so the two do not meet. The second call
    // has an ample clip, which leaves the renders flag as the sole reason for not drawing.
    control->render(device, {0, 0, 5, 5}, {10, 20, 210, 120}, 0, 100);
    control->renders = false;
    control->render(device, {0, 0, 1000, 1000}, {10, 20, 210, 120}, 0, 100);
    EXPECT_TRUE(drawCalls().empty());
}

TEST_F(RenderTest, AControlThatScalesItsOwnDrawingGetsItsClientAndThePercent) {
    // This kind of control gets the target rectangle unchanged and the real percentage, with the
    // viewport left at 1x1; scaling the viewport as well would enlarge the drawing twice.
    control->scalesOwn = true;
    control->render(device, {0, 0, 1000, 1000}, {10, 20, 210, 120}, 0, 150);
    EXPECT_EQ(drawCalls(), (std::vector<std::string>{"drawForPrint 10,20,210,120 at 150 viewport 1x1"}));
    EXPECT_TRUE(control->fontHandle) << "the font is made again after the print";
}

TEST_F(ControlBaseTest, ClientInterfaceVariantHoldsNewerLooksBackAndFallsBackOnThePlainOne) {
    // Without permission library variant 4 is reduced to 2, and an override of 8 wins over the
    // library's 2. A border of {2,0} or a direct border colour gives the plain variant 1, while
    // the frame {1,1} and the style entry -22 do not count as the control's own look.
    struct Case {
        const char* what;
        int library, override;
        bool newest;
        pelta::BorderDescr border;
        tavo::Color borderColour;
        int expected;
    } const cases[] = {
        {"newer looks held back", 4, 0, false, {}, tavo::Color(4, {}), 2},
        {"newer looks allowed", 4, 0, true, {}, tavo::Color(4, {}), 4},
        {"library's own", 2, 0, false, {}, tavo::Color(4, {}), 2},
        {"an override stands", 2, 8, false, {}, tavo::Color(4, {}), 8},
        {"a border of its own", 4, 0, false, {2, 0, {}}, tavo::Color(4, {}), 1},
        {"the standard frame is no border of its own", 4, 0, true, {1, 1, {}}, tavo::Color(4, {}), 4},
        {"a direct border colour", 2, 0, false, {}, tavo::Color::fromRgb(RGB(1, 2, 3)), 1},
        {"the scroller border style", 2, 0, false, {}, tavo::Color(3, {tavo::kUUIDNull, -22}), 2},
    };
    for (const Case& c : cases) {
        pelta::setInterfaceVariant(c.library);
        control->interfaceVariantOverride = c.override;
        control->setNewestVariantAllowed(c.newest);
        control->setBorderDescr(c.border);
        control->colors[2] = c.borderColour;  // the border colour is kept third
        EXPECT_EQ(control->getClientInterfaceVariant(), c.expected) << c.what;
    }
    // The variant is set for the library and not for this control, so the last case's value is
    // replaced by a definite one before other tests run.
    pelta::setInterfaceVariant(2);
}

TEST_F(ControlBaseTest, AHeldBorderBrushOfAnotherColourGivesThePlainLook) {
    pelta::setInterfaceVariant(2);
    EXPECT_EQ(control->getClientInterfaceVariant(), 2);
    // No setting changes between the two queries. Creating the resources is enough to change the
    // answer, so the result depends on when it is asked for.
    control->ensureResources();
    EXPECT_EQ(control->getClientInterfaceVariant(), 1) << "the resolved border colour is not the standard one";
}

TEST_F(ControlBaseTest, OsInfoOverrideReplacesTheLibrarysAnswer) {
    // The qualified call bypasses the control's override and gives the value to compare with.
    const int library = control->pelta::Window::clientOSInfo();
    EXPECT_EQ(control->getClientOSInfo(), library);
    control->setClientOSInfo(0x0A00);
    EXPECT_EQ(control->getClientOSInfo(), 0x0A00);
}

// The click-edit delay: a click in mode 0 on an element selected alone enters the
// form's layout editing once the delay is over.
class ClickEditTest : public ControlBaseTest {
  protected:
    void SetUp() override {
        ControlBaseTest::SetUp();
        own();
        openWindow({100, 50, 300, 200});
        // The delay belongs to mode 0, so the tests start there; the one that needs mode 1
        // switches by itself.
        control->setMode(0);
    }
    // Input goes through the platform's delivery and not straight into the control's handlers. The
    // method is static so that the case table's lambdas can call it without capturing the fixture.
    static void deliver(platform::InputEvent::Kind kind, int x = 20, int y = 20) {
        platform::InputEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        platform::deliverInputEvent(event);
    }
    void click() {
        deliver(platform::InputEvent::Kind::buttonDown);
        deliver(platform::InputEvent::Kind::buttonUp);
    }
    int editingCalls() const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "setEditing 1"));
    }
};

TEST_F(ClickEditTest, AClickEntersLayoutEditingAfterFiveHundredMilliseconds) {
    click();
    EXPECT_TRUE(control->clickEditPending);
    EXPECT_TRUE(control->hasFocus()) << "the click activated the control";
    // The clock stops one millisecond short of the delay and then takes the last step, which pins
    // the limit from both sides.
    platform::advanceVirtualClock(kClickEditDelayMs - 1);
    EXPECT_EQ(editingCalls(), 0);
    platform::advanceVirtualClock(1);
    EXPECT_EQ(editingCalls(), 1);
    EXPECT_FALSE(control->clickEditPending);
    platform::advanceVirtualClock(2 * kClickEditDelayMs);
    EXPECT_EQ(editingCalls(), 1) << "the timer runs once";
}

// Each action runs between the click and the end of the delay, and any one of them is enough to
// prevent the editing.
TEST_F(ClickEditTest, TheDelayEndsWithoutEditingWhenTheClickNoLongerStands) {
    struct Case {
        const char* what;
        std::function<void()> between;
    } const cases[] = {
        {"the window moved", [this] { control->moveTo({110, 50, 310, 200}); }},
        {"the window was resized", [this] { control->moveTo({100, 50, 320, 200}); }},
        {"a double click came", [] { deliver(platform::InputEvent::Kind::doubleClick); }},
        {"the button is down again", [] { deliver(platform::InputEvent::Kind::buttonDown); }},
        {"the focus went away", [] { pelta::set_focus(nullptr); }},
    };
    for (const Case& c : cases) {
        // The first two cases leave the window moved or resized, so each round puts it back before
        // it clicks.
        control->moveTo({100, 50, 300, 200});
        click();
        c.between();
        platform::advanceVirtualClock(kClickEditDelayMs);
        EXPECT_EQ(editingCalls(), 0) << c.what;
        // One case leaves the button pressed. Releasing it and clearing the flag keeps the next
        // case from starting with a held button or a pending delay.
        deliver(platform::InputEvent::Kind::buttonUp);
        control->clickEditPending = false;
    }
}

TEST_F(ClickEditTest, NoDelayStartsOutsideModeZeroOrForAnElementNotSelectedAlone) {
    // Just one condition fails at a time: the host's answer, then the control's permission, then
    // the mode. The earlier ones are set back before the next is tried.
    host.selectedAlone = false;
    click();
    EXPECT_FALSE(control->clickEditPending);
    host.selectedAlone = true;
    control->editAllowed = false;
    click();
    EXPECT_FALSE(control->clickEditPending);
    control->editAllowed = true;
    control->setMode(1);
    click();
    EXPECT_FALSE(control->clickEditPending);
    // The clock runs on even though nothing is pending, so a timer started without its flag would
    // be noticed.
    platform::advanceVirtualClock(kClickEditDelayMs);
    EXPECT_EQ(editingCalls(), 0);
}

TEST_F(ControlBaseTest, TheWindowIsMadeOnceMovedByNonEmptyRectanglesAndShownOnRequest) {
    openWindow({100, 50, 300, 200});
    const HWND made = control->hwnd();
    EXPECT_FALSE(control->attach(HWND{})) << "a second attach changes nothing";
    EXPECT_EQ(control->hwnd(), made);
    // An empty rectangle is ignored and does not shrink the window, so the size stays 200 by 150.
    control->moveTo({0, 0, 0, 0});
    tavo::Size size;
    control->getSize(size);
    EXPECT_EQ(size, (tavo::Size{200, 150}));
    // The return value is the earlier visibility: true when a visible window is hidden, false when
    // a hidden one is shown.
    EXPECT_TRUE(control->setShown(false));
    EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(control->setShown(true));
    EXPECT_TRUE(control->isVisible());
}

TEST_F(ControlBaseTest, RedrawingAWindowRectangleTakesItInWindowCoordinates) {
    openWindow({100, 50, 300, 200});
    control->setBorderDescr(pelta::BorderDescr{1, 1, {}});
    control->ValidateRect(nullptr);
    // Window coordinates include the border of 1, so {11,21,31,41} becomes {10,20,30,40} in the
    // client area. The empty rectangle further down means the whole client area, 200 - 2 by 150 -
    // 2.
    control->redrawWindowRect({11, 21, 31, 41}, 0);
    RECT update{};
    ASSERT_TRUE(control->GetUpdateRect(&update));
    EXPECT_EQ(update, (RECT{10, 20, 30, 40}));
    control->ValidateRect(nullptr);
    control->redrawWindowRect({}, 0);
    ASSERT_TRUE(control->GetUpdateRect(&update));
    EXPECT_EQ(update, (RECT{0, 0, 198, 148}));
}

TEST_F(ControlBaseTest, InModeZeroTheGestureConfigurationStaysAsTheFormPassedIt) {
    pelta::GestureConfig config;
    // The flag serves as a marker: it survives the query in mode 0 and is overwritten in mode 1.
    config.rotate = true;
    control->setMode(0);
    control->queryGestureConfig(POINT{}, config);
    EXPECT_TRUE(config.rotate);
    control->setMode(1);
    control->queryGestureConfig(POINT{}, config);
    EXPECT_FALSE(config.rotate) << "the library's defaults";
}

TEST_F(ControlBaseTest, ScrollIntoViewAsksTheContainerForTheVisiblePartInWindowCoordinates) {
    own();
    openWindow({100, 50, 300, 200});
    control->setBorderDescr(pelta::BorderDescr{1, 1, {}});
    tavo::Rect client;
    control->getClientRect(client);
    EXPECT_EQ(client, (tavo::Rect{0, 0, 198, 148}));
    host.calls.clear();
    // The rectangle is first cut to the client area, which turns {-20,10,50,400} into
    // {0,10,50,148}, and then moved by the border of 1 to 1,11,51,149. The empty rectangle stands
    // for the whole client area and becomes 1,1,199,149.
    EXPECT_TRUE(control->scrollIntoView({-20, 10, 50, 400}, false));
    EXPECT_TRUE(control->scrollIntoView({}, true));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ensureVisible 1,11,51,149 0", "ensureVisible 1,1,199,149 1"}));

    control->setOwner(nullptr);
    EXPECT_FALSE(control->scrollIntoView({0, 0, 10, 10}, false)) << "no container, nobody to scroll";
}

}  // namespace
}  // namespace control_base_test
