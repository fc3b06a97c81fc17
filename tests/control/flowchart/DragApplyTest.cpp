// Moving, resizing and copying the selection: the edge arithmetic of a drag, the
// finished drag as one named step, its rollback when a connection rule breaks, the
// Ctrl-drag copy with its lines and groups and the control's own scrolling.
#include <algorithm>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "LookupFixture.h"
#include "com/class_factory.h"
#include "interfaces/IActionPointItem.h"

namespace drafel::testing {
namespace {

// --- the edge arithmetic, on scripted items --------------------------------------------------------

// A shape or route point with a minimum size of its own.
template <class Base>
class SizedItem : public Base {
  public:
    // The map adds no interface of its own and only chains to the map of Base, so a query on a
    // sized item is answered as it would be for the plain scripted one.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<SizedItem, Base>(), com::endOfMap()};
        return map;
    }
    // Starts as 0 by 0, so an item whose minimum a test leaves alone puts no limit on a drag.
    tavo::Size minimum{};
    void getMinimumSize(tavo::Size& size) override { size = minimum; }
};
using SizedShape = SizedItem<ScriptedShape>;
using SizedRoutePoint = SizedItem<ScriptedRoutePoint>;

// These tests call the computing functions directly and compare rectangles; none of them applies a
// drag to an item. Items are made only where the selection's minimum, bounds or kind has a say in
// the result.
class DragArithmeticTest : public LookupFixture {
  protected:
    // The grid is off by default so that the expected numbers are plain sums of edge and offset. A
    // test that wants rounding turns it on with gridOf.
    void SetUp() override {
        LookupFixture::SetUp();
        control->setGridEnabled(false);
    }
    void gridOf(std::int32_t step) {
        control->setGridEnabled(true);
        control->setGridStepSize({step, step});
    }
    // Replaces the selection but leaves the item list alone, so items of an earlier round stay in
    // the list without counting in the bounds.
    void selectOnly(std::initializer_list<ScriptedShape*> chosen) {
        control->selection.clear();
        for (ScriptedShape* item : chosen) control->selection.emplace_back(face(*item));
    }
    // Returns the resized rectangle itself, in contrast to selectionDelta. The minimum is taken
    // from the current selection, so with nothing selected the edges simply follow the offset.
    tavo::Rect handleDrag(const tavo::Rect& rect, tavo::Point offset, std::int32_t handle) {
        tavo::Rect result{};
        control->resizeRectByHandle(result, offset, handle, rect, nullptr);
        return result;
    }
    // Returns how far each edge moves, not a position: {80, 0, 0, 0} means that the left edge goes
    // 80 to the right and the other three stay. The call also updates selectionBounds, which some
    // tests read afterwards.
    tavo::Rect selectionDelta(tavo::Point offset, std::int32_t handle) {
        tavo::Rect deltas{};
        control->drag.computeSelectionDragDelta(deltas, offset, handle);
        return deltas;
    }
};

// The offset is 10 across and 5 down, so each expected rectangle shows which edges moved. Handles
// 0 and 9 take all four edges, 1 to 8 take one side or one corner, and 10, which is no handle,
// changes nothing.
TEST_F(DragArithmeticTest, EachHandleMovesOnlyTheEdgesItHolds) {
    const tavo::Rect rect{100, 100, 200, 160};
    const tavo::Point offset{10, 5};
    const std::vector<std::pair<std::int32_t, tavo::Rect>> cases = {
        {0, {110, 105, 210, 165}}, {1, {110, 105, 200, 160}}, {2, {100, 105, 200, 160}},
        {3, {100, 105, 210, 160}}, {4, {110, 100, 200, 160}}, {5, {100, 100, 210, 160}},
        {6, {110, 100, 200, 165}}, {7, {100, 100, 200, 165}}, {8, {100, 100, 210, 165}},
        {9, {110, 105, 210, 165}}, {10, rect},
    };
    for (const auto& [handle, expected] : cases) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(handleDrag(rect, offset, handle), expected);
    }
}

// Handle 4 pulled by 90 would put the left edge at 190 and leave a width of 10, so it stops at 200
// - 24 = 176. Only the minimum is rounded to the grid here, not the edges: 124 is no multiple of
// 8.
TEST_F(DragArithmeticTest, AHandleStopsAtTheSelectionsMinimumRoundedUpToTheGrid) {
    auto& shape = make<SizedShape>("shape", 1, {96, 96, 200, 160});
    shape.minimum = {20, 20};
    selectOnly({&shape});
    gridOf(8);
    const tavo::Rect rect{100, 100, 200, 160};
    struct Case {
        std::int32_t handle;
        tavo::Point offset;
        tavo::Rect expected;
    };
    // 20 rounded up to the step of 8 is 24; the edge the handle holds gives way.
    const std::vector<Case> cases = {
        {4, {90, 0}, {176, 100, 200, 160}},
        {5, {-90, 0}, {100, 100, 124, 160}},
        {2, {0, 50}, {100, 136, 200, 160}},
        {7, {0, -50}, {100, 100, 200, 124}},
        {8, {-95, -55}, {100, 100, 124, 124}},
        {0, {-95, -55}, {5, 45, 105, 105}},  // a move keeps its size
    };
    // In the last case, handle 0 shifts all edges by the same offset, so the size of 100 by 60
    // cannot shrink and the minimum does not come into play.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(handleDrag(rect, c.offset, c.handle), c.expected);
    }
    // Bounds already below the minimum are moved, not widened by the move.
    for (std::int32_t handle : {0, 9})
        EXPECT_EQ(handleDrag({100, 100, 110, 110}, {8, 8}, handle), (tavo::Rect{108, 108, 118, 118}));
}

// A route point has its own limit beside that of the common bounds. It is 104 wide and 64 high and
// its minimum of 20 rounds up to 24, which leaves 80 and 40 to give.
TEST_F(DragArithmeticTest, ARoutePointIsNeverDraggedNarrowerThanItsOwnRoundedMinimum) {
    gridOf(8);
    auto& point = make<SizedRoutePoint>("point", 1, {96, 96, 200, 160});
    point.minimum = {20, 20};
    auto& wide = make<SizedShape>("wide", 2, {96, 200, 400, 264});
    // Both items start at x = 96, so the bounds are 304 wide and would still be 154 wide after
    // losing 150. The smaller delta expected next can therefore come only from the route point.
    selectOnly({&point, &wide});
    // The bounds could lose 150 and keep their minimum; the route point can lose 80.
    EXPECT_EQ(selectionDelta({150, 0}, 4), (tavo::Rect{80, 0, 0, 0}));
    // Handle 2 holds the top edge: the point's height of 64 less the rounded minimum of 24 gives
    // 40.
    EXPECT_EQ(selectionDelta({0, 150}, 2), (tavo::Rect{0, 40, 0, 0}));
    // A plain shape is not held back.
    selectOnly({&wide});
    // The 152 comes from snapping: the left edge would land on 96 + 150 = 246, and the nearest
    // multiple of 8 is 248.
    EXPECT_EQ(selectionDelta({150, 0}, 4), (tavo::Rect{152, 0, 0, 0}));
}

// The call is given no handle; a move and a resize differ only in the rectangle passed. {-5, 5,
// 45, 35} keeps the width of 50, so both side edges shift back by 5, while {-5, 5, 55, 35} kept
// its right edge, so only the left one is pulled to 0.
TEST_F(DragArithmeticTest, TheOriginStopsAMoveWholeAndAResizeAtItsEdge) {
    struct Case {
        const char* what;
        tavo::Rect moved;
        tavo::Rect expected;
    };
    const tavo::Rect before{5, 5, 55, 35};
    const std::vector<Case> cases = {
        {"move left", {-5, 5, 45, 35}, {0, 5, 50, 35}},
        {"move up", {5, -5, 55, 25}, {5, 0, 55, 30}},
        {"resize left", {-5, 5, 55, 35}, {0, 5, 55, 35}},
        {"resize top", {5, -5, 55, 35}, {5, 0, 55, 35}},
        {"inside", {20, 20, 70, 50}, {20, 20, 70, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tavo::Rect rect = c.moved;
        control->clampAndSnapRect(before, rect);
        EXPECT_EQ(rect, c.expected);
    }
    // The left edge at 19 is nearer to 16 than to 24. The right edge follows by the same 3, to 66,
    // instead of snapping to 64 by itself, so the moved rectangle stays 50 wide.
    gridOf(8);
    tavo::Rect snapped{19, 8, 69, 38};
    control->clampAndSnapRect({8, 8, 58, 38}, snapped);
    EXPECT_EQ(snapped, (tavo::Rect{16, 8, 66, 38})) << "the moved edge goes to the nearest grid line";
}

// Both lines start at x = 10 and are moved by -50. The decorative one may go only the 10 that are
// left before the origin, and both its side edges stop together; the connection line takes the
// full offset.
TEST_F(DragArithmeticTest, ALoneConnectionLineGoesPastTheOriginWhileADecorativeLineStops) {
    for (bool decorative : {false, true}) {
        SCOPED_TRACE(decorative ? "decorative" : "connection");
        auto& line = make<ScriptedLine>(decorative ? "deco" : "conn", decorative ? 2 : 1, {10, 10, 100, 40});
        line.decorative = decorative;
        selectOnly({&line});
        EXPECT_EQ(selectionDelta({-50, 0}, 0), decorative ? (tavo::Rect{-10, 0, -10, 0}) : (tavo::Rect{-50, 0, -50, 0}));
    }
}

// With the connection line left out, the bounds run from 100 to 350. The right edge pulled by -300
// would reach 50, beyond the left edge, so it stops at 100, a delta of -250. The line's own 0 to
// 400 would have let the whole offset through.
TEST_F(DragArithmeticTest, TheBoundsOfSeveralItemsLeaveTheirConnectionLinesOut) {
    auto& left = make<SizedShape>("left", 1, {100, 100, 150, 150});
    auto& right = make<SizedShape>("right", 2, {300, 100, 350, 150});
    auto& line = make<SizedItem<ScriptedLine>>("line", 3, {0, 0, 400, 400});
    selectOnly({&left, &line, &right});
    // Dragged past the left edge, the right edge stops on it: no width is below any minimum.
    EXPECT_EQ(selectionDelta({-300, 0}, 8), (tavo::Rect{0, 0, -250, 0}));
    EXPECT_EQ(control->selectionBounds, (tavo::Rect{100, 100, 100, 150})) << "the size status follows the drag";
    // Now that the line counts, the bounds are 0 to 400 and the right edge lands on 100, still
    // right of the left edge, so nothing holds the drag back.
    line.decorative = true;
    EXPECT_EQ(selectionDelta({-300, 0}, 8), (tavo::Rect{0, 0, -300, 0})) << "a decorative line counts";
    EXPECT_EQ(selectionDelta({-300, 0}, 10), (tavo::Rect{})) << "an unknown handle";
}

// An action point whose band drag, a line whose label drag and a line whose end
// grab answer fixed rectangles.
class BandedPoint : public ScriptedShape, public IActionPointItem {
  public:
    // Inheriting the interface in C++ is not enough for a query to find it. The entry for
    // IActionPointItem makes the item answer as an action point, and the chain keeps the scripted
    // shape's interfaces.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<BandedPoint, IActionPointItem>(),
                                                  com::chain<BandedPoint, ScriptedShape>(), com::endOfMap()};
        return map;
    }
    // Two different rectangles, so that a test can tell which of the two the control reports as
    // the selection's bounds.
    tavo::Rect dragged{};
    tavo::Rect band{};
    bool hitTestBand(std::int32_t, std::int32_t) override { return true; }
    std::int32_t getBandHeight() override { return 10; }
    // The offset and handle are ignored, so whatever the control reports afterwards must have come
    // from these fields and not from its own arithmetic.
    void computeDragRect(const tavo::Point&, std::int32_t, tavo::Rect& rect, tavo::Rect& second) override {
        rect = dragged;
        second = band;
    }
    void getTaskDescription(orsa::BasicString&) override {}
    void setTaskDescription(const orsa::BasicString&) override {}
};

class GrabbedLine : public ScriptedLine {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<GrabbedLine, ScriptedLine>(), com::endOfMap()};
        return map;
    }
    // The label rectangle is given values that no drag arithmetic would produce, so finding it in
    // selectionBounds proves that the line was asked.
    tavo::Rect labelDragged{};
    tavo::Rect label{};
    tavo::Point beginPoint{};
    void getSegmentDragRect(const tavo::Point&, const tavo::Point&, std::int32_t, tavo::Rect& feedback,
                            tavo::Rect& delta) override {
        feedback = labelDragged;
        delta = label;
    }
    // Claims a hit on the begin end, number 0, wherever the pointer is, and answers a rectangle
    // one unit wide and high at the begin point.
    tavo::Rect hitTestEnd(const tavo::Point&, std::int32_t& which) override {
        which = 0;
        return {beginPoint.x, beginPoint.y, beginPoint.x + 1, beginPoint.y + 1};
    }
    // Gives the begin point for either end, which suffices because hitTestEnd reports only end 0.
    tavo::Point& getEndPoint(tavo::Point& point, std::int32_t) override { return point = beginPoint; }
};

// Each part drag is first checked for its unclamped delta and then for the rectangle in
// selectionBounds. Both depend on the drag state begun before them, which must still be active
// when the deltas are computed.
TEST_F(DragArithmeticTest, PartDragsGoWhereTheirItemTakesThemAndReportTheirOwnRectangle) {
    auto& point = make<BandedPoint>("point", 1, {100, 100, 200, 160});
    point.dragged = {-20, 100, 80, 160};
    point.band = {-20, 140, 80, 160};
    auto& line = make<GrabbedLine>("line", 2, {10, 10, 110, 60});
    line.labelDragged = {-5, 10, 95, 60};
    line.label = {1, 2, 3, 4};
    line.beginPoint = {10, 10};
    // The press held the part: a drag from the client origin.
    control->drag.beginDragState({0, 0}, DragGesture::kMoveDrag, 0, true);

    // The point lies at x = 100, so an ordinary move by -120 would stop at -100. The full -120
    // shows that the band branch was taken.
    selectOnly({&point});
    EXPECT_EQ(selectionDelta({-120, 0}, 0), (tavo::Rect{-120, 0, -120, 0})) << "a band is not clamped";
    EXPECT_EQ(control->selectionBounds, point.band);
    selectOnly({&line});
    EXPECT_EQ(selectionDelta({-15, 0}, 0), (tavo::Rect{-15, 0, -15, 0})) << "nor is a label";
    EXPECT_EQ(control->selectionBounds, line.label);

    // Without a part grabbed, the line's begin end moves alone: the status shows the
    // line with the edges the begin point lies on moved.
    control->drag.endDragState();
    // The begin point (10, 10) lies on the left and top edges of {10, 10, 110, 60}, so only these
    // two move, to 40 and 30, while the right and bottom edges keep 110 and 60. The delta still
    // carries the offset on all four edges.
    EXPECT_EQ(selectionDelta({30, 20}, kHitTopLeft), (tavo::Rect{30, 20, 30, 20}));
    EXPECT_EQ(control->selectionBounds, (tavo::Rect{40, 30, 110, 60}));
}

// --- applying a drag and copying, on the control's own schema ------------------------------------------

// A line whose every offer of a shape counts as a refused connection, as the route
// rules refuse one while lines are re-laid.
class RuleBreakingLine : public ScriptedLine {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<RuleBreakingLine, ScriptedLine>(), com::endOfMap()};
        return map;
    }
    // Not owned. While it is null the line refuses shapes without raising any failure.
    FlowchartControl* control = nullptr;
    // The failure is raised only while the control re-lays lines, so offers made at other times,
    // such as during set-up, leave the flag alone. Returning false says that the end was not
    // attached.
    bool attachFreeEndToItem(ISchemaItem*) override {
        if (control && control->refittingLines) control->connectionRuleFailed = true;
        return false;
    }
};

// A scripted item that notes each resizeBy it is asked for.
template <class Base>
class ResizeLogging : public Base {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<ResizeLogging, Base>(), com::endOfMap()};
        return map;
    }
    // Not owned, and used without a check, so it must be set before the first drag reaches the
    // item; the fixture's make does this.
    std::vector<std::string>* resized = nullptr;
    // Only the name is noted and the bounds stay as they are, so one item can be dragged in
    // several cases without being put back in between.
    void resizeBy(const tavo::Point&, const tavo::Rect&) override { resized->push_back(this->name); }
};

// Two kinds of item meet here. Those from addAt and addLine have models in the control's schema,
// so undo and copying can be followed on them; those from make and ruleBreaker are scripted and
// only record or provoke something during a drag.
class DragApplyTest : public GestureFixture {
  protected:
    // The item is created as a COM object and then reached as its C++ class, so that the test can
    // set its fields. The cast is right only because the object was created as the same Item. The
    // reference kept in held outlasts removal from the list, so the returned C++ reference stays
    // valid until TearDown.
    template <class Item>
    Item& make(const std::string& name, std::int32_t id, std::vector<std::string>& resized) {
        tavo::InterfacePtr<IUnknown> made;
        EXPECT_EQ(com::createInstance<Item>(nullptr, IUnknown::iid, made.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(made.get());
        auto& item = static_cast<Item&>(*SchemaItem::fromBase(base.get()));
        item.name = name;
        item.id = id;
        item.resized = &resized;
        held.push_back(made);
        control->items.emplace_back(static_cast<ISchemaItem*>(&item));
        return item;
    }
    // The test's own references to the scripted items go first, before the base fixture takes down
    // what it set up.
    void TearDown() override {
        held.clear();
        GestureFixture::TearDown();
    }
    // A line of the schema through `points`; an empty name leaves that end free.
    ISchemaItem* addLine(const std::string& name, const std::vector<tavo::Point>& points, const std::string& from,
                         const std::string& to, bool decorative = false) {
        // The line is built on its model first: points, kind and ends are set before the item is
        // fetched, given its owner and put in the list.
        IGraphicalSchema* schema = control->getCurrentSchema();
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(*schema, schemamodel::kLine);
        auto line = tavo::queryInterface<ILineModel>(model.get());
        line->setPoints(points);
        line->setDecorative(decorative);
        // An item named here must already have been added, since its id is looked up now. An empty
        // name skips the setter, which leaves the end free.
        if (!from.empty()) line->setBeginLink({idOf(from), 0});
        if (!to.empty()) line->setEndItemId(idOf(to));
        auto* item = static_cast<ISchemaItem*>(itemViewOf(*model));
        item->setOwner(control);
        control->items.emplace_back(item);
        // Entered under its name, so that tests can reach the model later, for instance to set the
        // ports of "ab".
        models[name] = model;
        named[name] = item;
        return item;
    }
    // Looks the item up anew by id at each call, so it can be used after an undo without holding
    // an old pointer. An id not in the list gives an all-zero rectangle, which fails a comparison
    // with a real frame.
    tavo::Rect frameOf(std::int32_t id) {
        tavo::Rect rect{};
        if (auto found = control->findItemById(id)) found->getRect(rect);
        return rect;
    }
    // Reads the schema's rectangle and not the item's, so it shows that a drag reached the stored
    // data. An unknown name throws instead of adding an empty entry.
    tavo::Rect modelRect(const std::string& name) {
        tavo::Rect rect{};
        models.at(name)->getRect(rect);
        return rect;
    }
    // Goes through the item to the points stored in its model. The item must be a line, because
    // the query's result is used unchecked.
    std::vector<tavo::Point> pointsOf(ISchemaItem* item) {
        std::vector<tavo::Point> points;
        tavo::InterfacePtr<IUnknown> model;
        item->getModel(model);
        tavo::queryInterface<ILineModel>(model.get())->getPoints(points);
        return points;
    }
    // The lines of the schema as (begin item, end item) pairs, in item order.
    std::vector<std::pair<std::int32_t, std::int32_t>> lineEnds() {
        // Lines are recognised by the interface they answer to, so other items drop out. A free
        // end appears as -1, and a line added last is the last pair.
        std::vector<std::pair<std::int32_t, std::int32_t>> ends;
        for (const auto& item : control->items)
            if (auto line = tavo::queryInterface<ILineItem>(item.get()))
                ends.emplace_back(line->getEndItemId(0), line->getEndItemId(1));
        return ends;
    }
    // Adds an unselected line that makes the next drop fail: when the control re-lays lines and
    // offers it a shape, it raises connectionRuleFailed. Call it after the set-up and before the
    // drag under test.
    RuleBreakingLine& ruleBreaker() {
        tavo::InterfacePtr<IUnknown> made;
        EXPECT_EQ(com::createInstance<RuleBreakingLine>(nullptr, IUnknown::iid, made.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(made.get());
        auto& line = static_cast<RuleBreakingLine&>(*SchemaItem::fromBase(base.get()));
        line.name = "breaker";
        line.id = 9999;
        line.control = control;
        line.bounds = {0, 0, 2000, 2000};  // near every shape
        held.push_back(made);
        control->items.emplace_back(static_cast<ISchemaItem*>(&line));
        return line;
    }
    std::vector<tavo::InterfacePtr<IUnknown>> held;
};

// Handle 0 and kHitBody move the frame alike, by 16 and 8, and differ only in the name of the
// step. The corner handle moves just the right and bottom edges, from 100 to 116 and from 80 to
// 88.
TEST_F(DragApplyTest, AFinishedDragIsOneNamedStepThatUndoPutsBack) {
    addAt("a", {40, 40, 100, 80});
    struct Case {
        std::int32_t handle;
        const char* step;
        tavo::Rect expected;
    };
    const std::vector<Case> cases = {
        {0, "IDS_UNDO_OFFSET_ITEMS", {56, 48, 116, 88}},
        {kHitBody, "IDS_UNDO_ROTATE_ITEMS", {56, 48, 116, 88}},
        {kHitBottomRight, "IDS_UNDO_OFFSET_ITEMS", {40, 40, 116, 88}},
    };
    const std::int32_t id = idOf("a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        // The selection is built afresh from the id in each round, because the undo at the end of
        // the round before may have touched the item.
        control->selection.assign(1, control->findItemById(id));
        const std::size_t steps = control->undoCount();
        control->drag.applyDragTransform({16, 8}, c.handle);
        EXPECT_EQ(frameOf(id), c.expected);
        EXPECT_EQ(control->undoCount(), steps + 1);
        EXPECT_EQ(lastUndoName(), text(c.step));
        control->executeUndo();
        EXPECT_EQ(frameOf(id), (tavo::Rect{40, 40, 100, 80}));
    }
}

// A connection line selected along with a shape gets no resizeBy of its own; selected alone, it
// does. A decorative line gets one in both situations.
TEST_F(DragApplyTest, OnlyALoneConnectionLineIsDraggedItselfWhileDecorativeLinesAlwaysAre) {
    std::vector<std::string> resized;
    auto& shape = make<ResizeLogging<ScriptedShape>>("shape", 9001, resized);
    auto& connection = make<ResizeLogging<ScriptedLine>>("connection", 9002, resized);
    auto& decoration = make<ResizeLogging<ScriptedLine>>("decoration", 9003, resized);
    decoration.decorative = true;
    struct Case {
        std::vector<ScriptedShape*> selected;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{&shape, &connection, &decoration}, {"shape", "decoration"}},
        {{&connection}, {"connection"}},
        {{&decoration}, {"decoration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.front());
        control->selection.clear();
        for (ScriptedShape* chosen : c.selected) control->selection.emplace_back(static_cast<ISchemaItem*>(chosen));
        // The log is shared by the three items, so it is emptied to hold the calls of this drag
        // alone, in the order of the selection.
        resized.clear();
        control->drag.applyDragTransform({0, 16}, 0);
        EXPECT_EQ(resized, c.expected);
    }
}

TEST_F(DragApplyTest, ABrokenConnectionRuleUndoesTheDropAndLeavesNoRedo) {
    addAt("a", {40, 40, 100, 80});
    const std::int32_t id = idOf("a");
    // From here on any re-laying of lines ends in a refusal, so the drop below cannot succeed.
    ruleBreaker();
    select({"a"}, "a");
    const std::size_t steps = control->undoCount();
    control->drag.applyDragTransform({16, 0}, 0);
    EXPECT_EQ(frameOf(id), (tavo::Rect{40, 40, 100, 80}));
    // The drop's own step is gone again, and no redo is left that could bring the refused move
    // back. The flag is lowered too, so it does not weigh on the next edit.
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_FALSE(control->canRedo());
    EXPECT_FALSE(control->connectionRuleFailed);
}

// The same refused drop as in the test before, but with the control's history attached to a
// parent's. The item is put back all the same; what differs is that the redo step stays.
TEST_F(DragApplyTest, UnderAParentHistoryTheRefusedDropKeepsItsRedoStepForTheParent) {
    tavo::InterfacePtr<IUnknown> parentObject = newControl();
    FlowchartControl& parent = controlOf(parentObject.get());
    parent.attachChild(control->getHistory());
    // The rest means nothing unless the control really has a parent, so the test ends here if
    // attaching failed.
    ASSERT_NE(control->parentManager(), nullptr);
    addAt("a", {40, 40, 100, 80});
    const std::int32_t id = idOf("a");
    ruleBreaker();
    select({"a"}, "a");
    control->drag.applyDragTransform({16, 0}, 0);
    EXPECT_EQ(frameOf(id), (tavo::Rect{40, 40, 100, 80}));
    EXPECT_TRUE(control->canRedo());
    // The parent is local to this test while the control lives on until the fixture's TearDown, so
    // the two histories are parted before the parent goes.
    parent.detachChild(control->getHistory());
}

// No rule breaker is present, so the flag set by hand is the only thing that could undo the edits.
// Both must go through, which shows that each starts by forgetting an older refusal.
TEST_F(DragApplyTest, ARefusalLeftOverFromAnEarlierEditDoesNotUndoTheNextDragOrCopy) {
    addAt("a", {40, 40, 100, 80});
    const std::int32_t id = idOf("a");
    select({"a"}, "a");
    control->connectionRuleFailed = true;
    control->drag.applyDragTransform({16, 0}, 0);
    EXPECT_EQ(frameOf(id), (tavo::Rect{56, 40, 116, 80}));

    const std::size_t count = control->items.size();
    // Raised again, since the drag above has already dealt with the first one and the copy needs
    // its own check.
    control->connectionRuleFailed = true;
    control->drag.dragCopyItems({0, 80});
    EXPECT_EQ(control->items.size(), count + 1);
}

// Only a is selected, with two lines leaving it and one arriving. The copies of ab and ac begin at
// the new shape and still end at b and c, which were not copied.
TEST_F(DragApplyTest, ACopyTakesTheOutgoingLinesThatStillEndWhereTheSourcesEnd) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {200, 40, 260, 80});
    addAt("c", {200, 200, 260, 240});
    addLine("ab", {{100, 60}, {200, 60}}, "a", "b");
    addLine("ac", {{70, 80}, {70, 220}, {200, 220}}, "a", "c");
    addLine("ba", {{230, 80}, {230, 120}, {70, 120}, {70, 80}}, "b", "a");
    const std::int32_t a = idOf("a"), b = idOf("b"), c = idOf("c");
    select({"a"}, "a");
    const std::size_t count = control->items.size();
    const std::size_t steps = control->undoCount();

    control->drag.dragCopyItems({0, 200});

    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_COPY_ITEMS"));
    ASSERT_EQ(control->items.size(), count + 3) << "the shape and its two outgoing lines";
    ASSERT_EQ(control->selection.size(), 1u) << "the copied lines are not selected";
    ISchemaItem* copy = control->selection.front().get();
    EXPECT_NE(copy->getId(), a) << "the copy has an id of its own";
    EXPECT_EQ(control->currentItemId, copy->getId());
    tavo::Rect frame{};
    copy->getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{40, 240, 100, 280}));
    auto ends = lineEnds();
    // Counts instead of merely finding, so a line copied twice would fail the test as well.
    const auto has = [&](std::int32_t from, std::int32_t to) {
        return std::count(ends.begin(), ends.end(), std::pair{from, to});
    };
    EXPECT_EQ(has(copy->getId(), b), 1);
    EXPECT_EQ(has(copy->getId(), c), 1);
    EXPECT_EQ(has(b, copy->getId()), 0) << "an incoming line stays with the source";
    EXPECT_EQ(has(a, b), 1);
    EXPECT_EQ(has(a, c), 1);

    // One undo must take away the shape and both lines together, since the copy was counted as a
    // single step above.
    control->executeUndo();
    EXPECT_EQ(control->items.size(), count);
}

// The line is not selected and comes along as an outgoing line of a. Since b is copied too, the
// new line ends at the copy of b, unlike a copy whose end item stays behind.
TEST_F(DragApplyTest, ALineBetweenCopiedItemsJoinsTheCopies) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {200, 40, 260, 80});
    addLine("ab", {{100, 60}, {200, 60}}, "a", "b");
    select({"a", "b"}, "a");
    control->drag.dragCopyItems({0, 200});
    ASSERT_EQ(control->selection.size(), 2u);
    // The copies stand in the selection in the order of their sources, so the first belongs to a
    // and the second to b.
    const std::int32_t a2 = control->selection[0]->getId(), b2 = control->selection[1]->getId();
    const auto ends = lineEnds();
    EXPECT_EQ(std::count(ends.begin(), ends.end(), std::pair{a2, b2}), 1);
    EXPECT_EQ(std::count(ends.begin(), ends.end(), std::pair{idOf("a"), idOf("b")}), 1);
}

// Dragging the connection line alone adds no item. The decorative line gives one copy with every
// point moved down by 40, from y = 300 to 340.
TEST_F(DragApplyTest, ASelectedConnectionLineIsNotCopiedButADecorativeLineIsAndShifts) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {200, 40, 260, 80});
    addLine("ab", {{100, 60}, {200, 60}}, "a", "b");
    addLine("deco", {{40, 300}, {140, 300}}, "", "", true);
    struct Case {
        const char* line;
        std::size_t added;
    };
    for (const Case& c : {Case{"ab", 0}, Case{"deco", 1}}) {
        SCOPED_TRACE(c.line);
        select({c.line}, c.line);
        const std::size_t count = control->items.size();
        control->drag.dragCopyItems({0, 40});
        EXPECT_EQ(control->items.size(), count + c.added);
        if (c.added) {
            ASSERT_EQ(control->selection.size(), 1u);
            EXPECT_EQ(pointsOf(control->selection.front().get()), (std::vector<tavo::Point>{{40, 340}, {140, 340}}));
        }
        control->executeUndo();
    }
}

// With the line alone, both ends of the copy are freed. With a selected too, the copy begins at
// the copy of a and may keep b as its end item, although b itself was not copied.
TEST_F(DragApplyTest, ACopiedDecorativeLineKeepsAnEndItemOnlyWhenItsOtherEndItemCameAlong) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {200, 40, 260, 80});
    addLine("ab", {{99, 60}, {200, 60}}, "a", "b", true);
    const auto ports = tavo::queryInterface<ILineModel>(models["ab"].get());
    ports->setBeginPort(kRightPort);
    ports->setEndPort(kLeftPort);
    const std::int32_t a = idOf("a"), b = idOf("b");
    struct Case {
        const char* what;
        std::vector<std::string> selected;
        bool beginCopied;  // else both ends are freed
    };
    const std::vector<Case> cases = {
        {"the line alone", {"ab"}, false},
        {"the line with its begin item", {"a", "ab"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selected, c.selected.front());
        // In the second case ab is both selected and an outgoing line of a, yet two items are
        // expected, not three: the line must be copied once.
        const std::size_t count = control->items.size();
        control->drag.dragCopyItems({0, 100});
        ASSERT_EQ(control->items.size(), count + c.selected.size());
        ISchemaItem* copy = control->selection.back().get();
        const auto line = tavo::queryInterface<ILineItem>(copy);
        ASSERT_TRUE(line);
        const std::int32_t beginCopy = c.beginCopied ? control->selection.front()->getId() : -1;
        EXPECT_EQ(line->getEndItemId(0), beginCopy);
        EXPECT_EQ(line->getEndItemId(1), c.beginCopied ? b : -1) << "the source's end item stays behind";
        const std::vector<tavo::Point> dropped = pointsOf(copy);
        if (!c.beginCopied) {
            EXPECT_EQ(dropped, (std::vector<tavo::Point>{{99, 160}, {200, 160}})) << "where it was dropped";
            // Moving the source's items leaves the freed copy where it lies.
            for (const char* moved : {"a", "b"}) {
                // If the copy were still tied to a or b, moving that item by 40 would re-lay it
                // and change its points.
                select({moved}, moved);
                control->drag.applyDragTransform({0, 40}, 0);
            }
            EXPECT_EQ(pointsOf(copy), dropped);
            // The copy was added last, so its pair is the last one; -1 at both ends shows that it
            // is still free after the moves.
            EXPECT_EQ(lineEnds().back(), (std::pair{-1, -1}));
        }
        // The source line must keep its own link to a, whatever was done to the copy's ends.
        EXPECT_EQ(tavo::queryInterface<ILineItem>(item("ab"))->getEndItemId(0), a);
        while (control->canUndo()) control->executeUndo();
    }
}

// Two groups and one loose item are copied together. Members of one group must share a new id, the
// two groups must not be merged, and the loose item must keep 0.
TEST_F(DragApplyTest, CopiedGroupsGetNewIdsOfTheirOwnAndUngroupedItemsStayUngrouped) {
    addAt("g1", {40, 40, 80, 80}, -1, 3);
    addAt("g2", {100, 40, 140, 80}, -1, 3);
    addAt("h1", {40, 100, 80, 140}, -1, 5);
    addAt("h2", {100, 100, 140, 140}, -1, 5);
    addAt("u", {160, 40, 200, 80});
    // Both ids are entered by hand as taken, so the ids given to the copies have to avoid 3 and 5.
    control->usedGroupIds.insert(3);
    control->usedGroupIds.insert(5);
    select({"g1", "g2", "h1", "h2", "u"}, "g1");
    control->drag.dragCopyItems({0, 200});
    ASSERT_EQ(control->selection.size(), 5u);
    std::vector<std::int32_t> groups;
    for (const auto& copy : control->selection) groups.push_back(copy->getGroupId());
    EXPECT_EQ(groups[0], groups[1]);
    EXPECT_EQ(groups[2], groups[3]);
    EXPECT_NE(groups[0], groups[2]);
    // The new ids lie above the largest one in use and are entered as taken themselves, so a later
    // copy cannot be given the same id.
    for (std::int32_t group : {groups[0], groups[2]}) {
        EXPECT_GT(group, 5);
        EXPECT_TRUE(control->usedGroupIds.contains(static_cast<std::uint32_t>(group)));
    }
    EXPECT_EQ(groups[4], 0);
    EXPECT_EQ(item("g1")->getGroupId(), 3) << "the sources keep their group";
}

// The handle left from a resize must not turn the copy into one: the clone moves as a whole to
// {56, 40, 116, 80}, whereas a corner drag would have given {40, 40, 116, 80}.
TEST_F(DragApplyTest, ACopyIsAMovedCloneEvenAfterAHandleDrag) {
    addAt("a", {40, 40, 100, 80});
    tavo::LocalWString title;
    title.setString(u"#", u"Start");
    models["a"]->setTitleText(title);
    select({"a"}, "a");
    control->drag.setDragHandle(kHitBottomRight);
    control->drag.dragCopyItems({16, 0});
    ASSERT_EQ(control->selection.size(), 1u);
    tavo::Rect frame{};
    control->selection.front()->getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{56, 40, 116, 80}));
    tavo::InterfacePtr<IUnknown> model;
    control->selection.front()->getModel(model);
    tavo::LocalWString copied;
    // Read back from the copy's model under the same key as it was written, so the comparison
    // covers the stored text and not what an item displays.
    tavo::queryInterface<IItemModel>(model.get())->getTitleText(copied);
    EXPECT_EQ(orsa::toUtf8(copied.getString(u"#")), "Start") << "the stored form came along";
}

// The copy goes the same way as a refused drag: it is undone as a whole, and neither an undo step
// nor a redo step is left.
TEST_F(DragApplyTest, ACopyWhoseLinesBreakAConnectionRuleIsUndoneWhole) {
    addAt("a", {40, 40, 100, 80});
    ruleBreaker();
    select({"a"}, "a");
    const std::size_t steps = control->undoCount();
    control->drag.dragCopyItems({0, 200});
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_FALSE(control->canRedo());
    // Looks for a frame at the place of the drop, 200 below the source. The rule breaker's large
    // bounds cannot be mistaken for it.
    const auto copies = std::count_if(control->items.begin(), control->items.end(), [&](const auto& held) {
        tavo::Rect rect{};
        held->getRect(rect);
        return rect == tavo::Rect{40, 240, 100, 280};
    });
    EXPECT_EQ(copies, 0);
}

// --- through the mouse -----------------------------------------------------------------------------------

TEST_F(DragApplyTest, AMouseDragMovesAShapeWithItsLinesAndACtrlDropCopiesTwoItemsAsOneStep) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {200, 40, 260, 80});
    // Decorations take decorative lines only.
    addLine("ab", {{100, 60}, {200, 60}}, "a", "b", true);
    const auto ports = tavo::queryInterface<ILineModel>(models["ab"].get());
    ports->setBeginPort(kRightPort);
    ports->setEndPort(kLeftPort);
    select({"a"}, "a");
    const std::size_t steps = control->undoCount();
    // Pressed inside a and released 80 lower, so the frame goes from a top of 40 to 120. The check
    // then reads the model, so the whole way from the mouse to the schema is covered.
    dragBy({70, 60}, {70, 140});
    EXPECT_EQ(modelRect("a"), (tavo::Rect{40, 120, 100, 160}));
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_OFFSET_ITEMS"));
    // The line began at y = 60. After the move its first point must lie at or below the new top of
    // a; the exact route is left open.
    const std::vector<tavo::Point> line = pointsOf(item("ab"));
    ASSERT_FALSE(line.empty());
    EXPECT_GE(line.front().y, 120) << "the line left with its begin item";
    EXPECT_EQ(control->undoCount(), steps + 1);

    select({"a", "b"}, "a");
    const std::size_t count = control->items.size();
    // The press is on b while both shapes are selected, and the whole selection is copied, not
    // just the shape under the pointer.
    dragBy({230, 60}, {230, 260}, 0, true);
    EXPECT_EQ(control->items.size(), count + 2) << "the two shapes; the unselected decorative line stays";
    EXPECT_EQ(control->selection.size(), 2u);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_COPY_ITEMS"));
    // One step for the move and one for the copy of two shapes, counted from before the first
    // drag.
    EXPECT_EQ(control->undoCount(), steps + 2);
    control->executeUndo();
    EXPECT_EQ(control->items.size(), count);
}

// --- the control's own scrolling -----------------------------------------------------------------------

TEST_F(DragApplyTest, ScrollingStopsAtTheOriginAndIsRefusedWhileATitleOrBandIsEdited) {
    makeScrollable();
    // The two directions are limited separately: -10 across is cut off at 0 while 40 down is
    // carried out, and the call still reports success.
    EXPECT_TRUE(control->scrollWindow(-10, 40));
    EXPECT_EQ(control->scrollPos, (tavo::Point{0, 40}));

    select({"wide"}, "wide");
    ASSERT_TRUE(control->beginEdit());
    EXPECT_FALSE(control->scrollWindow(0, 40));
    // The editor is closed before the band starts, so that the next refusal can be due to the band
    // alone.
    control->titleEditing.inplaceEditor()->close();
    control->rubberBand.beginRubberBand({0, 0});
    EXPECT_FALSE(control->scrollWindow(0, 40)) << "a band from the client origin is a band";
    control->rubberBand.cancelRubberBand();
    // Neither refused call moved the view: the position is still the one reached by the first
    // scroll.
    EXPECT_EQ(control->scrollPos, (tavo::Point{0, 40}));
}

}  // namespace
}  // namespace drafel::testing
