// Align, same size and distribute over a fake edit context and through a control:
// the current item as reference, one step before the change, a beep and nothing
// else when a shape would leave the origin, and the command states.
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "../../control/flowchart/SnapshotFixture.h"
#include "editing/arrange/ArrangeService.h"
#include "interfaces/CommandIds.h"
#include "win/user.h"

namespace drafel::testing {
namespace {

// Checks the arrange commands at two levels. ArrangeCommandsTest gives the service a fake context,
// sets selection and current item by hand, and compares rectangles, calls and beeps, since the
// service has no other output there. ArrangeThroughControlTest sends commands to a control showing
// three shapes and looks at the undo steps that really result. Align and same size take their
// measure from the current item, whereas distribute works from the shapes' positions and needs
// none.
class ArrangeCommandsTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The list of beeps is shared by the whole process, so beeps from earlier tests would
        // spoil the counts.
        platform::recordedBeeps().clear();
    }
    void makeCurrent(ISchemaItem* item) { context.current = static_cast<std::int32_t>(item->getId()); }
    void run(const tavo::CompositeID& command) { service.execute(CommandInvocation{command}); }
    std::vector<std::string> undoSteps() {
        std::vector<std::string> steps;
        for (const std::string& call : context.calls)
            if (call.rfind("undo ", 0) == 0) steps.push_back(call.substr(5));
        return steps;
    }
    bool enabled(const tavo::CompositeID& command) {
        HeldState state = newState(command);
        service.updateState(*state);
        return state->enabled();
    }

    // context belongs to the base class and is built before this member, so it can be passed here.
    ArrangeService service{context};
};

TEST_F(ArrangeCommandsTest, AlignLeftPutsEveryShapeAtTheCurrentItemsLeftInOneStep) {
    ISchemaItem* reference = addItem({100, 10, 150, 40});
    ISchemaItem* a = addItem({40, 60, 70, 90});
    ISchemaItem* b = addItem({300, 120, 380, 140});
    // The reference is placed in the middle of the selection, which shows that the current item
    // decides and not the first one selected.
    selectInContext({a, reference, b});
    makeCurrent(reference);
    run(kCmdAlignLeft);
    // The widths stay: a is 30 wide and goes to 100..130, b is 80 wide and goes to 100..180.
    EXPECT_EQ(rectOf(a), (tavo::Rect{100, 60, 130, 90}));
    EXPECT_EQ(rectOf(b), (tavo::Rect{100, 120, 180, 140}));
    EXPECT_EQ(rectOf(reference), (tavo::Rect{100, 10, 150, 40}));
    // The undo entry has to come first, since a step recorded after the move would hold the new
    // places. The rest follows once for the whole command and not once for each shape.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"undo IDS_UNDO_ALIGN", "lines", "scroll bars", "redraw",
                                                     "window commands", "command state"}));
    EXPECT_EQ(context.ownerFake.calls, (std::vector<std::string>{"onSelectionChanged:0"}));
}

TEST_F(ArrangeCommandsTest, AShapeThatWouldLeaveTheOriginBeepsOnceAndNothingChanges) {
    ISchemaItem* reference = addItem({100, 10, 150, 30});
    ISchemaItem* tall = addItem({200, 50, 240, 85});  // its top would be 30 - 35 = -5
    ISchemaItem* other = addItem({300, 0, 320, 10});
    // other comes first and could move without trouble, to a top of 30 - 10 = 20. That it stays
    // where it is shows that all shapes are checked before the first one moves.
    selectInContext({other, reference, tall});
    makeCurrent(reference);
    run(kCmdAlignBottom);
    EXPECT_EQ(platform::recordedBeeps(), (std::vector<UINT>{0x30}));
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(rectOf(other), (tavo::Rect{300, 0, 320, 10}));
    EXPECT_EQ(rectOf(tall), (tavo::Rect{200, 50, 240, 85}));
}

TEST_F(ArrangeCommandsTest, SelectedLinesAreNotMovedThemselves) {
    ISchemaItem* reference = addItem({100, 10, 150, 40});
    ISchemaItem* shape = addItem({10, 60, 50, 90});
    ISchemaItem* line = addItem({0, 100, 60, 100}, true);
    const tavo::Rect lineBefore = rectOf(line);
    selectInContext({reference, shape, line});
    makeCurrent(reference);
    run(kCmdAlignRight);
    // The shape is 40 wide and moves to 110..150.
    EXPECT_EQ(rectOf(shape).right, 150);
    EXPECT_EQ(rectOf(line), lineBefore);
}

TEST_F(ArrangeCommandsTest, NoCurrentItemOrALineAsCurrentItemDoesNothing) {
    ISchemaItem* a = addItem({10, 10, 50, 40});
    ISchemaItem* b = addItem({100, 10, 150, 40});
    ISchemaItem* line = addItem({0, 100, 60, 100}, true);
    selectInContext({a, b, line});
    // The cast gives both entries of the list the same type, which the loop needs to deduce it.
    // The two passes are no current item and a line as the current item.
    for (ISchemaItem* current : {static_cast<ISchemaItem*>(nullptr), line}) {
        context.current = current ? static_cast<std::int32_t>(current->getId()) : -1;
        for (const tavo::CompositeID& command : {kCmdAlignLeft, kCmdSameSize}) run(command);
        EXPECT_TRUE(context.calls.empty());
        EXPECT_EQ(rectOf(a), (tavo::Rect{10, 10, 50, 40}));
    }
}

TEST_F(ArrangeCommandsTest, SameSizeGivesTheReferenceSizeAtLeastTwentyKeepingLeftAndTop) {
    ISchemaItem* reference = addItem({0, 0, 10, 30});
    ISchemaItem* a = addItem({40, 50, 100, 60});
    ISchemaItem* b = addItem({200, 5, 205, 500});
    selectInContext({reference, a, b});
    makeCurrent(reference);
    run(kCmdSameSize);
    // The reference measures 10 by 30. Its width is raised to the minimum of 20 and its height of
    // 30 is kept, and the reference itself is resized too.
    for (ISchemaItem* item : {reference, a, b}) {
        EXPECT_EQ(rectOf(item).width(), 20);
        EXPECT_EQ(rectOf(item).height(), 30);
    }
    EXPECT_EQ(rectOf(a).left, 40);
    EXPECT_EQ(rectOf(b).top, 5);
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_CHANGE_SIZE"}));
}

TEST_F(ArrangeCommandsTest, DistributeSpacesTheShapesByTheTruncatedMeanGap) {
    ISchemaItem* far = addItem({100, 0, 110, 10});
    ISchemaItem* first = addItem({0, 0, 10, 10});
    ISchemaItem* middle = addItem({15, 0, 35, 10});
    // The selection order differs from the order on the surface, so the service has to sort by
    // position. No current item is set.
    selectInContext({far, first, middle});
    run(kCmdDistributeHorizontal);
    EXPECT_EQ(rectOf(first).left, 0);
    // The gaps are 15 - 10 = 5 and 100 - 35 = 65, together 70, so 35 each. The middle shape starts
    // at 10 + 35 = 45 and ends at 65, and 65 + 35 = 100 leaves the last in place.
    EXPECT_EQ(rectOf(middle).left, 45);
    EXPECT_EQ(rectOf(far).left, 100);
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_DISTRIBUTE"}));

    // Gaps of 2 and 5 give 3 each: the last ends one unit nearer the first.
    ISchemaItem* top = addItem({0, 0, 10, 10});
    ISchemaItem* second = addItem({0, 12, 10, 20});
    ISchemaItem* third = addItem({0, 25, 10, 30});
    selectInContext({third, top, second});
    run(kCmdDistributeVertical);
    // The mean of 7 / 2 is cut to 3. The second shape starts at 10 + 3 = 13 and ends at 21, so the
    // third starts at 21 + 3 = 24 and not at its old 25.
    EXPECT_EQ(rectOf(second).top, 13);
    EXPECT_EQ(rectOf(third).top, 24);
}

TEST_F(ArrangeCommandsTest, DistributeChecksEachShapeAgainstItsPredecessorsUnmovedRectangle) {
    // The gaps sum to -100: -50 each. After the second's unmoved right (15) the third
    // would start at -35, so the check beeps, though after the second's moved place
    // (right 60) the change pass would have put it at 10.
    ISchemaItem* a = addItem({0, 0, 100, 10});
    // The overlaps count as negative gaps, 5 - 100 = -95 and 10 - 15 = -5. This shape alone would
    // pass the check, as it would start at 100 - 50 = 50.
    ISchemaItem* b = addItem({5, 0, 15, 10});
    ISchemaItem* c = addItem({10, 0, 20, 10});
    selectInContext({a, b, c});
    run(kCmdDistributeHorizontal);
    EXPECT_EQ(platform::recordedBeeps().size(), 1u);
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(rectOf(b).left, 5);
}

TEST_F(ArrangeCommandsTest, TwoShapesAndAnyNumberOfLinesAreNotDistributed) {
    ISchemaItem* a = addItem({0, 0, 10, 10});
    ISchemaItem* b = addItem({50, 0, 60, 10});
    // Four items are selected, but only the two shapes count towards the three that distribute
    // needs.
    selectInContext({a, b, addItem({0, 0, 30, 30}, true), addItem({0, 0, 40, 40}, true)});
    run(kCmdDistributeHorizontal);
    EXPECT_TRUE(context.calls.empty());
    EXPECT_FALSE(enabled(kCmdDistributeHorizontal));
    EXPECT_FALSE(enabled(kCmdDistributeVertical));
}

TEST_F(ArrangeCommandsTest, TheStateTableOfTheArrangeCommands) {
    ISchemaItem* a = addItem({0, 0, 10, 10});
    ISchemaItem* b = addItem({50, 0, 60, 10});
    ISchemaItem* c = addItem({90, 0, 100, 10});
    ISchemaItem* line = addItem({0, 0, 30, 30}, true);
    struct StateCase {
        std::vector<ISchemaItem*> selected;
        ISchemaItem* current;
        bool align;
        bool distribute;
    };
    // Align needs two selected items and a current item that is not a line; with no current item
    // at all it is still enabled. Distribute needs three shapes and ignores the current item, so
    // the row with a, b and a line fails both.
    const StateCase cases[] = {
        {{a}, a, false, false},          {{a, b}, a, true, false},          {{a, b, c}, b, true, true},
        {{a, b, line}, line, false, false}, {{a, b, c}, nullptr, true, true},
    };
    for (const StateCase& s : cases) {
        selectInContext(s.selected);
        // selectInContext sets only the selection, so the current item of the row before would
        // otherwise remain.
        context.current = s.current ? static_cast<std::int32_t>(s.current->getId()) : -1;
        for (const tavo::CompositeID& command : {kCmdAlignLeft, kCmdAlignRight, kCmdAlignTop, kCmdAlignBottom,
                                                 kCmdAlignCentreHorizontal, kCmdAlignCentreVertical, kCmdSameWidth,
                                                 kCmdSameHeight, kCmdSameSize})
            EXPECT_EQ(enabled(command), s.align) << "command " << command.number << ", " << s.selected.size()
                                                 << " selected";
        EXPECT_EQ(enabled(kCmdDistributeHorizontal), s.distribute) << s.selected.size() << " selected";
        // The two centring commands come out disabled in each row, even where align and distribute
        // are enabled.
        EXPECT_FALSE(enabled(kCmdCentreInSchemaHorizontal));
        EXPECT_FALSE(enabled(kCmdCentreInSchemaVertical));
    }
    selectInContext({a, b, c});
    context.current = static_cast<std::int32_t>(a->getId());
    // The first pass is read-only but not locked, the second locked but not read-only, so each
    // condition has to disable the commands by itself.
    for (bool readOnly : {true, false}) {
        context.readOnly = readOnly;
        context.locked = !readOnly;
        for (const tavo::CompositeID& command : {kCmdAlignLeft, kCmdSameSize, kCmdDistributeVertical})
            EXPECT_FALSE(enabled(command)) << "command " << command.number;
    }
}

TEST_F(ArrangeCommandsTest, CentringInTheSchemaRecordsItsStepAndLeavesTheMoveToTheDrag) {
    context.ownerFake.schemaExtent = {400, 300};
    ISchemaItem* a = addItem({10, 20, 30, 40});
    ISchemaItem* b = addItem({50, 60, 70, 80});
    selectInContext({a, b});
    makeCurrent(a);
    run(kCmdCentreInSchemaHorizontal);
    run(kCmdCentreInSchemaVertical);
    // The union (10, 20)-(70, 80) has its centre at (40, 50).
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_ALIGN", "IDS_UNDO_ALIGN"}));
    // Entry 0 is the undo step, so the drag follows it. The extent of 400 has its centre at 200,
    // and 200 - 40 = 160 is the distance to go.
    EXPECT_EQ(context.calls[1], "drag 160,0 handle 0");
}

// Through a control: the real undo history and the drag's own step.
class ArrangeThroughControlTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        shown = newSchema({{.rect = {100, 10, 150, 40}, .zOrder = 0},
                           {.rect = {40, 60, 70, 90}, .zOrder = 1},
                           {.rect = {300, 120, 380, 140}, .zOrder = 2}});
        // The schema has to be shown before itemIds is read, because the ids are then used to find
        // the items in the control.
        control->owner().setSchema(shown.get());
        ids = itemIds();
        FormState::modeOf(*control) = 1;
        for (std::int32_t id : ids) control->selection.push_back(control->findItemById(id));
        // The current item is set directly next to the selection; the first shape, with its left
        // at 100, becomes the reference.
        control->currentItemId = ids[0];
    }
    void TearDown() override {
        // The selection holds items of this schema, so it is emptied before the schema is
        // released.
        control->selection.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        for (const auto& step : control->undoSteps()) names.push_back(orsa::toUtf8(step->name()));
        return names;
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    std::vector<std::int32_t> ids;
};

TEST_F(ArrangeThroughControlTest, OneUndoRestoresEveryAlignedShape) {
    ASSERT_TRUE(control->handleCommand(0, CommandInvocation{kCmdAlignLeft}, nullptr));
    EXPECT_EQ(rectOf(ids[1]).left, 100);
    EXPECT_EQ(rectOf(ids[2]).left, 100);
    EXPECT_EQ(rectOf(ids[2]).width(), 80);
    // Two shapes have moved but there is one step, so the single undo below has to bring both
    // back.
    ASSERT_EQ(control->undoCount(), 1u);
    control->executeUndo();
    EXPECT_EQ(rectOf(ids[0]), (tavo::Rect{100, 10, 150, 40}));
    EXPECT_EQ(rectOf(ids[1]), (tavo::Rect{40, 60, 70, 90}));
    EXPECT_EQ(rectOf(ids[2]), (tavo::Rect{300, 120, 380, 140}));
}

TEST_F(ArrangeThroughControlTest, CentringExecutedDirectlyRecordsAlignThenTheMovesStep) {
    ASSERT_TRUE(control->handleCommand(0, CommandInvocation{kCmdCentreInSchemaVertical}, nullptr));
    // One command leaves two steps here, the service's own and the one the control records for the
    // drag, so undoing it completely takes two undos.
    ASSERT_EQ(control->undoCount(), 2u);
    EXPECT_EQ(undoNames(), (std::vector<std::string>{"IDS_UNDO_ALIGN", "IDS_UNDO_OFFSET_ITEMS"}));
}

}  // namespace
}  // namespace drafel::testing
