// Presses on the parts of a route point, which the point answers through its part
// press: a switch point's transition bands take a press before the gesture goes on
// and keep the click from starting a title edit; an action point's band is dragged
// on its own.
#include <string>
#include <vector>

#include "LookupFixture.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "foundation/Module.h"
#include "pelta/input_state.h"
#include "pelta/window.h"
#include "interfaces/IActionPointItem.h"
#include "interfaces/IItemPartPress.h"
#include "services/ui_script.h"
#include "win/virtual_keys.h"
#include "win/messages.h"

namespace drafel::testing {
namespace {

// A switch point whose bands lie in `bandArea`; it notes each band selection asked of
// it, and a press on a band chooses that transition.
class ScriptedSwitchPoint : public ScriptedRoutePoint, public ISwitchPointTransitions, public IItemPartPress {
  public:
    // The map decides which interfaces a query on the point can find: its own two first, then
    // whatever ScriptedRoutePoint's map lists. The control can reach pressPart only through the
    // IItemPartPress entry here, so without that entry the band tests would log nothing.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ScriptedSwitchPoint, ISwitchPointTransitions>(),
                                                  com::entry<ScriptedSwitchPoint, IItemPartPress>(),
                                                  com::chain<ScriptedSwitchPoint, ScriptedRoutePoint>(),
                                                  com::endOfMap()};
        return map;
    }
    // This goes through selectTransitionAt, so every part press leaves a "selectTransitionAt x,y"
    // line in the log, which is the line the tests compare against.
    PartPress pressPart(const tavo::Point& p) override {
        return selectTransitionAt(p) ? PartPress::choosesPart : PartPress::none;
    }
    // This is the same 6 that switchPoint() hands to createSchemaElement, so the view and its
    // model agree on the kind.
    std::int32_t getPointKind() override { return 6; }
    void getModel(tavo::InterfacePtr<IUnknown>& out) override { out = model; }
    // The device context is ignored, so a hit depends on `rect` alone: with {100, 100, 200, 180},
    // a press at (150, 110) hits the point although it lies above the bands.
    std::int32_t hitTest(pixan::_VDC, const tavo::Point& p) override { return rect.contains(p) ? 9 : 0; }
    std::int32_t hitTestFrame(pixan::_VDC, const tavo::Point&) override { return 0; }
    // Answering true lets a click on the point begin a title edit; the layout argument is left as
    // it was passed in.
    bool getTitleEditLayout(TitleEditLayout&) override { return true; }
    std::int32_t getGroupId() override { return 0; }

    std::uint32_t getTransitionCount() override { return 3; }
    std::int32_t addTransition(const schemamodel::SwitchTransition&, bool) override { return 2; }
    // The note is written before the area is tested, so a press beside the bands is logged as
    // well. The answer says only whether some band was hit, not which of the three.
    bool selectTransitionAt(const tavo::Point& p) override {
        note("selectTransitionAt " + std::to_string(p.x) + "," + std::to_string(p.y));
        return bandArea.contains(p);
    }
    orsa::BasicString getTransitionCode(std::uint32_t) override { return {}; }
    bool setTransitionCode(std::uint32_t, const orsa::BasicString&) override { return false; }
    tavo::LocalWString getTransitionTitle(std::uint32_t) override { return {}; }
    void setTransitionTitle(std::uint32_t, const tavo::LocalWString&) override {}
    void getTransitionBackColor(std::uint32_t, tavo::Color&) override {}
    void setTransitionBackColor(std::uint32_t, const tavo::Color&) override {}

    tavo::InterfacePtr<IUnknown> model;
    tavo::Rect bandArea{};
};

// An action point whose band lies in `bandArea`: a press on the band drags it on its
// own, and a drag of the band changes only the band, so the point answers the drag's
// rectangle unchanged.
class ScriptedActionPoint : public ScriptedRoutePoint, public IActionPointItem, public IItemPartPress {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ScriptedActionPoint, IActionPointItem>(),
                                                  com::entry<ScriptedActionPoint, IItemPartPress>(),
                                                  com::chain<ScriptedActionPoint, ScriptedRoutePoint>(),
                                                  com::endOfMap()};
        return map;
    }
    // Unlike the switch point, this writes no note. It can answer dragsPart but not choosesPart,
    // so a press on the band leads into a drag instead of ending as a choice.
    PartPress pressPart(const tavo::Point& p) override {
        return hitTestBand(p.x, p.y) ? PartPress::dragsPart : PartPress::none;
    }
    void getModel(tavo::InterfacePtr<IUnknown>& out) override { out = model; }
    std::int32_t hitTest(pixan::_VDC, const tavo::Point& p) override { return rect.contains(p) ? 9 : 0; }
    std::int32_t hitTestFrame(pixan::_VDC, const tavo::Point&) override { return 0; }
    std::int32_t getGroupId() override { return 0; }
    bool hitTestBand(std::int32_t x, std::int32_t y) override { return bandArea.contains({x, y}); }
    std::int32_t getBandHeight() override { return bandArea.height(); }
    // The grabbed point and the handle have no influence here: `out` gets the point's own
    // rectangle, and `second` is emptied so that no stale rectangle is left in it.
    void computeDragRect(const tavo::Point&, std::int32_t, tavo::Rect& out, tavo::Rect& second) override {
        out = rect;
        second = tavo::Rect{};
    }
    void getTaskDescription(orsa::BasicString&) override {}
    void setTaskDescription(const orsa::BasicString&) override {}

    tavo::InterfacePtr<IUnknown> model;
    tavo::Rect bandArea{};
};

// A route point of no kind the control knows (it has no model) that answers a press on
// its parts as told and notes each press asked of it.
class PartPressPoint : public ScriptedRoutePoint, public IItemPartPress {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PartPressPoint, IItemPartPress>(),
                                                  com::chain<PartPressPoint, ScriptedRoutePoint>(), com::endOfMap()};
        return map;
    }
    std::int32_t hitTest(pixan::_VDC, const tavo::Point& p) override { return rect.contains(p) ? 9 : 0; }
    std::int32_t hitTestFrame(pixan::_VDC, const tavo::Point&) override { return 0; }
    bool getTitleEditLayout(TitleEditLayout&) override { return true; }
    std::int32_t getGroupId() override { return 0; }
    // The answer does not depend on where the press falls, so a test varies it through `answer`
    // alone, and the note shows the position that the control passed on.
    PartPress pressPart(const tavo::Point& p) override {
        note("pressPart " + std::to_string(p.x) + "," + std::to_string(p.y));
        return answer;
    }
    PartPress answer = PartPress::none;
};

// The click-edit wait of the control, reached as a derived class reaches it.
struct ClickEditAccess : FlowchartControl {
    // The pointer to member is named through the derived class, which is what protected access
    // requires, but its type belongs to the base, so it can be applied to a plain
    // FlowchartControl. It returns a reference so that a test can also reset the wait.
    static bool& pendingOf(FlowchartControl& c) { return c.*(&ClickEditAccess::clickEditPending); }
};

// A line whose label (a movable part) lies in `partArea`.
class ScriptedLabelledLine : public ScriptedLine {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<ScriptedLabelledLine, ScriptedLine>(), com::endOfMap()};
        return map;
    }
    bool hitTestMovableSegment(std::int32_t x, std::int32_t y) override { return partArea.contains({x, y}); }
    // The line counts as hit only on its label, not across its whole rectangle. A press at (200,
    // 200) inside a {0, 0, 300, 300} line therefore misses it and is free to reach another item.
    std::int32_t hitTest(pixan::_VDC, const tavo::Point& p) override { return partArea.contains(p) ? 9 : 0; }
    // Inside handleArea the answer is whatever `handle` holds. With its default of 0 that equals a
    // miss, so a test must set both the area and the handle.
    std::int32_t hitTestFrame(pixan::_VDC, const tavo::Point& p) override { return handleArea.contains(p) ? handle : 0; }
    void getModel(tavo::InterfacePtr<IUnknown>& out) override { out = model; }
    std::int32_t getGroupId() override { return 0; }
    tavo::Rect partArea{};
    tavo::Rect handleArea{};
    std::int32_t handle = 0;
    tavo::InterfacePtr<IUnknown> model;
};

class RoutePointGestureTest : public LookupFixture {
  protected:
    // Packs a position as a mouse message carries it, x in the low 16 bits and y in the high ones:
    // (150, 160) gives 0x00A00096. Both must be non-negative, since the set high bits of a
    // negative x would overwrite y.
    static LPARAM at(std::int32_t x, std::int32_t y) {
        return static_cast<LPARAM>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x));
    }
    // The release is queued before the press is handed over, because a gesture begun by
    // onLButtonDown reads its further input from the queue during that same call. If no gesture
    // starts, the release can stay behind, which is why some tests clear the queue afterwards.
    void clickAt(const tavo::Point& p) {
        platform::InputEvent up;
        up.kind = platform::InputEvent::Kind::buttonUp;
        up.x = p.x;
        up.y = p.y;
        platform::InputQueue::instance().push(up);
        BOOL handled = TRUE;
        control->onLButtonDown(WM_LBUTTONDOWN, 0, at(p.x, p.y), handled);
    }
    // Makes a point with id 7 whose bands fill the lower half of its rectangle, y from 140 to 180
    // out of 100 to 180. It is not selected here; each test does that itself. The control must
    // already have a current schema, as it is dereferenced to create the model.
    ScriptedSwitchPoint& switchPoint() {
        auto& point = make<ScriptedSwitchPoint>("switch", 7, {100, 100, 200, 180});
        point.model = tavo::InterfacePtr<IUnknown>(createSchemaElement(*control->getCurrentSchema(), 6).get());
        point.bandArea = {100, 140, 200, 180};
        return point;
    }
};

TEST_F(RoutePointGestureTest, APressOnATransitionBandOfTheOnlySelectedSwitchPointStartsNoTitleEdit) {
    struct Case {
        const char* what;
        tavo::Point press;
        bool titleEditWaits;
    };
    // Both presses lie inside the point's rectangle and differ only in y: 160 falls within the
    // bands, while 110 is above their top edge at 140. Any difference in the outcome therefore
    // comes from the bands.
    const std::vector<Case> cases = {
        {"on a band", {150, 160}, false},
        {"above the bands", {150, 110}, true},
    };
    ScriptedSwitchPoint& point = switchPoint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selection and current id are written directly, so the point is already the only selected
        // item when the press arrives, without an earlier click that would leave notes or a wait
        // of its own.
        control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(point)));
        control->currentItemId = 7;
        log.clear();
        clickAt(c.press);
        // Comparing the whole log also checks that the point is asked exactly once per press,
        // whether or not a band is hit.
        EXPECT_EQ(log, std::vector<std::string>{"switch.selectTransitionAt " + std::to_string(c.press.x) + "," +
                                                std::to_string(c.press.y)});
        EXPECT_EQ(control->titleEditing.isClickPending(), c.titleEditWaits);
        // The second case leaves a title edit waiting, so the interaction is cancelled and the
        // wait flag lowered by hand; otherwise that state would carry over into whatever runs next
        // on this control.
        control->cancelInteraction(0);
        ClickEditAccess::pendingOf(*control) = false;
    }
}

// The point has no model from which the control could tell its kind, so a logged press shows that
// the question depends on the IItemPartPress interface and not on a list of known kinds.
TEST_F(RoutePointGestureTest, EveryItemIsAskedForAPressOnItsPartsWhateverItsKind) {
    struct Case {
        const char* what;
        PartPress answer;
        bool titleEditWaits;
    };
    const std::vector<Case> cases = {
        {"a part chosen", PartPress::choosesPart, false},
        {"no part under the press", PartPress::none, true},
    };
    auto& point = make<PartPressPoint>("point", 7, {100, 100, 200, 180});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        point.answer = c.answer;
        control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(point)));
        control->currentItemId = 7;
        log.clear();
        clickAt({150, 150});
        EXPECT_EQ(log, std::vector<std::string>{"point.pressPart 150,150"});
        EXPECT_EQ(control->titleEditing.isClickPending(), c.titleEditWaits);
        control->cancelInteraction(0);
        ClickEditAccess::pendingOf(*control) = false;
    }
    // A right press lets the item take it too.
    log.clear();
    BOOL handled = TRUE;
    // The point is still selected and current from the last case, and its answer is still `none`;
    // the right press must ask it all the same. The y of 160 sets this note apart from those of
    // the left presses.
    control->onRButtonDown(WM_RBUTTONDOWN, 0, at(150, 160), handled);
    EXPECT_EQ(log, std::vector<std::string>{"point.pressPart 150,160"});
}

TEST_F(RoutePointGestureTest, ThePressOnTheOnlySelectedLinesLabelTakesTheLineOverAnItemAbove) {
    auto& line = make<ScriptedLabelledLine>("line", 3, {0, 0, 300, 300});
    line.partArea = {140, 140, 180, 160};
    make("cover", 4, {100, 100, 250, 250});  // later in the list: above the line
    control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(line)));
    control->currentItemId = 3;
    // (150, 150) lies both in the label and in the cover above it. The line wins because it is the
    // only selected item and the press is on its movable part.
    clickAt({150, 150});
    ASSERT_EQ(control->selection.size(), 1u);
    EXPECT_EQ(control->selection.front().get(), face(line));
    EXPECT_FALSE(control->drag.partDrag()) << "the part flag lasts only the gesture";
    // Off the label the item above takes the press.
    clickAt({200, 200});
    // This has to be an ASSERT, since the next line calls front(), which is undefined on an empty
    // selection.
    ASSERT_EQ(control->selection.size(), 1u);
    EXPECT_EQ(control->selection.front()->getId(), 4);
}

TEST_F(RoutePointGestureTest, APressOnALabelThatStartsNoDragLeavesNoPartHeld) {
    auto& line = make<ScriptedLabelledLine>("line", 3, {0, 0, 300, 300});
    line.partArea = {140, 140, 180, 160};
    control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(line)));
    control->currentItemId = 3;
    control->readOnly = true;  // the press selects, but drags nothing
    clickAt({150, 150});
    EXPECT_EQ(control->selection.front().get(), face(line));
    EXPECT_FALSE(control->drag.partDrag()) << "a later drag or keyboard copy would move the label alone";
    control->readOnly = false;
    // With no drag to consume it, the release queued by clickAt may still be there. The queue is
    // one shared instance, so a leftover would reach the next test.
    platform::InputQueue::instance().clear();
}

TEST_F(RoutePointGestureTest, ALinesSideHandleDragsOnlyWhileTheLineIsTheOnlySelectedItem) {
    // partArea stays empty, so hitTest misses the line everywhere and only its frame handle can
    // make the press at (150, 5) start a drag.
    auto& line = make<ScriptedLabelledLine>("line", 3, {0, 0, 300, 300});
    line.model = tavo::InterfacePtr<IUnknown>(createSchemaElement(*control->getCurrentSchema(), 1).get());
    line.handleArea = {145, 0, 155, 10};
    auto& other = make("other", 4, {400, 400, 450, 450});
    platform::UIService& ui = *platform::UIService::current();
    struct Case {
        std::int32_t handle;
        bool both;
        bool drags;
    };
    // Handle 2 drags alone but not beside another selected item. Handle 1 still drags with both
    // selected, which shows that the refusal belongs to the handle and not to having two items
    // selected.
    const std::vector<Case> cases = {{2, false, true}, {2, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.handle) + (c.both ? " with another item" : " alone"));
        line.handle = c.handle;
        control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(line)));
        if (c.both) control->selection.emplace_back(face(other));
        // Clearing the service's log in each round makes the count below cover this click only:
        // one "drag" line when a drag starts, none when it is refused.
        ui.log().clear();
        clickAt({150, 5});
        EXPECT_EQ(ui.log().lines("drag").size(), c.drags ? 1u : 0u);
        // A refused handle must not let the press fall through to empty space, where it would
        // begin a rubber band instead.
        EXPECT_FALSE(control->rubberBand.rubberBandStart().present);
        platform::InputQueue::instance().clear();
    }
}

// Plays a whole drag through a real window: press on the band, move 40 down, Ctrl pressed on the
// way, release with Ctrl held. For a whole item Ctrl at the drop means a copy; for the band it
// must remain a plain move.
TEST_F(RoutePointGestureTest, CtrlAtTheDropDoesNotCopyWhenThePressTookTheOnlySelectedActionPointsBand) {
    pelta::Window parent;
    ASSERT_TRUE(parent.attach(HWND{}, pelta::AttachOptions{RECT{100, 50, 900, 650}, true, false}));
    ASSERT_TRUE(control->attach(parent.hwnd()));
    control->moveTo({0, 0, 400, 300});
    // Input delivered by hand goes to this window, so it can be set only once attach has given the
    // control a handle.
    pelta::setInputWindow(control->hwnd());
    control->SetFocus();
    control->setGridEnabled(false);
    auto& point = make<ScriptedActionPoint>("action", 7, {100, 100, 200, 180});
    point.model = tavo::InterfacePtr<IUnknown>(createSchemaElement(*control->getCurrentSchema(), 5).get());
    point.bandArea = {100, 150, 200, 180};
    control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(point)));
    control->currentItemId = 7;
    // Counted after the point was added, so a copy made at the drop would show as one more than
    // this.
    const std::size_t before = control->items.size();

    platform::UIService::current()->dragSettings().tickMs = 150;
    auto event = [](platform::InputEvent::Kind kind, std::int32_t x, std::int32_t y, std::uint32_t modifiers) {
        platform::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.modifiers = modifiers;
        return e;
    };
    auto& input = platform::InputQueue::instance();
    // All that follows the press is queued before it, because the drag runs inside the call that
    // delivers the button down. Ctrl comes after the moves, so the press itself is not a Ctrl
    // click.
    input.push(event(platform::InputEvent::Kind::pointerMove, 150, 200, 0));
    input.push(event(platform::InputEvent::Kind::pointerMove, 150, 200, 0));
    platform::InputEvent ctrl;
    ctrl.kind = platform::InputEvent::Kind::keyDown;
    ctrl.virtualKey = VK_CONTROL;
    input.push(ctrl);
    // The modifier on the release is what the drop sees as the state of Ctrl; the key event before
    // it only announces the change.
    input.push(event(platform::InputEvent::Kind::buttonUp, 150, 200, platform::kCtrl));
    platform::deliverInputEvent(event(platform::InputEvent::Kind::buttonDown, 150, 160, 0));

    EXPECT_EQ(control->items.size(), before);
    orsa::BasicString step;
    control->getUndoName(step);
    // An unchanged item count would also result if nothing had been dragged at all. The name of
    // the undo step proves that the drag took place and was recorded as a move.
    EXPECT_EQ(step, loadModuleText("IDS_UNDO_OFFSET_ITEMS"));
    // The control's window is a child of the parent's, so it is detached first.
    control->detach();
    parent.detach();
}

TEST_F(RoutePointGestureTest, ARightPressOnTheOnlySelectedSwitchPointSelectsItsBand) {
    ScriptedSwitchPoint& point = switchPoint();
    control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(point)));
    control->currentItemId = 7;
    log.clear();
    BOOL handled = TRUE;
    EXPECT_EQ(control->onRButtonDown(WM_RBUTTONDOWN, 0, at(150, 160), handled), 0);
    EXPECT_EQ(log, std::vector<std::string>{"switch.selectTransitionAt 150,160"});
    // On empty space no point is asked.
    log.clear();
    // (400, 400) is outside the point's rectangle. Although the point is still selected, a press
    // that does not hit it must not reach its bands.
    control->onRButtonDown(WM_RBUTTONDOWN, 0, at(400, 400), handled);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace drafel::testing
