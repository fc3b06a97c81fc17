// The drag loop's reports to the control: the start threshold in distance and time,
// the auto-scroll at the window's edge, the Alt event; and how the selection's
// rotations decide whether outlines can be drawn.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DragGestureProbe.h"
#include "KeyboardFixture.h"
#include "LookupFixture.h"
#include "com/object.h"
#include "interfaces/DecorationInterfaces.h"

namespace drafel::testing {
namespace {

// The drag loop's object, as the control sees it.
class RecordingAnimationSource : public com::ComObjectRoot, public IAnimationSource {
  public:
    // The table lists the one interface this object adds to its root, and endOfMap closes it, so a
    // further interface has to be entered before that last entry.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingAnimationSource, IAnimationSource>(),
                                                  com::endOfMap()};
        return map;
    }
    // Requests are kept in arrival order, so a test can compare the entire list and thereby notice
    // a surplus request too.
    void notify(std::int32_t request, std::int32_t argument) override { requests.emplace_back(request, argument); }
    std::vector<std::pair<std::int32_t, std::int32_t>> requests;
};

// Plays the drag loop by hand: beginDrag puts the press into control->drag, and tick hands one
// report to onAnimationTick. Time passes only where a test advances the virtual clock, so waits
// are exact and no modal loop runs.
class DragFeedbackTest : public KeyboardFixture {
  protected:
    static constexpr tavo::Point kPress{200, 150};

    void SetUp() override {
        KeyboardFixture::SetUp();
        source = com::makeObject<RecordingAnimationSource>();
    }
    // The control drops the source before the fixture gives up its own reference from makeObject.
    // The base class comes last because the control is still used here.
    void TearDown() override {
        control->setAnimationSource(nullptr);
        if (source) source->Release();
        KeyboardFixture::TearDown();
    }
    // What the press handler sets before it enters the loop, then the loop's first call.
    void beginDrag(const tavo::Point& press = kPress, bool partDrag = false) {
        // The third argument is the grabbed handle; a move has none and passes 0.
        control->drag.beginDragState(press, DragGesture::kMoveDrag, 0, partDrag);
        control->setAnimationSource(source);
    }
    // Takes client pixels, but a report carries screen coordinates, so the point is converted
    // first. Tests can then compare dragCurrentPoint with the same client point they passed in.
    void tick(const tavo::Point& client) {
        POINT screen{client.x, client.y};
        control->ClientToScreen(&screen);
        AnimationRecord record;
        record.screenX = screen.x;
        record.screenY = screen.y;
        control->onAnimationTick(record);
    }
    // Past the threshold: away, then long enough later.
    void startDrag(const tavo::Point& press = kPress, bool partDrag = false) {
        beginDrag(press, partDrag);
        // Ten pixels is beyond the four-pixel threshold. This first report away only starts the
        // wait, which is why a second one has to follow the 150 ms.
        tick({press.x + 10, press.y});
        platform::advanceVirtualClock(150);
        tick({press.x + 10, press.y});
        // A failed ASSERT leaves only this helper. The calling test records the failure and
        // carries on with a drag that has not started.
        ASSERT_TRUE(control->drag.dragStarted());
    }

    // Owns the reference that makeObject returned, until TearDown releases it.
    RecordingAnimationSource* source = nullptr;
};

TEST_F(DragFeedbackTest, TheDragStartsOnlyFourPixelsAwayAndAfterMoreThanAHundredMilliseconds) {
    struct Step {
        // The wait comes before the report at `at`, and `started` is what must hold right after
        // that report.
        std::uint32_t waitMs;
        tavo::Point at;
        bool started;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const tavo::Point p = kPress;
    // In the first case the pointer is 3 pixels off on both axes, about 4.2 in a straight line,
    // and still nothing starts: each axis is measured by itself. In the second, reports at 0, 100
    // and 101 ms give waits of 100, not enough, and 101, enough, even though the pointer has moved
    // to another side. In the third, the wait runs from the report at 500 ms, not from the press,
    // and ends at 601.
    const std::vector<Case> cases = {
        {"three pixels never start it", {{0, {p.x + 3, p.y - 3}, false}, {500, {p.x - 3, p.y + 3}, false}}},
        // The first report away is timed at the clock's 0: that is a time like any other.
        {"four pixels, then 100 ms are not enough",
         {{0, {p.x + 4, p.y}, false}, {100, {p.x + 4, p.y}, false}, {1, {p.x, p.y + 4}, true}}},
        {"time spent near the press does not count",
         {{500, {p.x + 1, p.y}, false}, {0, {p.x - 4, p.y}, false}, {101, {p.x - 4, p.y}, true}}},
    };
    for (const Case& c : cases) {
        // Each case needs the clock back at 0, or the first report away would no longer fall on
        // time 0, the value that could be mistaken for "not timed yet".
        platform::resetVirtualClock();
        beginDrag();
        for (const Step& step : c.steps) {
            platform::advanceVirtualClock(step.waitMs);
            tick(step.at);
            EXPECT_EQ(control->drag.dragStarted(), step.started) << c.name;
            EXPECT_EQ(control->drag.dragging(), step.started) << c.name;
        }
        // A case that never starts has no drag point to compare.
        if (control->drag.dragStarted()) {
            EXPECT_EQ(control->drag.dragCurrentPoint(), c.steps.back().at) << c.name;
        }
        control->drag.endDragState();
    }
}

// The source is connected but no press was recorded. After a press at kPress the same two reports,
// 500 ms apart, would start a drag.
TEST_F(DragFeedbackTest, NoReportCountsWithoutADragStartPoint) {
    control->setAnimationSource(source);
    tick({300, 200});
    platform::advanceVirtualClock(500);
    tick({300, 200});
    EXPECT_FALSE(control->drag.dragStarted());
    EXPECT_EQ(control->drag.dragStartTick(), 0u);
}

TEST_F(DragFeedbackTest, AtTheWindowsEdgeTheViewScrollsAndThePressPointStaysOnTheContent) {
    makeScrollable();
    struct Case {
        const char* name;
        tavo::Point at;
        bool partDrag;
        bool scrolls;
    };
    const std::vector<Case> cases = {
        {"right edge", {398, 150}, false, true},
        {"left edge at the origin", {2, 150}, false, false},
        {"a drag of a part never scrolls", {398, 150}, true, false},
    };
    for (const Case& c : cases) {
        // The right-edge case leaves the view scrolled, so position and scroll bars go back to the
        // origin first. Without that the left-edge case would have somewhere to scroll to.
        control->scrollPos = {0, 0};
        control->updateScrollBars();
        startDrag(kPress, c.partDrag);
        // The reports in startDrag stay at x = 210, away from the edges, so a scroll can only come
        // from this one.
        tick(c.at);
        EXPECT_TRUE(control->drag.dragging()) << c.name;
        EXPECT_EQ(control->drag.dragCurrentPoint(), c.at) << c.name;
        EXPECT_EQ(control->drag.dragScrolled(), c.scrolls) << c.name;
        if (c.scrolls) {
            EXPECT_GT(control->scrollPos.x, 0) << c.name;
            EXPECT_EQ(control->drag.dragSavedScroll(), (tavo::Point{0, 0})) << c.name;
            // The scroll position is converted in place to device pixels, because the press point
            // is kept in client pixels. If the view moves by 20 pixels, the press at x = 200 has
            // to be found at 180 to stay on the same content.
            tavo::Point shift = control->scrollPos;
            control->modelToDevicePoint(shift);
            EXPECT_EQ(control->drag.dragStartPoint().point, (tavo::Point{kPress.x - shift.x, kPress.y})) << c.name;
        } else {
            EXPECT_EQ(control->scrollPos, (tavo::Point{0, 0})) << c.name;
            EXPECT_EQ(control->drag.dragStartPoint().point, kPress) << c.name;
        }
    }
    control->drag.endDragState();
}

TEST_F(DragFeedbackTest, OnlyTheAltEventStopsSnappingInversionAndTellsTheSource) {
    beginDrag();
    AnimationRecord other;
    // Stands for a code other than kAnimationEventAlt; it must neither toggle the state nor reach
    // the source.
    other.code = 5;
    control->onAnimationEvent(other);
    EXPECT_FALSE(control->drag.dragAltToggled());
    EXPECT_TRUE(source->requests.empty());

    AnimationRecord alt;
    alt.code = kAnimationEventAlt;
    control->onAnimationEvent(alt);
    EXPECT_TRUE(control->drag.dragAltToggled());
    // Comparing the full list shows that the Alt event sends exactly one request.
    EXPECT_EQ(source->requests, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 0}}));
}

TEST_F(DragFeedbackTest, TheSelectionIsClassedByItsKindsAndTheAnglesOfItsDecorations) {
    // acos(-1) is pi, so this is 30 degrees in radians.
    const double turned = std::acos(-1.0) / 6;
    struct Member {
        bool line;
        double angle;
    };
    struct Case {
        const char* name;
        std::vector<Member> members;
        // Kinds add up: 1 for decorations, 2 for lines, 3 for both. Rotation is 0 when nothing is
        // turned, 2 when the decorations share one angle other than 0, and 1 when their angles
        // differ. A line has no say in it: next to one turned decoration the result is still 2.
        std::int32_t kinds, rotation;
    };
    const std::vector<Case> cases = {
        {"nothing selected", {}, 0, 0},
        {"upright decorations", {{false, 0}, {false, 0}}, 1, 0},
        {"decorations turned alike", {{false, turned}, {false, turned}}, 1, 2},
        {"decorations turned differently", {{false, 0}, {false, turned}}, 1, 1},
        {"a line alone", {{true, 0}}, 2, 0},
        {"a turned decoration with a line", {{true, 0}, {false, turned}}, 3, 2},
    };
    IGraphicalSchema* schema = control->getCurrentSchema();
    // Holds the created elements for the length of the test; the selection is emptied at the end,
    // before they go.
    std::vector<tavo::InterfacePtr<IItemModel>> models;
    for (const Case& c : cases) {
        control->selection.clear();
        for (const Member& member : c.members) {
            models.push_back(createSchemaElement(*schema, member.line ? 1 : 0));
            auto* item = static_cast<ISchemaItem*>(itemViewOf(*models.back()));
            // A line does not offer IDecorationShape, so its angle in the table goes unused.
            if (auto shape = tavo::queryInterface<IDecorationShape>(item)) shape->setAngle(member.angle);
            control->selection.emplace_back(item);
        }
        // No case expects -1, so an output the call leaves unwritten shows up as a failure.
        std::int32_t kinds = -1;
        std::int32_t rotation = -1;
        control->classifySelectionRotation(kinds, rotation);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(rotation, c.rotation) << c.name;
    }
    control->selection.clear();
}

// --- the outlines ----------------------------------------------------------------------------------------

// A shape that notes the outline it is asked to draw.
class OutlinedShape : public ScriptedShape {
  public:
    void drawDragOutline(const ViewScale&, pixan::_VDC, const tavo::Point&, const tavo::Rect&) override {
        note("outline");
    }
};

// A decoration turned by `angle`.
class TurnedDecoration : public OutlinedShape, public IDecorationItem {
  public:
    // The chain entry passes on to the map of ScriptedShape, so the shape's own interfaces stay
    // reachable beside IDecorationItem.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<TurnedDecoration, IDecorationItem>(),
                                                  com::chain<TurnedDecoration, ScriptedShape>(), com::endOfMap()};
        return map;
    }
    // The angle is written in either case, but the answer is true only when it differs from 0, so
    // an untouched object counts as upright.
    bool getRotationAngle(double& out) override {
        out = angle;
        return angle != 0.0;
    }
    // Left empty so that the log holds only what comes through drawDragOutline.
    void drawOutline(const ViewScale&, pixan::_VDC, const tavo::Point&, const tavo::Rect&, std::int32_t,
                     std::int32_t) override {}
    double angle = 0.0;
};

class DragOutlineTest : public LookupFixture {};

TEST_F(DragOutlineTest, AResizeOfSeveralItemsWithATurnedDecorationDrawsNoOutlines) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        std::int32_t handle;
        bool withUpright;
        Log outlines;
        // Whether the drag still runs after drawing; false means that drawDragFeedback itself
        // ended it.
        bool alive;
    };
    const std::vector<Case> cases = {
        {"a move draws every outline", 0, true, {"upright.outline", "turned.outline"}, true},
        {"a resize of both draws none", 8, true, {}, false},
        {"a resize of the turned one alone draws it", 8, false, {"turned.outline"}, true},
    };
    auto& upright = make<OutlinedShape>("upright", 1, {10, 10, 50, 50});
    auto& turned = make<TurnedDecoration>("turned", 2, {80, 10, 120, 50});
    turned.angle = 0.5;
    for (const Case& c : cases) {
        log.clear();
        control->selection.clear();
        if (c.withUpright) control->selection.emplace_back(face(upright));
        control->selection.emplace_back(face(turned));
        control->drag.beginDragState({30, 30}, DragGesture::kHandleDrag, c.handle, false);
        // Has to follow beginDragState. It sets the drag alive again for each case, so a false
        // dragAlive afterwards comes from the drawing and not from the case before.
        DragGestureProbe::reportedAt(control->drag, {40, 45});
        control->drag.drawDragFeedback(control->getReferenceDevice());
        EXPECT_EQ(log, c.outlines) << c.name;
        EXPECT_EQ(control->drag.dragAlive(), c.alive) << c.name;
    }
    control->drag.endDragState();
}

// A line whose end `grabbed` lies under every point (2: none).
class GrabbedLine : public ScriptedLine {
  public:
    // The one-pixel rectangle is never empty, even for 2, so only `which` tells the caller that no
    // end was hit.
    tavo::Rect hitTestEnd(const tavo::Point& point, std::int32_t& which) override {
        which = grabbed;
        return {point.x, point.y, point.x + 1, point.y + 1};
    }
    void drawDragOutline(const ViewScale&, pixan::_VDC, const tavo::Point&, const tavo::Rect&) override {
        note("outline");
    }
    std::int32_t grabbed = 1;
};

// A shape that notes when it shows its free ports.
class PortedShape : public ScriptedShape {
  public:
    void drawFreePorts(const ViewScale&, pixan::_VDC) override { note("freePorts"); }
};

TEST_F(DragOutlineTest, ADraggedLineEndShowsTheFreePortsOfTheItemItWouldAttachTo) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        std::int32_t grabbed;
        // The target (70, 30) lies inside the port area 65..75 by 25..35 in the first case and
        // inside the body 60..90 by 20..50 in the second. The last case offers both, yet shows no
        // ports because the press took no end.
        tavo::Rect shapeBounds, portArea;
        Log drawn;
    };
    // The end is pressed at (30, 30) and dragged by (40, 0): it would go to (70, 30).
    const std::vector<Case> cases = {
        {"over a port", 1, {200, 200, 240, 240}, {65, 25, 75, 35}, {"shape.freePorts", "line.outline"}},
        {"over the item's body", 0, {60, 20, 90, 50}, {}, {"shape.freePorts", "line.outline"}},
        {"over nothing", 1, {200, 200, 240, 240}, {}, {"line.outline"}},
        {"the press was not on an end", 2, {60, 20, 90, 50}, {65, 25, 75, 35}, {"line.outline"}},
    };
    auto& shape = make<PortedShape>("shape", 1);
    auto& line = make<GrabbedLine>("line", 2, {0, 0, 40, 40});
    for (const Case& c : cases) {
        log.clear();
        shape.bounds = c.shapeBounds;
        shape.portArea = c.portArea;
        shape.port = 1;
        line.grabbed = c.grabbed;
        // Only the line is selected, so whatever the shape draws comes from being the item the end
        // would attach to.
        control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(line)));
        control->drag.beginDragState({30, 30}, DragGesture::kMoveDrag, 0, false);
        DragGestureProbe::reportedAt(control->drag, {70, 30});
        control->drag.drawDragFeedback(control->getReferenceDevice());
        // The order counts as well: free ports are drawn before the line's outline.
        EXPECT_EQ(log, c.drawn) << c.name;
    }
    control->drag.endDragState();
}

}  // namespace
}  // namespace drafel::testing
