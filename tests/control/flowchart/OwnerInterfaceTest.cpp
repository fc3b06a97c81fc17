// The owner interface's own operations: item objects by id, event-handler names in
// use, the route points' refresh, the host's zoom, and the slots whose subjects come
// later failing loudly.
#include "LookupFixture.h"
#include "interfaces/ISchemaHostContext.h"
#include "schemamodel/class_ids.h"
#include "services/ui_script.h"
#include "tavo/exception.h"

namespace drafel::testing {
namespace {

// Drives the operations of `control->owner()` and reads their effect back from return values, the
// control's own fields, the shared `log` or the UI service's log. Some tests use scripted items
// with fixed ids; the handler-name test instead creates models in the control's schema, for which
// SetUp registers a test item under the action point's view class. The last test goes to the
// control itself and asks for the object that its host context names. Out pointers start as a junk
// address, so a call that leaves them unwritten is caught.
class OwnerInterfaceTest : public LookupFixture {
  protected:
    void SetUp() override {
        LookupFixture::SetUp();
        registerTestItemAs(*process, schemamodel::viewClassOf(schemamodel::kActionPoint));
    }
    // An action point of the control's schema with handler names for its events.
    tavo::InterfacePtr<IItemModel> actionPoint(const std::vector<orsa::BasicString>& handlers) {
        // The element is made in the schema the control shows, which is where isNameUsed has to
        // find its handlers.
        auto model = createSchemaElement(*control->getCurrentSchema(), schemamodel::kActionPoint);
        auto events = tavo::queryInterface<IEventHandlersModel>(model.get());
        EXPECT_TRUE(events);
        // The position in the vector is the event number: {"OnStart", "Check", ""} gives event 0
        // the name OnStart, event 1 Check and event 2 an empty name.
        for (std::size_t i = 0; i < handlers.size(); ++i)
            EXPECT_TRUE(events->setEventHandler(static_cast<std::int32_t>(i), handlers[i]));
        return model;
    }
    platform::UIService& ui() {
        return *platform::UIService::from(static_cast<IUIService*>(process->getService(IUIService::iid)));
    }
};

TEST_F(OwnerInterfaceTest, AnItemObjectIsFoundByIdAsItsIdentity) {
    ScriptedShape& shape = make("shape", 6);
    IUnknown* out = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(control->owner().findItemObject(&out, 6), &out);
    ASSERT_NE(out, nullptr);
    // COM identity is the pointer that a query for IUnknown gives, so the result is compared with
    // that and not with the shape's own interface pointer.
    EXPECT_EQ(out, queryRaw(face(shape), IUnknown::iid));
    // The object found comes with a reference that the caller has to release.
    out->Release();

    out = reinterpret_cast<IUnknown*>(0x1);
    // No item has id 7, so the junk address must be replaced by null.
    control->owner().findItemObject(&out, 7);
    EXPECT_EQ(out, nullptr);
}

TEST_F(OwnerInterfaceTest, AHandlerNameIsUsedWhenAnotherHandlerHasIt) {
    auto first = actionPoint({u"OnStart", u"Check", u""});
    auto second = actionPoint({u"", u"", u"Finish"});
    const std::int32_t a = first->getId();
    const std::int32_t b = second->getId();
    // `element` and `event` name the one handler that the search passes over; -1/-1 passes over
    // none.
    struct Case {
        const char16_t* name;
        std::int32_t element, event;
        bool used;
    };
    // "Finish" is the name of event 2 of `b` alone. Asked for (b, 2) that handler is passed over
    // and the name is free; asked for (a, 2) it is met and the name is used.
    const std::vector<Case> cases = {
        {u"OnStart", a, 0, false},  // the handler being edited itself
        {u"OnStart", a, 1, true},   // another event of the same element
        {u"OnStart", b, 0, true},
        {u"Finish", b, 2, false},
        {u"Finish", a, 2, true},
        {u"onstart", -1, -1, false},  // case matters
        {u"OnStart ", -1, -1, false},  // no trimming
        {u"", a, 2, true},  // an empty name matches every empty handler
    };
    for (const Case& c : cases)
        EXPECT_EQ(control->owner().isNameUsed(c.name, c.element, c.event), c.used)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) << " " << c.element << "/"
            << c.event;

    // A route map that has no schema yet has no names.
    control->flowchartMode = false;
    // With -1/-1 nothing is passed over, so OnStart would still be found if the flowchart's schema
    // were searched.
    EXPECT_FALSE(control->owner().isNameUsed(u"OnStart", -1, -1));
}

TEST_F(OwnerInterfaceTest, RoutePointsAreRefreshedInListOrder) {
    make<ScriptedRoutePoint>("p1", 1);
    make("shape", 2);
    make<ScriptedLine>("line", 3);
    make<ScriptedRoutePoint>("p2", 4);
    // The shape and the line between the two route points must leave no entry in the log.
    control->owner().refreshRoutePoints();
    EXPECT_EQ(log, (std::vector<std::string>{"p1.refresh", "p2.refresh"}));
}

TEST_F(OwnerInterfaceTest, TheHostZoomRedrawsOnlyWhenItChanges) {
    auto& owner = control->owner();
    EXPECT_EQ(owner.getZoom(), 100);
    // Entries from the set-up are dropped, so what is found below comes from setZoom.
    ui().log().clear();
    owner.setZoom(100);
    EXPECT_TRUE(ui().log().entries().empty()) << "the present value changes nothing";

    owner.setZoom(150);
    EXPECT_EQ(owner.getZoom(), 150);
    EXPECT_EQ(control->zoomNumerator, 100) << "the zoom command's factor is the control's own";
    EXPECT_EQ(control->getScale(), 150) << "the font follows the host's percent";
    EXPECT_FALSE(ui().log().lines("font").empty());
    EXPECT_FALSE(ui().log().lines("commands").empty());

    // A host percent the font was already made for makes no new font handle.
    control->zoomDenominator = 100;
    // With `zoomDenominator` put back to 100 by hand, 150 counts as a change again while the font
    // is still the one made for 150. The commands are therefore refreshed and the font is not.
    ui().log().clear();
    owner.setZoom(150);
    EXPECT_EQ(owner.getZoom(), 150);
    EXPECT_TRUE(ui().log().lines("font").empty());
    EXPECT_FALSE(ui().log().lines("commands").empty());
}

TEST_F(OwnerInterfaceTest, SlotsOfLaterSubjectsFailNamingThemselves) {
    auto& owner = control->owner();
    tavo::GenericValue value;
    IGraphicalSchemaValue* schemaValue = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> slots = {
        {"goToItemByReference", [&] { owner.goToItemByReference(u"Point/1"); }},
        {"setSchemaValue", [&] { owner.setSchemaValue(tavo::Value()); }},
        {"getSchemaValue", [&] { owner.getSchemaValue(&schemaValue); }},
        {"setCurrentItemValue", [&] { owner.setCurrentItemValue(value); }},
        {"getCurrentItemValue", [&] { owner.getCurrentItemValue(value); }},
        {"print", [&] { owner.print(true); }},
    };
    // A slot passes when its exception text contains its own name. ADD_FAILURE records a failure
    // and lets the loop go on to the remaining slots.
    for (const auto& [name, call] : slots) {
        try {
            call();
            ADD_FAILURE() << name << " did not fail";
        } catch (const tavo::Exception& failure) {
            EXPECT_NE(std::string(failure.what()).find(name), std::string::npos) << failure.what();
        }
    }
}

TEST_F(OwnerInterfaceTest, TheFileNameIsTheSchemaValuesAndTheSavePathFollowsIt) {
    auto& owner = control->owner();
    ASSERT_TRUE(control->schemaValue);
    owner.setSchemaFileName(u"out/order.qsh");
    orsa::BasicString name = u"stale";
    EXPECT_EQ(owner.getSchemaFileName(name), u"out/order.qsh");
    EXPECT_EQ(control->schemaValue->getFileName(), u"out/order.qsh");
    EXPECT_EQ(control->schemaFileName, u"out/order.qsh");

    control->schemaValue.reset();
    owner.setSchemaFileName(u"out/other.qsh");
    EXPECT_EQ(control->schemaFileName, u"out/other.qsh") << "the save path is kept without a schema value";
    name = u"stale";
    // The getter answers from the schema value alone: without one the result is empty, neither the
    // "stale" passed in nor the save path just set.
    EXPECT_EQ(owner.getSchemaFileName(name), u"");
}

// The host context of a form: it names the object the schema belongs to.
class OwningContext : public com::ComObjectRoot, public ISchemaHostContext {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<OwningContext, ISchemaHostContext>(), com::endOfMap()};
        return map;
    }
    // The caller receives its own reference, or null when no owner is set.
    void getOwnerObject(IUnknown** out) override {
        *out = ownerObject;
        if (ownerObject) ownerObject->AddRef();
    }
    void getSchemaObject(IUnknown** out) override { *out = nullptr; }
    void onHistoryChanged() override {}
    void onHistoryChangeDone() override {}
    // Not counted: the test has to keep the object alive while it is set here.
    IUnknown* ownerObject = nullptr;
};

TEST_F(OwnerInterfaceTest, TheOwnerObjectIsAskedOfTheHostContext) {
    IUnknown* out = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(control->getOwnerObject(&out), &out);
    EXPECT_EQ(out, nullptr) << "no host context, no owner";

    OwningContext* context = com::makeObject<OwningContext>();
    ScriptedShape& owner = make("owner", 1, {}, false);
    context->ownerObject = face(owner);
    control->hostContext = context;
    control->getOwnerObject(&out);
    EXPECT_EQ(out, face(owner));
    if (out) out->Release();
    // The control lets go of the context before the test releases its own reference to it.
    control->hostContext = nullptr;
    context->Release();
}

}  // namespace
}  // namespace drafel::testing
