// The action point's property list, its interactive events and its band edge; the
// sub-process point's property list, its business
// process and its command.
#include "KindsFixture.h"

#include "interfaces/CommandIds.h"
#include "interfaces/IActionPointItem.h"
#include "routepoints/ActionPointItem.h"
#include "routepoints/SubprocessPointItem.h"
#include "services/configuration_support.h"
#include "services/route_point_support.h"
#include "services/settings_storage.h"
#include "foundation/ServiceGetters.h"
#include "tavo/generic_value.h"

namespace drafel::testing {
namespace {

// Places a point on a schema and drives it through the interfaces it answers: its property list,
// its commands and its band. A point's list holds fixed properties, then an action point's
// attributes, then the events, so the index of an event moves with the number of attributes. Items
// answer for lists, commands and hits, while their models hold the data, which modelOf reaches.
// Run mode and flowchart mode are switched in the middle of a test to see the same point answer
// differently.
class ActionAndSubprocessTest : public KindsFixture {
  protected:
    // The result is null when the item's model does not answer the interface asked for.
    template <class Model>
    tavo::InterfacePtr<Model> modelOf(ISchemaItem& item) {
        tavo::InterfacePtr<IUnknown> model;
        item.getModel(model);
        return tavo::queryInterface<Model>(model.get());
    }
    static std::int32_t count(ISchemaItem& item) {
        return tavo::queryInterface<IPropertyProvider>(&item)->getPropertyCount();
    }
    static std::int32_t access(ISchemaItem& item, std::int32_t index) {
        return tavo::queryInterface<IPropertyProvider>(&item)->getPropertyAccess(index);
    }
    void setRunMode(double value) {
        getSettingsStorage()->setSetting(u"ConfigEdit/ForRunMode", tavo::Value(value));
    }
};

// An action point has 22 fixed properties and 7 events. Three attributes take the indexes 22 to
// 24, which pushes the first event to 25 and the last to 31.
TEST_F(ActionAndSubprocessTest, AnActionPointListsItsAttributesBetweenTheRoutePointsPropertiesAndItsEvents) {
    auto action = place(kActionPointKind, {100, 100, 180, 160});
    auto addressing = modelOf<IAddressingModel>(*action);
    ASSERT_TRUE(addressing);
    EXPECT_EQ(count(*action), 22 + 7);
    // The ids differ in their first field, so these are three separate attributes although they
    // share a title.
    for (std::uint8_t i = 1; i <= 3; ++i) addressing->addAttribute(GUID{i, 0, 0, {}}, u"Who", {});
    EXPECT_EQ(count(*action), 22 + 3 + 7);
    // The events start at 25: the two interactive ones only when edited for running.
    EXPECT_EQ(access(*action, 25 + 0), 0);
    EXPECT_EQ(access(*action, 25 + 6), 0);
    EXPECT_EQ(access(*action, 25 + 1), 2);
    EXPECT_EQ(access(*action, 22), 2) << "an attribute";
    setRunMode(1);
    EXPECT_EQ(access(*action, 25 + 0), 2);
    EXPECT_EQ(access(*action, 25 + 6), 2);
    control->flowchartMode = true;
    // The events leave the list altogether, while the attributes stay counted but lose their
    // access.
    EXPECT_EQ(count(*action), 22 + 3) << "a flowchart shows no events";
    EXPECT_EQ(access(*action, 22), 0);
}

// The point starts at y 100 and its band is 20 high, so the edge lies at 120. A press at 124 still
// hits it and one at 125 does not; x 180 is the right side of the rectangle and already outside.
TEST_F(ActionAndSubprocessTest, TheBandEdgeTakesAPressFourUnitsBelowItNotFive) {
    auto action = place(kActionPointKind, {100, 100, 180, 160});
    auto band = tavo::queryInterface<IActionPointItem>(action.get());
    // The band is asked about on the item but set on its model, so both interfaces are needed.
    auto route = tavo::queryInterface<IRoutePointModel>(modelOf<IUnknown>(*action).get());
    EXPECT_FALSE(band->hitTestBand(140, 120)) << "no band is shown";
    route->setBandVisible(true);
    route->setBandHeight(20);
    EXPECT_TRUE(band->hitTestBand(140, 124));
    EXPECT_FALSE(band->hitTestBand(140, 125));
    EXPECT_FALSE(band->hitTestBand(180, 120)) << "the right edge is outside";
}

// A sub-process point has 23 fixed properties followed by 6 events, so its third event is at 23 +
// 2.
TEST_F(ActionAndSubprocessTest, ASubprocessPointNamesItsBusinessProcessAndShowsItsMap) {
    auto point = place(kSubprocessPointKind, {100, 100, 180, 160});
    EXPECT_EQ(count(*point), 23 + 6);
    auto properties = tavo::queryInterface<IPropertyProvider>(point.get());
    // The third event keeps its handler under model id 5.
    tavo::GenericValue handler;
    handler.assign(orsa::BasicString(u"OnNested"));
    ASSERT_TRUE(properties->setPropertyValue(23 + 2, handler));
    orsa::BasicString stored;
    modelOf<IEventHandlersModel>(*point)->getEventHandler(stored, 5);
    EXPECT_EQ(stored, orsa::BasicString(u"OnNested"));

    // The count is taken after the handler was set, so the checks below concern only the business
    // process.
    const std::size_t steps = control->undoCount();
    tavo::GenericValue notReference;
    notReference.assign(orsa::BasicString(u"text"));
    EXPECT_FALSE(properties->setPropertyValue(SubprocessPointItem::kBusinessProcessPropertyIndex, notReference));
    EXPECT_EQ(control->undoCount(), steps) << "no step for a value that names no process";
    constexpr GUID kProcess = com::guid("0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9");
    tavo::InterfacePtr<IUnknown> reference;
    reference = tavo::InterfacePtr<IUnknown>::adopt(platform::makeObjectReference(kProcess));
    tavo::GenericValue chosen;
    chosen.assign(reference.get());
    EXPECT_TRUE(properties->setPropertyValue(SubprocessPointItem::kBusinessProcessPropertyIndex, chosen));
    // An accepted reference makes exactly one undo step, named after the change.
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_SUBPROCESS"));

    std::vector<CommandState> commands;
    point->getCommandStates(commands);
    // The separator comes first, so the command stands apart in a menu that already has entries.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].id, kSeparator);
    EXPECT_EQ(commands[1].id, kCmdShowSchemeForSubProcess);
    auto& recorder = platform::ConfigurationSupportRecorder::instance();
    // The recorder is shared by the whole program; clearing it leaves just the call made by the
    // command.
    recorder.calls.clear();
    EXPECT_TRUE(point->executeCommand(kCmdShowSchemeForSubProcess));
    const auto shown = recorder.callsOf("showBusinessProcessMap");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->texts.front(), u"0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9");
    // A command the point does not handle is answered with false, not swallowed.
    EXPECT_FALSE(point->executeCommand(kCmdAddTransition));
    control->flowchartMode = true;
    // The list is emptied first, so that what it holds afterwards comes from the second call
    // alone.
    commands.clear();
    point->getCommandStates(commands);
    EXPECT_TRUE(commands.empty()) << "a flowchart offers no command";
}

}  // namespace
}  // namespace drafel::testing
