// Going to the event procedures of the selected items and handing the selection to
// the configuration: the names offered, the state of each entry, what the platform's
// configuration support is asked, and the module context it gives.
#include <string>
#include <vector>

#include "../SnapshotFixture.h"
#include "interfaces/CommandIds.h"
#include "services/command_state_script.h"
#include "services/configuration_support.h"
#include "tavo/resource_bundle.h"
#include "../../../items/fakes/TestItem.h"

namespace drafel::testing {
namespace {

using platform::ConfigurationSupportRecorder;
using Names = std::vector<std::u16string>;

constexpr std::int32_t kActionPointKind = 5;  // seven events

// An item over any element model, a route point's among them: its model is real.
class ModelItem : public TestItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // The class adds no interface of its own, so the map just chains to the one of TestItem.
        static const com::InterfaceEntry map[] = {com::chain<ModelItem, TestItem>(), com::endOfMap()};
        return map;
    }
    // Hands out the stored model, so the control reads handler names from a real schema element.
    void getModel(tavo::InterfacePtr<IUnknown>& out) override { out = model; }
    tavo::InterfacePtr<IUnknown> model;
};

// The state of one entry of a list command: it does not answer the list interface.
class EntryState : public com::ComObjectRoot, public ICommandUIState {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<EntryState, ICommandUIState>(), com::endOfMap()};
        return map;
    }
    tavo::CompositeID getCommand() override { return kCmdGotoProcedure; }
    std::int32_t getListIndex() override { return index; }
    // Calls are logged as text in the order they arrive, so a test can compare both the values and
    // their sequence.
    void setEnabled(bool on) override { calls.push_back(on ? "enabled 1" : "enabled 0"); }
    // No expected list contains this text, so an entry that gets a check mark fails the
    // comparison.
    void setChecked(bool) override { calls.push_back("checked"); }
    void setText(const orsa::BasicString& text) override { calls.push_back("text " + orsa::toUtf8(text)); }
    void setDescription(const orsa::BasicString& text) override {
        calls.push_back("description " + orsa::toUtf8(text));
    }
    void setSecondText(const orsa::BasicString& text) override { calls.push_back("second " + orsa::toUtf8(text)); }
    std::int32_t index = 0;
    std::vector<std::string> calls;
};

class EventProceduresTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        // The recorder is a single instance that outlives a test, so its script and log are
        // cleared both here and in TearDown.
        recorder().reset();
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0}});
        control->owner().setSchema(shown.get());
        // A flowchart offers no procedures, so the mode has to be off for names to be listed.
        control->flowchartMode = false;
        listState = com::makeObject<platform::ScriptedCommandState>();
        entryState = com::makeObject<EntryState>();
        // The expected second texts and descriptions are built from this template, with %s
        // replaced by the procedure name.
        tavo::TextTable::set("drafel", "IDS_GOTO_PROCEDURE_DECRIPTION", u"Open the procedure %s");
    }
    void TearDown() override {
        // These two are raw pointers, so the fixture gives up its references by hand.
        static_cast<ICommandUIState*>(listState)->Release();
        static_cast<ICommandUIState*>(entryState)->Release();
        // The selection and the items go before the schema in which their models were created, and
        // the base TearDown comes last because the control is still used here.
        control->selection.clear();
        made.clear();
        shown.reset();
        recorder().reset();
        SnapshotFixture::TearDown();
    }
    static ConfigurationSupportRecorder& recorder() { return ConfigurationSupportRecorder::instance(); }
    // A route point's item with the given handler names, selected after the others.
    ModelItem* selectPoint(const Names& handlers) {
        tavo::InterfacePtr<IUnknown> object;
        EXPECT_EQ(com::createInstance<ModelItem>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(object.get());
        // The way from the interface pointer back to the C++ object leads through the item base;
        // the test needs the concrete class to set its model.
        auto* item = static_cast<ModelItem*>(SchemaItem::fromBase(base.get()));
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(*shown, kActionPointKind);
        const auto events = tavo::queryInterface<IEventHandlersModel>(model.get());
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a pointer, hence EXPECT.
        EXPECT_TRUE(events);
        // The position in the list is the event number: {OnEnter, empty, OnLeave} gives events 0
        // and 2 a handler and event 1 an empty one.
        for (std::size_t i = 0; i < handlers.size(); ++i)
            events->setEventHandler(static_cast<std::int32_t>(i), orsa::BasicString(handlers[i].c_str()));
        item->model.assign(model.get());
        // This reference keeps the item alive until TearDown, so the returned raw pointer stays
        // valid for the test.
        made.push_back(object);
        control->selection.emplace_back(static_cast<ISchemaItem*>(item));
        return item;
    }
    Names listed() {
        listState->reset();
        listState->setCommand(kCmdGotoProcedure);
        // The update fills procedureNames as well as the command state; tests that drop the
        // returned names call listed() for that effect.
        control->updateGoToProcedureState(*listState);
        Names names;
        for (const auto& name : control->procedureNames) names.emplace_back(name.view());
        // The count told to the list must match the stored names. If no count was set, -1 matches
        // no size, so an empty list must still report 0.
        EXPECT_EQ(listState->itemCount().value_or(-1), static_cast<std::int32_t>(names.size()));
        return names;
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    std::vector<tavo::InterfacePtr<IUnknown>> made;
    platform::ScriptedCommandState* listState = nullptr;
    EntryState* entryState = nullptr;
};

TEST_F(EventProceduresTest, NamesComeInSelectionOrderThenEventOrderSkippingEmptyOnesKeepingEqualOnes) {
    EXPECT_EQ(listed(), Names{});
    selectPoint({u"OnEnter", u"", u"OnLeave"});
    selectPoint({u"OnEnter"});
    // The empty second handler leaves no gap, and OnEnter of the second item keeps its own entry
    // at index 2.
    EXPECT_EQ(listed(), (Names{u"OnEnter", u"OnLeave", u"OnEnter"}));

    // The two items stay selected, so the count of 0 can come from the mode alone.
    control->flowchartMode = true;
    listState->reset();
    control->updateGoToProcedureState(*listState);
    EXPECT_EQ(listState->itemCount(), std::optional<std::int32_t>(0)) << "a flowchart offers none";
}

TEST_F(EventProceduresTest, AnEntryIsEnabledOnlyWhenTheConfigurationCanOpenItAndDescribesItsName) {
    selectPoint({u"OnEnter", u"OnLeave"});
    // Fills the two names that the entry indexes below refer to.
    listed();
    recorder().canOpenProcedure = [](const std::u16string& name) { return name == u"OnLeave"; };
    // Indexes -1 and 2 lie just outside the two names, and such an entry is left untouched: not
    // even disabled. Index 0 shows that a name that cannot be opened still gets its texts.
    const std::vector<std::pair<std::int32_t, std::vector<std::string>>> cases = {
        {0, {"enabled 0", "text OnEnter", "second Open the procedure OnEnter", "description Open the procedure OnEnter"}},
        {1, {"enabled 1", "text OnLeave", "second Open the procedure OnLeave", "description Open the procedure OnLeave"}},
        {-1, {}},
        {2, {}},
    };
    for (const auto& [index, calls] : cases) {
        entryState->index = index;
        entryState->calls.clear();
        control->updateGoToProcedureState(*entryState);
        EXPECT_EQ(entryState->calls, calls) << index;
    }
    recorder().available = false;
    // Entry 1 was enabled a moment ago with the same name, so the missing support is what disables
    // it.
    entryState->index = 1;
    entryState->calls.clear();
    control->updateGoToProcedureState(*entryState);
    EXPECT_EQ(entryState->calls.front(), "enabled 0") << "without the configuration support";
}

TEST_F(EventProceduresTest, ChoosingAnEntryOpensItsProcedureWithTheModuleContext) {
    // The objects serve just as distinct identities, so that the pointers handed on can be told
    // apart; adopt takes over the reference that the creation returned.
    const auto first = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    const auto third = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    const auto fourth = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    recorder().moduleContext = {first, nullptr, third, fourth};
    FormState::modeOf(*control) = 1;
    selectPoint({u"OnEnter", u"OnLeave"});
    listed();
    // The command counts as handled even for an index outside the list, although nothing is
    // opened.
    for (std::int32_t index : {-1, 2}) EXPECT_TRUE(control->handleCommand(0, CommandInvocation{kCmdGotoProcedure, index}, nullptr));
    EXPECT_TRUE(recorder().callsOf("openProcedure").empty()) << "an index outside the list is ignored";
    control->handleCommand(0, CommandInvocation{kCmdGotoProcedure, 1}, nullptr);
    const auto opened = recorder().callsOf("openProcedure");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->texts, std::vector<std::u16string>{u"OnLeave"});
    // Owner, then the fifth context object (the third of the cache), then the first
    // (the fourth of the cache).
    EXPECT_EQ(opened.front()->objects[1].get(), third.get());
    EXPECT_EQ(opened.front()->objects[2].get(), fourth.get());
    // Three commands were sent, two of them with an index outside the list, and together they ask
    // for the context one time.
    EXPECT_EQ(recorder().callsOf("resolveModuleContext").size(), 1u) << "the context is resolved once";
}

TEST_F(EventProceduresTest, TheModuleContextIsTriedAgainUntilTheSupportCanBeMade) {
    // The first request fails and leaves all five outputs null; the second one succeeds, which
    // shows that the failure was not kept as the answer.
    recorder().available = false;
    tavo::InterfacePtr<IUnknown> out[5];
    control->owner().getModuleContext(out[0].put(), out[1].put(), out[2].put(), out[3].put(), out[4].put());
    for (const auto& object : out) EXPECT_FALSE(object);
    recorder().available = true;
    const auto first = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    // The same object fills the first and fourth places and the others are null, so a non-null
    // output must come from one of those two.
    recorder().moduleContext = {first, nullptr, nullptr, first};
    control->owner().getModuleContext(out[0].put(), out[1].put(), out[2].put(), out[3].put(), out[4].put());
    EXPECT_EQ(out[0].get(), first.get());
    EXPECT_FALSE(out[1]) << "no host context: no owner object";
    EXPECT_EQ(out[2].get(), first.get());
}

TEST_F(EventProceduresTest, Command271HandsTheShapesAndTheConnectionsLeavingThem) {
    // A shape with two connections leaving it; the first of them is selected with it.
    const std::int32_t shapeId = itemIds().front();
    std::vector<std::int32_t> lineIds;
    for (int i = 0; i < 2; ++i) {
        tavo::InterfacePtr<IItemModel> line = createSchemaElement(*shown, 1);
        auto lineModel = tavo::queryInterface<ILineModel>(line.get());
        ASSERT_TRUE(lineModel);
        // Only the beginning is linked, which is enough for the line to count as leaving the
        // shape.
        lineModel->setBeginLink({shapeId, 0});
        lineModel->setDecorative(false);
        line->setZOrder(1 + i);
        lineIds.push_back(line->getId());
    }
    // The schema is set again now that it holds the two lines, before they are selected by id.
    control->owner().setSchema(shown.get());
    control->flowchartMode = false;
    selectIds({shapeId, lineIds[0]});
    control->passSelectionToConfiguration();
    const auto taken = recorder().callsOf("takeElements");
    ASSERT_EQ(taken.size(), 1u);
    // One line is selected and one is not, yet both ids are expected, in the order of creation,
    // while the element list holds the shape alone.
    EXPECT_EQ(taken.front()->elementIds, std::vector<std::int32_t>{shapeId}) << "the connection adds no element";
    EXPECT_EQ(taken.front()->lineIds, lineIds) << "every connection leaving the shape, selected or not";

    recorder().available = false;
    control->passSelectionToConfiguration();
    // The count still includes the earlier hand-over, so 1 means that nothing was passed without
    // the support.
    EXPECT_EQ(recorder().callsOf("takeElements").size(), 1u);
}

}  // namespace
}  // namespace drafel::testing
