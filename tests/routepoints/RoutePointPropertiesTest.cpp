// The route point's property list: its 22 rows, which of them a point offers by kind
// and owner mode, the Border editor, and the one undo step of every setter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/property_editors.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "items/ConnectorLineTypeClass.h"

#include "RoutePointFixture.h"

namespace drafel::testing {
namespace {

// These tests drive a route point through its property calls: the index check, the access lookup,
// the set-up of an editor, and reading and writing values. A point comes from addPoint() and
// reports to the shared `host`, whose mode flags decide the access and whose `calls` log shows
// what a setter caused and in which order. enter() sets the owner and those flags, and step()
// builds the log entry expected for an undo step. The log keeps growing until it is cleared, so a
// test that examines it clears it just before the action.
class RoutePointPropertiesTest : public RoutePointFixture {
  protected:
    // kNoOwner and kNeither differ although neither turns a mode on: the first has no owner at
    // all, the second has an owner with every flag off. The access table expects 3 for rows 16 to
    // 18 in the first case and 2 in the second.
    enum Mode { kNoOwner, kFlowchart, kDocument, kFlowchartDocument, kNeither };

    // Writes the owner and all three flags on each call, so nothing is left over from the mode
    // before. The combined flag is kept in line with the two single ones: kFlowchartDocument sets
    // all three, kNeither clears all three.
    void enter(TestRoutePoint& point, Mode mode) {
        point.setOwner(mode == kNoOwner ? nullptr : &host);
        host.owner.flowchartMode = mode == kFlowchart || mode == kFlowchartDocument;
        host.documentMode = mode == kDocument || mode == kFlowchartDocument;
        host.flowchartOrDocumentMode = mode != kNoOwner && mode != kNeither;
    }
    // The step name is loaded from the module's string table by key, so the expectation follows
    // the resource text and not a copy of it.
    static std::string step(const char* key) { return "pushUndoSnapshot:" + orsa::toUtf8(loadModuleText(key)); }
};

TEST_F(RoutePointPropertiesTest, ThereAreTwentyTwoWhateverTheKind) {
    for (const std::int32_t kind : {kGatheringPointKind, kBranchingPointKind}) {
        // Valid indexes run from 0 to 21. checkPropertyIndex() hands a valid one back unchanged
        // and turns both 22 and -1 into -1, and a setter given 22 answers false.
        TestRoutePoint& point = addPoint(kind);
        EXPECT_EQ(point.getPropertyCount(), 22);
        EXPECT_EQ(point.checkPropertyIndex(21), 21);
        EXPECT_EQ(point.checkPropertyIndex(22), -1);
        EXPECT_EQ(point.checkPropertyIndex(-1), -1);
        EXPECT_FALSE(point.setPropertyValue(22, tavo::GenericValue(tavo::Value(1.0))));
    }
}

TEST_F(RoutePointPropertiesTest, AccessIsATableOfKindAndOwnerMode) {
    struct Case {
        std::int32_t kind;
        Mode mode;
        std::int32_t appearance;  // 16 to 18
        std::int32_t addressing;  // 19 and 20
        std::int32_t task;        // 21
    };
    // Rows 19 and 20 are offered for the action kind alone. Row 21 rises to 3 in document mode,
    // but with the flowchart flag set as well it stays at 2, so flowchart mode takes precedence
    // there.
    const Case cases[] = {
        {kEndPointKind, kNoOwner, 3, 0, 0},        {kEndPointKind, kFlowchart, 3, 0, 0},
        {kEndPointKind, kDocument, 3, 0, 0},       {kEndPointKind, kNeither, 2, 0, 0},
        {kActionPointKind, kNoOwner, 3, 3, 2},     {kActionPointKind, kFlowchart, 3, 3, 2},
        {kActionPointKind, kDocument, 3, 3, 3},    {kActionPointKind, kNeither, 2, 2, 2},
        {kActionPointKind, kFlowchartDocument, 3, 3, 2},
        {kSubprocessPointKind, kNoOwner, 3, 0, 2}, {kSubprocessPointKind, kFlowchart, 3, 0, 2},
        {kSubprocessPointKind, kDocument, 3, 0, 3}, {kSubprocessPointKind, kNeither, 2, 0, 2},
    };
    for (const Case& c : cases) {
        // The same expectations run for every row of the table, so a failure needs the kind and
        // mode to tell which case it was.
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " mode " << c.mode);
        TestRoutePoint& point = addPoint(c.kind);
        enter(point, c.mode);
        for (std::int32_t index = 16; index <= 18; ++index) EXPECT_EQ(point.getPropertyAccess(index), c.appearance);
        EXPECT_EQ(point.getPropertyAccess(19), c.addressing);
        EXPECT_EQ(point.getPropertyAccess(20), c.addressing);
        EXPECT_EQ(point.getPropertyAccess(21), c.task);
    }
}

// An editor that answers the line-style and value editor interfaces and records what
// it is given.
class BorderEditor : public com::ComObjectRoot, public ILineStyleEditor {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<BorderEditor, ILineStyleEditor>(), com::endOfMap()};
        return map;
    }
    std::vector<GUID> classes;
    // Each call replaces the list, so a test sees the classes of the last call and not a sum of
    // several.
    void setAllowedClasses(const std::vector<GUID>& allowed) override { classes = allowed; }
};

TEST_F(RoutePointPropertiesTest, TheBorderEditorOffersTheConnectorLineClassAlone) {
    TestRoutePoint& point = addPoint(kEndPointKind);
    auto editor = tavo::InterfacePtr<ILineStyleEditor>::adopt(com::makeObject<BorderEditor>());
    point.getPropertyValueList(RoutePointItem::kBorderPropertyIndex, editor.get());
    // The cast back is valid because the pointer was made from a BorderEditor a few lines up.
    // Comparing whole vectors also fails on a second class or on a repeated one.
    EXPECT_EQ(static_cast<BorderEditor*>(editor.get())->classes, (std::vector<GUID>{kConnectorLineTypeClassId}));
}

TEST_F(RoutePointPropertiesTest, TextEditorsAreOneLineAndLockedWhenTheOwnerIsReadOnly) {
    TestRoutePoint& point = addPoint(kActionPointKind);
    // The flag has to be set before the editor is prepared, since it is what ends up as
    // "setReadOnly:1" in the recorded calls.
    host.owner.readOnly = true;
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    point.getPropertyValueList(RoutePointItem::kExplanationPropertyIndex, editor.get());
    const platform::PropertyEditor* recorded = platform::PropertyEditor::from(editor.get());
    // The full list is compared, so an additional call or another order fails too.
    EXPECT_EQ(recorded->calls(), (std::vector<std::string>{"setMultiLine:0", "setLayoutPair:0,0", "setReadOnly:1"}));
}

TEST_F(RoutePointPropertiesTest, EverySetterRecordsItsStepFirstAlsoForAValueOfTheWrongType) {
    const std::pair<std::int32_t, const char*> steps[] = {
        {16, "IDS_UNDO_CHANGE_PICTURE"},        {17, "IDS_UNDO_CHANGE_STRETCH_STYLE"},
        {18, "IDS_UNDO_CHANGE_LINE_STYLE"},     {19, "IDS_UNDO_CHANGE_EXPLANATION"},
        {20, "IDS_UNDO_CHANGE_GROUP_ADDRESSING"}, {21, "IDS_UNDO_CHANGE_TASKDESCRIPTION"},
    };
    // The action kind is used because it is the one whose rows 19 and 20 have an access other than
    // 0.
    TestRoutePoint& point = addPoint(kActionPointKind);
    // Known texts are stored first, so that an empty value that overwrote them would show up after
    // the loop.
    point.setExplanation(u"kept");
    point.setTaskDescription(u"kept");
    for (const auto& [index, key] : steps) {
        // Cleared for each row, so that the first entry and the count belong to this setter alone.
        host.calls.clear();
        EXPECT_TRUE(point.setPropertyValue(index, tavo::GenericValue())) << index;
        ASSERT_FALSE(host.calls.empty()) << index;
        // The step must come ahead of any redraw entry: a snapshot taken after the change would
        // hold the new state and undo would restore nothing.
        EXPECT_EQ(host.calls.front(), step(key)) << index;
        EXPECT_EQ(host.count("pushUndoSnapshot:"), 1u) << index;
    }
    orsa::BasicString text;
    point.getExplanation(text);
    EXPECT_EQ(text, orsa::BasicString(u"kept"));
    EXPECT_EQ(point.task, orsa::BasicString(u"kept"));
    // The stretch repaints through the point and refreshes no command.
    host.calls.clear();
    // The number arrives as a double, and 2.0 is read back from the model as the integer 2.
    point.setPropertyValue(17, tavo::GenericValue(tavo::Value(2.0)));
    EXPECT_EQ(host.calls, (std::vector<std::string>{step("IDS_UNDO_CHANGE_STRETCH_STYLE"), "redraw:0"}));
    EXPECT_EQ(point.getPictureStretch(), 2);
    host.calls.clear();
    point.setPropertyValue(19, tavo::GenericValue(tavo::Value(orsa::BasicString(u"new"))));
    // A changed explanation refreshes the command state as well, after the repaint. The comparison
    // fixes all three calls and their order.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{step("IDS_UNDO_CHANGE_EXPLANATION"), "redraw:0", "updateCommandState"}));
}

TEST_F(RoutePointPropertiesTest, ValuesGoToTheModelAndWithoutAnOwnerNoStepIsRecorded) {
    TestRoutePoint& point = addPoint(kActionPointKind);
    // The owner is taken away after addPoint(), and the log is cleared afterwards so that only the
    // setters could fill it.
    point.setOwner(nullptr);
    host.calls.clear();
    tavo::InterfacePtr<IPictureProvider> style;
    createPictureProvider(style);
    ASSERT_TRUE(style);
    style->setLine({4, 2});
    // A line style travels as an object behind IUnknown. The setter takes the line out of it, so
    // the border read back below is {4, 2}.
    EXPECT_TRUE(point.setPropertyValue(18, tavo::GenericValue(tavo::Value(static_cast<IUnknown*>(style.get())))));
    EXPECT_TRUE(point.setPropertyValue(20, tavo::GenericValue(tavo::Value(true))));
    EXPECT_TRUE(point.setPropertyValue(21, tavo::GenericValue(tavo::Value(orsa::BasicString(u"Approve")))));
    // An empty log means that no redraw or command refresh reached the former owner either, not
    // just that no step was pushed.
    EXPECT_TRUE(host.calls.empty());
    tavo::TqLine border;
    point.getBorder(border);
    EXPECT_EQ(border, (tavo::TqLine{4, 2}));
    EXPECT_TRUE(point.getGroupAddressing());
    EXPECT_EQ(point.task, orsa::BasicString(u"Approve"));
    tavo::GenericValue value;
    point.getPropertyValue(20, value);
    EXPECT_TRUE(value.getBoolean());
    // The same value object is used for both reads: the text of row 21 has to replace the boolean
    // left by row 20.
    point.getPropertyValue(21, value);
    EXPECT_EQ(value.getString(), orsa::BasicString(u"Approve"));
}

}  // namespace
}  // namespace drafel::testing
