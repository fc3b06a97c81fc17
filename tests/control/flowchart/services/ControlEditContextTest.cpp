// The edit context a control hands its services: every operation reaches the
// control's own state and refreshes, and none of them hands out the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/flowchart/SnapshotFixture.h"
#include "interfaces/ISchemaDocumentLink.h"
#include "quent/form_control.h"

namespace drafel::testing {
namespace {

// What a host hears of the control: redraws, command refreshes and document changes.
class ListeningHost : public com::ComObjectRoot,
                      public IHostRedraw,
                      public IHostCommandUpdate,
                      public ISchemaDocumentLink {
  public:
    // The map lists the three interfaces by which the control can ask for this object; endOfMap
    // closes the list.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ListeningHost, IHostRedraw>(),
                                                  com::entry<ListeningHost, IHostCommandUpdate>(),
                                                  com::entry<ListeningHost, ISchemaDocumentLink>(), com::endOfMap()};
        return map;
    }
    // Keeps each area in the order of the calls and ignores the flag, so a test can compare both
    // the number of redraws and their areas.
    void redrawArea(const tavo::Rect& area, bool) override { redraws.push_back(area); }
    bool wantsCommandUpdate() override { return wantsUpdate; }
    void updateCommands() override { ++commandUpdates; }
    void markModified() override { ++modified; }
    void refreshTitle() override {}
    void openFromFile(const tavo::URL&) override {}

    std::vector<tavo::Rect> redraws;
    bool wantsUpdate = true;
    int commandUpdates = 0;
    int modified = 0;
};

// The host links of the control's base, reached the way a derived class reaches them.
struct HostLinks : FlowchartControl {
    // A protected member may be named through the derived class, and the resulting member pointer
    // then applies to any FlowchartControl, so the control needs no cast to HostLinks. The
    // reference returned is the control's own link, so assigning or resetting it changes the
    // control.
    static tavo::InterfacePtr<IHostRedraw>& redrawOf(FlowchartControl& c) { return c.*(&HostLinks::hostRedraw); }
    static tavo::InterfacePtr<IHostCommandUpdate>& commandUpdateOf(FlowchartControl& c) {
        return c.*(&HostLinks::commandUpdate);
    }
};

class ControlEditContextTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        // The tests address these items by ids 1, 2 and 3, in the order given here; rectangles
        // read left, top, right, bottom.
        shown = newSchema({{.rect = {0, 0, 40, 30}}, {.rect = {100, 10, 140, 50}}, {.rect = {200, 0, 240, 30}}});
        control->owner().setSchema(shown.get());
        host = com::makeObject<ListeningHost>();
        HostLinks::redrawOf(*control).assign(static_cast<IHostRedraw*>(host));
        HostLinks::commandUpdateOf(*control).assign(static_cast<IHostCommandUpdate*>(host));
        control->owner().setDocumentLink(host);
        // With host mode 1 the control is editable without an edit state, as the first row of the
        // gates table shows.
        FormState::modeOf(*control) = 1;
    }
    void TearDown() override {
        // The control lets go of its three links to the host before the fixture gives up its own
        // reference below, and all of this happens before the base fixture tears down.
        control->owner().setDocumentLink(nullptr);
        HostLinks::redrawOf(*control).reset();
        HostLinks::commandUpdateOf(*control).reset();
        control->selection.clear();
        shown.reset();
        // The host is held by a raw pointer, so its counted reference must be given back by hand.
        // The check covers a SetUp that stopped before the host was made.
        if (host) static_cast<IHostRedraw*>(host)->Release();
        SnapshotFixture::TearDown();
    }
    EditContext& context() { return control->editContext; }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    ListeningHost* host = nullptr;
};

TEST_F(ControlEditContextTest, TheContextShowsTheControlsSchemaOwnerItemsAndSelection) {
    EXPECT_EQ(context().currentSchema(), control->getCurrentSchema());
    EXPECT_EQ(&context().owner(), &control->owner());
    EXPECT_EQ(&context().items(), &control->items);
    EXPECT_EQ(context().items().size(), 3u);
    selectIds({2, 3});
    ASSERT_EQ(context().selection().size(), 2u);
    EXPECT_EQ(context().selection().front()->getId(), 2);

    control->owner().setFlowchartMode(false);
    EXPECT_EQ(context().currentSchema(), nullptr) << "no route map is shown";
}

TEST_F(ControlEditContextTest, TheSelectionBoundsAreTakenAgainWhenAServiceAsks) {
    selectIds({2, 3});
    // Selecting alone leaves the kept bounds empty; they change only with the explicit update that
    // follows.
    EXPECT_EQ(context().selectionBounds(), tavo::Rect{}) << "the bounds are the kept ones";
    context().updateSelectionBounds();
    // The union of items 2 and 3: left 100 and bottom 50 come from item 2, top 0 and right 240
    // from item 3.
    EXPECT_EQ(context().selectionBounds(), (tavo::Rect{100, 0, 240, 50}));
    EXPECT_EQ(control->selectionBounds, context().selectionBounds()) << "the status texts show them";
}

TEST_F(ControlEditContextTest, ARecordedStepHoldsTheStateBeforeTheEditAndIsHeard) {
    // With no step open, the call makes a complete step by itself: one undo entry and one
    // modification heard.
    context().recordUndoStep(u"Nudge");
    EXPECT_EQ(control->undoCount(), 1u);
    orsa::BasicString name;
    control->getUndoName(name);
    EXPECT_EQ(name, orsa::BasicString(u"Nudge"));
    EXPECT_EQ(host->modified, 1);

    // The item moves by 5 both ways after the step was recorded, so getting the old rectangle back
    // shows that the step kept the earlier state.
    control->findItemById(1)->setRect({5, 5, 45, 35});
    control->executeUndo();
    EXPECT_EQ(rectOf(1), (tavo::Rect{0, 0, 40, 30}));
}

TEST_F(ControlEditContextTest, OpenedStepsNestAndOnlyTheOutermostCloseEndsTheStep) {
    context().openUndoStep(u"Arrange");
    context().openUndoStep(u"Inner");
    // This record joins the step already open, and its name is dropped along with the inner one:
    // the finished step is called Arrange.
    context().recordUndoStep(u"Snapshot");
    context().closeUndoStep();
    EXPECT_EQ(control->undoCount(), 0u) << "the step is still open";
    // Counted after the inner close, so the check below measures the outermost close alone.
    const int heard = host->modified;
    context().closeUndoStep();
    ASSERT_EQ(control->undoCount(), 1u);
    EXPECT_EQ(control->undoSteps().back()->name(), orsa::BasicString(u"Arrange"));
    EXPECT_EQ(control->undoSteps().back()->records().size(), 1u);
    EXPECT_EQ(host->modified, heard + 1) << "the closed step is heard";

    // A step that took no record leaves nothing behind and is not heard of.
    context().openUndoStep(u"Nothing");
    context().closeUndoStep();
    EXPECT_EQ(control->undoCount(), 1u);
    EXPECT_EQ(host->modified, heard + 1);
    // Each open was matched by a close, the empty step included, so the depth is back at zero.
    EXPECT_EQ(control->nestingDepth(), 0);
}

TEST_F(ControlEditContextTest, RedrawsAndCommandRefreshesReachTheHost) {
    context().redraw();
    // An empty rectangle stands for the whole control.
    EXPECT_EQ(host->redraws, std::vector<tavo::Rect>{tavo::Rect{}}) << "the whole control";

    context().updateCommandState();
    EXPECT_EQ(host->commandUpdates, 1);
    host->wantsUpdate = false;
    context().updateCommandState();
    EXPECT_EQ(host->commandUpdates, 1) << "a host that does not ask is left alone";
    EXPECT_NO_THROW(context().refreshFormatState());
}

TEST_F(ControlEditContextTest, PointsSnapToTheGridOnlyWhileItIsOn) {
    control->setGridStepSize({10, 8});
    control->setGridEnabled(true);
    // Each axis rounds to its own step: 14 / 10 = 1.4 gives 10, and 13 / 8 = 1.625 gives 16.
    EXPECT_EQ(context().snapToGrid({14, 13}), (tavo::Point{10, 16}));
    // Both values lie halfway: -1.5 steps become -2, so -20, and 0.5 steps become 1, so 8.
    EXPECT_EQ(context().snapToGrid({-15, 4}), (tavo::Point{-20, 8})) << "halves away from zero";
    control->setGridEnabled(false);
    EXPECT_EQ(context().snapToGrid({14, 13}), (tavo::Point{14, 13}));
}

TEST_F(ControlEditContextTest, TheGatesOfEditingFollowTheHostModeTheFlagsAndTheSchema) {
    struct Case {
        const char* name;
        std::int32_t mode, editState;
        bool readOnly, locked, noSchema;
        bool editable, blocked, readOnlyAnswer;
    };
    // The read-only flag blocks and is reported only while the control is editable: under host
    // mode 0 without an edit state all three answers are false. A form lock or a lacking schema
    // blocks without counting as read-only.
    const Case cases[] = {
        {"acting itself", 1, 0, false, false, false, true, false, false},
        {"host mode 0, not edited", 0, 0, false, false, false, false, false, false},
        {"host mode 0, edited in its form", 0, 1, false, false, false, true, false, false},
        {"read-only", 1, 0, true, false, false, true, true, true},
        {"read-only under host mode 0", 0, 0, true, false, false, false, false, false},
        {"locked by the form", 1, 0, false, true, false, true, true, false},
        {"no schema", 1, 0, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row sets the mode, edit state and both flags anew, so nothing of these carries
        // over from the row before.
        FormState::modeOf(*control) = c.mode;
        FormState::editStateOf(*control) = c.editState;
        control->readOnly = c.readOnly;
        FormState::lockedOf(*control) = c.locked;
        // The schema is not put back afterwards, so the row without one has to stay last.
        if (c.noSchema) control->flowchartSchema.reset();
        EXPECT_EQ(context().isEditable(), c.editable);
        EXPECT_EQ(context().isBlocked(), c.blocked);
        EXPECT_EQ(context().isReadOnly(), c.readOnlyAnswer);
    }
}

TEST_F(ControlEditContextTest, TheViewScaleIsTheScreensWithTheZoomAndTheScrollInForce) {
    control->zoomNumerator = 200;
    control->scrollPos = {10, 20};
    const ViewScale scale = context().viewScale();
    EXPECT_FALSE(scale.printMode);
    EXPECT_EQ(scale.zoomPercent, 200);
    EXPECT_EQ(scale.deviceDpiX, 96);
    // The scroll position is scaled by the zoom: at 200 percent, 10 and 20 become 20 and 40.
    EXPECT_EQ(scale.scrollOrigin, (tavo::Point{20, 40}));
}

}  // namespace
}  // namespace drafel::testing
