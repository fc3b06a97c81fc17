// The script events of the route-point kinds: each kind's descriptions, the
// parameters in the schema's script variant, the sub-process point's positions and
// model ids, and the handler names as properties after the 22.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schemamodel/schema_interfaces.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "interfaces/IEventHandlerEditor.h"

#include "RoutePointFixture.h"

namespace drafel::testing {
namespace {

// The type id a handler property must report, which the test further down compares with what
// getPropertyType gives for property 23.
constexpr GUID kEventHandlerType = com::guid("6FEB3E71-8774-4080-AA55-5C4895C404EE");

// Adds the two settings the event tests vary: the script variant that picks the language of the
// parameter names, and the owner's mode that decides whether handler properties are there at all.
// A handler property's index is 22 plus the event's position, so position 3 is property 25.
class RoutePointEventsTest : public RoutePointFixture {
  protected:
    // Gives the point a schema context of the script variant.
    void useVariant(TestRoutePoint& point, std::int32_t variant) {
        tavo::InterfacePtr<ISchemaContext> context;
        createSchemaContext(context);
        // A failed ASSERT leaves only this helper, not the test that called it. The test would
        // then go on with a point that has no schema context, which behaves as variant 0.
        ASSERT_TRUE(context);
        // The variant is passed as the context's design alias: 0 gives English parameter names and
        // 1 Russian ones.
        tavo::queryInterface<ISchemaContextSetup>(context.get())->setDesignAlias(variant);
        point.setSchemaContext(context.get());
    }
    // Builds a list that compares with parameterNames element by element, so a parameter out of
    // order fails as surely as a missing one.
    static std::vector<orsa::BasicString> names(std::initializer_list<const char16_t*> texts) {
        std::vector<orsa::BasicString> out;
        for (const char16_t* t : texts) out.emplace_back(t);
        return out;
    }
    // Route-map mode: the owner shows no flowchart.
    void showRouteMap(bool documentMode = false) {
        // The handler properties are counted only while this flag is false. documentMode then
        // decides between shown and editable, and it is written on each call so that a test
        // doesn't depend on what was set before.
        host.owner.flowchartMode = false;
        host.documentMode = documentMode;
    }
};

// Checks one description per row: both names, the category, the title, the parameters in their
// order and the item the event belongs to.
TEST_F(RoutePointEventsTest, EachKindDescribesItsEventsInItsOrder) {
    struct Case {
        std::int32_t kind;
        std::int32_t position;
        const char16_t* english;
        const char16_t* russian;
        const char* titleKey;
        std::vector<orsa::BasicString> parameters;  // variant 0
    };
    // Not each event has a row: the action point is sampled at 0, 4 and 6 of its positions 0 to 6,
    // the sub-process point at 2, 3 and 5 of 0 to 5. The switch point differs from the others in
    // its first parameter, SwitchPoint instead of BusinessProcessRoutePoint.
    const Case cases[] = {
        {kActionPointKind, 0, u"InteractiveActivationProcessing", u"ОбработкаИнтерактивнойАктивации",
         "IDS_EVENT_INTERACTIVE_ACTIVATION", names({u"BusinessProcessRoutePoint", u"Task", u"StandardProcessing"})},
        {kActionPointKind, 4, u"CheckExecutionProcessing", u"ОбработкаПроверкиВыполнения",
         "IDS_EVENT_ON_CHECK_EXECUTE_PROCESSING", names({u"BusinessProcessRoutePoint", u"Task", u"Result"})},
        {kActionPointKind, 6, u"BeforeExecuteInteractively", u"ПередИнтерактивнымВыполнением",
         "IDS_EVENT_BEFORE_INTERACTIVE_EXECUTE", names({u"BusinessProcessRoutePoint", u"Task", u"Cancel"})},
        {kConditionPointKind, 0, u"ConditionCheck", u"ПроверкаУсловия", "IDS_EVENT_CONDITION_CHECK",
         names({u"BusinessProcessRoutePoint", u"Result"})},
        {kEndPointKind, 0, u"OnComplete", u"ПриЗавершении", "IDS_EVENT_ON_COMPLETE",
         names({u"BusinessProcessRoutePoint", u"Cancel"})},
        {kEntryPointKind, 0, u"BeforeStart", u"ПередСтартом", "IDS_EVENT_BEFORE_START",
         names({u"BusinessProcessRoutePoint", u"Cancel"})},
        {kSwitchPointKind, 0, u"SwitchProcessing", u"ОбработкаВыбораВарианта", "IDS_EVENT_CHOICE",
         names({u"SwitchPoint", u"Result"})},
        {kProcessingPointKind, 0, u"Processing", u"Обработка", "IDS_EVENT_ACTION",
         names({u"BusinessProcessRoutePoint"})},
        {kSubprocessPointKind, 2, u"BeforeCreateSubBusinessProcesses", u"ПередСозданиемВложенныхБизнесПроцессов",
         "IDS_EVENT_BEFORE_SUBBUSINESSPROCESS_CREATION",
         names({u"BusinessProcessRoutePoint", u"BusinessProcessesBeingFormed", u"Cancel"})},
        {kSubprocessPointKind, 3, u"OnCreateSubBusinessProcesses", u"ПриСозданииВложенныхБизнесПроцессов",
         "IDS_EVENT_ON_SUBBUSINESSPROCESS_CREATION",
         names({u"BusinessProcessRoutePoint", u"BusinessProcessesBeingFormed", u"Cancel"})},
        {kSubprocessPointKind, 5, u"BeforeExecute", u"ПередВыполнением", "IDS_EVENT_BEFORE_EXECUTE",
         names({u"BusinessProcessRoutePoint", u"Task", u"Cancel"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " position " << c.position);
        // A new point for each row, so no schema context or handler is carried over from the row
        // before.
        TestRoutePoint& point = addPoint(c.kind);
        useVariant(point, 0);
        PropertyDescriptor descriptor;
        point.getEventDescriptor(c.position, descriptor);
        EXPECT_EQ(descriptor.englishName, orsa::BasicString(c.english));
        EXPECT_EQ(descriptor.russianName, orsa::BasicString(c.russian));
        EXPECT_EQ(descriptor.category, loadModuleText("IDS_EVENTS_CATEGORY"));
        orsa::BasicString title, ignored;
        // The module text is split in two and only the first part is the title, so comparing the
        // descriptor with the unsplit text would be wrong.
        splitTitleText(loadModuleText(c.titleKey), title, ignored);
        EXPECT_EQ(descriptor.title, title);
        EXPECT_EQ(descriptor.parameterNames, c.parameters);
        // An untouched descriptor has -1 here, so the point's own id shows that the call filled it
        // in.
        EXPECT_EQ(descriptor.itemId, point.getId());
    }
}

TEST_F(RoutePointEventsTest, ParametersFollowTheSchemasScriptVariantAndNamesAreAlwaysBoth) {
    TestRoutePoint& point = addPoint(kConditionPointKind);
    PropertyDescriptor english;
    point.getEventDescriptor(0, english);  // no schema context: variant 0
    EXPECT_EQ(english.parameterNames, names({u"BusinessProcessRoutePoint", u"Result"}));
    // The same point now gets a context of variant 1. A second, fresh descriptor receives the
    // result, so nothing left from the English one can satisfy the checks.
    useVariant(point, 1);
    PropertyDescriptor russian;
    point.getEventDescriptor(0, russian);
    EXPECT_EQ(russian.parameterNames, names({u"ТочкаМаршрутаБизнесПроцесса", u"Результат"}));
    // The event's own names don't follow the variant: both languages are filled in even though the
    // parameters are now Russian.
    EXPECT_EQ(russian.englishName, orsa::BasicString(u"ConditionCheck"));
    EXPECT_EQ(russian.russianName, orsa::BasicString(u"ПроверкаУсловия"));
}

TEST_F(RoutePointEventsTest, APositionTheKindLacksAndAKindWithoutEventsFillNothing) {
    // The positions lie just outside each kind's range: the action point ends at 6, the
    // sub-process point at 5 and the end point at 0, with -1 below it. The gathering and branching
    // points have no events, so even 0 is unknown to them.
    const std::pair<std::int32_t, std::int32_t> unknown[] = {{kActionPointKind, 7}, {kSubprocessPointKind, 6},
                                                              {kEndPointKind, 1},    {kEndPointKind, -1},
                                                              {kGatheringPointKind, 0}, {kBranchingPointKind, 0}};
    for (const auto& [kind, position] : unknown) {
        TestRoutePoint& point = addPoint(kind);
        PropertyDescriptor descriptor;
        // A text set beforehand shows that the call neither fills nor clears the descriptor. The
        // other two checks rely on the values a new descriptor starts with, no parameters and the
        // item id -1.
        descriptor.title = u"as built";
        point.getEventDescriptor(position, descriptor);
        EXPECT_EQ(descriptor.title, orsa::BasicString(u"as built")) << kind << "/" << position;
        EXPECT_TRUE(descriptor.parameterNames.empty());
        EXPECT_EQ(descriptor.itemId, -1);
    }
}

// The sub-process point keeps its handlers of positions 0 to 5 under 0, 1, 5, 2, 3, 4.
TEST_F(RoutePointEventsTest, TheSubprocessPointsPositionsMapToTheModelsIds) {
    TestRoutePoint& point = addPoint(kSubprocessPointKind);
    // Outside a flowchart the properties 22 to 27 exist, which the loop below writes through.
    showRouteMap(true);
    // Indexed by position, giving the model's id. The handler set through property 24, position 2,
    // is therefore read back from the model under id 5, and the one of position 3 under id 2.
    const std::int32_t ids[] = {0, 1, 5, 2, 3, 4};
    for (std::int32_t position = 0; position < 6; ++position) {
        // Each position gets a name of its own, Handler0 to Handler5, so two swapped ids can't go
        // unnoticed.
        orsa::BasicString name = u"Handler";
        name.append(tavo::string_ito(position, 10));
        EXPECT_TRUE(point.setPropertyValue(22 + position, tavo::GenericValue(tavo::Value(name))));
        orsa::BasicString stored;
        // This getter takes the model's id, while the property index above and getEventHandler
        // below take the position. Passing a position here would read another event's handler from
        // position 2 on.
        point.getEventHandlerName(stored, ids[position]);
        EXPECT_EQ(stored, name) << position;
        // The platform's handler list takes the position too, and names match handlers.
        orsa::BasicString listed;
        EXPECT_EQ(point.getEventHandler(listed, position), name) << position;
        StringTriple eventNames;
        point.getEventNames(position, eventNames);
        PropertyDescriptor descriptor;
        point.getEventDescriptor(position, descriptor);
        // Two separate calls name the same event and must agree, or a handler would be listed
        // under a different event than the one described.
        EXPECT_EQ(eventNames.first, descriptor.englishName);
    }
}

TEST_F(RoutePointEventsTest, EventPropertiesFollowTheTwentyTwoOutsideAFlowchart) {
    TestRoutePoint& point = addPoint(kActionPointKind);
    host.owner.flowchartMode = true;
    EXPECT_EQ(point.getPropertyCount(), 22);
    showRouteMap();
    // The action point's seven events follow the 22 fixed properties, 22 + 7 = 29, so 28 is the
    // last valid index.
    EXPECT_EQ(point.getPropertyCount(), 29);
    // A valid index comes back unchanged and one past the end gives -1.
    EXPECT_EQ(point.checkPropertyIndex(28), 28);
    EXPECT_EQ(point.checkPropertyIndex(29), -1);
    // Zeroed first, so a call that fills nothing fails the comparison.
    GUID type{};
    point.getPropertyType(23, type);
    EXPECT_EQ(type, kEventHandlerType);
    PaletteRecord record;
    // Property 23 is position 23 - 22 = 1, so its record must carry the title and category of the
    // event described at position 1.
    point.getPropertyDescriptor(23, record);
    PropertyDescriptor descriptor;
    point.getEventDescriptor(1, descriptor);
    EXPECT_EQ(record.title, descriptor.title);
    EXPECT_EQ(record.category, loadModuleText("IDS_EVENTS_CATEGORY"));
    EXPECT_EQ(record.kind, 2);
    EXPECT_EQ(record.percent, 100);
    // The gathering point has no events.
    EXPECT_EQ(addPoint(kGatheringPointKind).getPropertyCount(), 22);
}

TEST_F(RoutePointEventsTest, EventAccessIsHiddenEditableInDocumentModeAndShownElse) {
    TestRoutePoint& point = addPoint(kEndPointKind);
    showRouteMap();
    // The results read as 0 hidden, 2 shown and 3 editable.
    EXPECT_EQ(point.getPropertyAccess(22), 2);
    host.documentMode = true;
    EXPECT_EQ(point.getPropertyAccess(22), 3);
    // documentMode is still true here, so this also shows that the flowchart mode outweighs it.
    host.owner.flowchartMode = true;
    EXPECT_EQ(point.getPropertyAccess(22), 0);
    // Without an owner there is no mode to ask for, and the property counts as hidden.
    point.setOwner(nullptr);
    EXPECT_EQ(point.getPropertyAccess(22), 0);
}

TEST_F(RoutePointEventsTest, SettingAHandlerIsOneStepAndANonStringIsRefusedAfterIt) {
    TestRoutePoint& point = addPoint(kEntryPointKind);
    showRouteMap();
    // Drops whatever making the point recorded, since the lists below are compared whole.
    host.calls.clear();
    EXPECT_TRUE(point.setPropertyValue(22, tavo::GenericValue(tavo::Value(orsa::BasicString(u"Start")))));
    // The undo step carries the module's text for a handler change, in UTF-8 as the fake control
    // records it.
    const std::string step = "pushUndoSnapshot:" + orsa::toUtf8(loadModuleText("IDS_UNDO_CHANGE_EVENT_HANDLER"));
    // The order matters: the snapshot comes before the command state is refreshed, and each
    // happens once.
    EXPECT_EQ(host.calls, (std::vector<std::string>{step, "updateCommandState"}));
    tavo::GenericValue value;
    point.getPropertyValue(22, value);
    EXPECT_EQ(value.getString(), orsa::BasicString(u"Start"));
    host.calls.clear();
    // The snapshot is pushed before the value's type is looked at, so a refused number still
    // leaves an undo step. Only the refresh of the command state is missing, and the handler stays
    // Start.
    EXPECT_FALSE(point.setPropertyValue(22, tavo::GenericValue(tavo::Value(3.0))));
    EXPECT_EQ(host.calls, (std::vector<std::string>{step}));
    point.getPropertyValue(22, value);
    EXPECT_EQ(value.getString(), orsa::BasicString(u"Start"));
}

// Records what the item tells the editor, in order.
class RecordingHandlerEditor : public com::ComObjectRoot, public IEventHandlerEditor {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // Static, because the caller receives a pointer to the array and reads it after this
        // function has returned.
        static const com::InterfaceEntry map[] = {com::entry<RecordingHandlerEditor, IEventHandlerEditor>(),
                                                  com::endOfMap()};
        return map;
    }
    std::vector<std::string> calls;
    ISchemaOwner* owner = nullptr;
    PropertyDescriptor descriptor;
    void setOwner(ISchemaOwner* value) override {
        owner = value;
        calls.push_back("setOwner");
    }
    void setItemId(std::int32_t id) override { calls.push_back("setItemId:" + std::to_string(id)); }
    void setEventIndex(std::int32_t position) override { calls.push_back("setEventIndex:" + std::to_string(position)); }
    void setEventDescriptor(const PropertyDescriptor& value) override {
        // Kept by value, so the test can read it after the call that lent the reference is over.
        descriptor = value;
        calls.push_back("setEventDescriptor");
    }
};

TEST_F(RoutePointEventsTest, TheHandlerEditorLearnsOwnerItemPositionAndDescriptorInThatOrder) {
    TestRoutePoint& point = addPoint(kSubprocessPointKind);
    showRouteMap();
    auto editor = tavo::InterfacePtr<IEventHandlerEditor>::adopt(com::makeObject<RecordingHandlerEditor>());
    // Property 25 is the event at position 3.
    point.getPropertyValueList(22 + 3, editor.get());
    // The cast down from the interface holds because the object was made as this very class a few
    // lines above.
    auto* recorded = static_cast<RecordingHandlerEditor*>(editor.get());
    // The editor is told the position 3, neither the property index 25 nor the model's id 2 for
    // that event.
    EXPECT_EQ(recorded->calls, (std::vector<std::string>{"setOwner", "setItemId:" + std::to_string(point.getId()),
                                                         "setEventIndex:3", "setEventDescriptor"}));
    EXPECT_EQ(recorded->owner, &host.owner);
    EXPECT_EQ(recorded->descriptor.englishName, orsa::BasicString(u"OnCreateSubBusinessProcesses"));
}

}  // namespace
}  // namespace drafel::testing
