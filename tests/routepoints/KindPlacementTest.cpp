// Each insertion tool places its kind, made by the module's own class, with the
// lines and transitions a new point starts with, as one step that undo takes back
// whole; and each kind's stored form.
#include "KindsFixture.h"

#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "tavo/exception.h"
#include "routepoints/RoutePointKinds.h"
#include "support/StoredForms.h"

namespace drafel::testing {
namespace {

class KindPlacementTest : public KindsFixture {};

TEST_F(KindPlacementTest, EachToolPlacesItsKindWithItsLinesAndOneUndoRemovesThemAll) {
    struct Case {
        std::int32_t kind;
        std::vector<std::int32_t> exits;
        std::uint32_t transitions;
    };
    // Exits are listed in the order the control records the attached lines, so {1, 3} would fail
    // if the two lines were recorded the other way round. A repeated 4 stands for separate lines
    // that begin at one port, and the switch point's 7, 9 and 11 go with the 3 transitions beside
    // them.
    const Case cases[] = {
        {kEntryPointKind, {4}, 0},     {kEndPointKind, {}, 0},         {kConditionPointKind, {1, 3}, 0},
        {kActionPointKind, {4}, 0},    {kSwitchPointKind, {7, 9, 11}, 3}, {kBranchingPointKind, {4, 4, 4}, 0},
        {kGatheringPointKind, {4}, 0}, {kProcessingPointKind, {4}, 0}, {kSubprocessPointKind, {4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Both counts are taken again for each kind because the loop keeps working on one map and
        // one control.
        const std::int32_t elementsBefore = elementCount();
        const std::size_t stepsBefore = control->undoCount();
        auto point = place(c.kind, {60, 40, 140, 140});
        ASSERT_TRUE(point);
        auto persist = tavo::queryInterface<IListStreamPersist>(point.get());
        ASSERT_TRUE(persist);
        EXPECT_EQ(persist->getClassId(), findRoutePointKind(c.kind)->classId) << "the kind's own class shows it";
        EXPECT_EQ(tavo::queryInterface<IRoutePointItem>(point.get())->getPointKind(), c.kind);
        std::vector<std::int32_t> exits = exitPorts(*point);
        EXPECT_EQ(exits, c.exits);
        auto transitions = tavo::queryInterface<ISwitchPointTransitions>(point.get());
        // A kind without the transitions interface counts as 0, so the same line serves the switch
        // point and the kinds that have none.
        EXPECT_EQ(transitions ? transitions->getTransitionCount() : 0u, c.transitions);
        EXPECT_EQ(control->undoCount(), stepsBefore + 1);
        EXPECT_EQ(lastUndoName(), text("IDS_UNDO_INSERT_ITEM"));
        // One undo has to be enough even for the branching point, where it must take out the point
        // and its three lines together.
        control->executeUndo();
        EXPECT_EQ(elementCount(), elementsBefore) << "the point and its lines are gone";
    }
}

class StoredFormTest : public KindsFixture {
  protected:
    // The item must answer IListStreamPersist, since the queried pointer is dereferenced at once.
    // The temporary that holds it lives until the end of the statement and so outlasts the call.
    std::string save(ISchemaItem& item) {
        return testing_support::saveToText(*process, *tavo::queryInterface<IListStreamPersist>(&item));
    }
    // Returns the text the load left unread, which shows how far it read: for "{{},3},5" a result
    // of ",5" means that exactly the point's own form was taken.
    std::string loadRest(ISchemaItem& item, const std::string& text) {
        return testing_support::loadFromText(*process, *tavo::queryInterface<IListStreamPersist>(&item), text);
    }
};

TEST_F(StoredFormTest, EachKindWritesItsFormAndReadsEveryFormOfTheFamily) {
    struct Case {
        std::int32_t kind;
        const char* written;
    };
    const Case cases[] = {
        {kEntryPointKind, "{}"},          {kEndPointKind, "{}"},      {kConditionPointKind, "{{},3}"},
        {kActionPointKind, "{{},3}"},     {kSwitchPointKind, "{}"},   {kBranchingPointKind, "{{},1}"},
        {kGatheringPointKind, "{}"},      {kProcessingPointKind, "{}"}, {kSubprocessPointKind, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto point = place(c.kind, {60, 40, 140, 140});
        ASSERT_TRUE(point);
        EXPECT_EQ(save(*point), c.written);
        EXPECT_EQ(loadRest(*point, std::string(c.written) + ",5"), ",5");
    }
    // The versioned kinds read the line's form and what later writers add.
    for (const std::int32_t kind : {kConditionPointKind, kActionPointKind, kBranchingPointKind}) {
        // One point reads all the forms in turn, so each load must also work on a point that has
        // been loaded before.
        auto point = place(kind, {200, 40, 260, 100});
        // The trailing number may be missing, differ from what the kind writes or be followed by
        // more values. A branching point writes 1, for instance, yet must read "{{},3}" to its
        // closing brace.
        for (const char* form : {"{{}}", "{{},3}", "{{},1}", "{{},9,\"later\",{1}}"})
            EXPECT_EQ(loadRest(*point, std::string(form) + ",5"), ",5") << kind << " " << form;
        // A number where the nested list belongs must fail the load, not be passed over.
        EXPECT_THROW(loadRest(*point, "{3}"), tavo::Exception) << kind;
    }
}

}  // namespace
}  // namespace drafel::testing
