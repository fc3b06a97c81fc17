// The schema and the current item as script values: GetSchema and SetSchema copy the
// schema through its stored form; CurrentItem is read and set as a form-item value;
// Print refuses without output and stays quiet without printers.
#include <string>
#include <vector>

#include "../SnapshotFixture.h"
#include "pelta/printing.h"
#include "schemamodel/route_point_interfaces.h"
#include "services/configuration_support.h"
#include "services/ui_script.h"
#include "tavo/context_exception.h"
#include "tavo/exception.h"
#include "tavo/generic_value.h"
#include "tavo/script_errors.h"
#include "tavo/value_objects.h"

namespace drafel::testing {
namespace {

// The scroll test gives this id to two separate owner objects, so that it can tell equal ids from
// identical objects.
constexpr GUID kFirstOwnerId = com::guid("11111111-2222-3333-4444-555555555555");
constexpr GUID kSecondOwnerId = com::guid("99999999-8888-7777-6666-555555555555");
// An element of this kind answers IRoutePointModel, while the shapes, which leave their kind at
// its default, do not; the route-point test relies on both.
constexpr std::int32_t kEntryPointKind = 2;

// Each test starts with the same three-element schema shown: two shapes at indexes 0 and 1 and the
// entry point at index 2. Tests reach the control through its owner interface, as a script call
// would, and then look at the control's own fields.
class ScriptValuesTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        // The base goes first because the lines below already use its control.
        SnapshotFixture::SetUp();
        // The entry point's model is real; the control shows no item of its own for it.
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0},
                           {.rect = {200, 0, 240, 30}, .zOrder = 1},
                           {.kind = kEntryPointKind, .rect = {100, 0, 140, 30}, .zOrder = 2}});
        // The control shows this very object and not a copy, so tests can compare
        // getCurrentSchema() with shown.get() to learn whether the schema was replaced.
        control->owner().setSchema(shown.get());
        // Ids are read only once the schema is shown, since they are the ids of the control's
        // items. Tests take ids[0] and ids[1] as the two shapes.
        ids = itemIds();
    }
    void TearDown() override {
        // The printer list is one instance shared by the whole process. A printer left installed
        // here would make the "no printers" half of the print test depend on test order.
        pelta::Printers::instance().clear();
        control->selection.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }
    platform::UIService& ui() { return *platform::UIService::current(); }
    // The pointer stays null when the control hands out no value, so a caller that cannot be sure
    // asserts it before use.
    tavo::InterfacePtr<IGraphicalSchemaValue> getSchema() {
        tavo::InterfacePtr<IGraphicalSchemaValue> value;
        control->owner().getSchemaValue(value.put());
        return value;
    }
    // Gives the schema the value itself holds, not a fresh copy: changing it changes the script's
    // value, which the first test uses to show that the control is unaffected.
    static tavo::InterfacePtr<IGraphicalSchema> schemaOf(IGraphicalSchemaValue* value) {
        tavo::InterfacePtr<IGraphicalSchema> schema;
        value->getSchema(schema.put());
        return schema;
    }
    // Each call makes a new object, even for an id used before. The new object's reference is
    // adopted, so the smart pointer releases it without having added one.
    static tavo::InterfacePtr<IUnknown> ownerWithId(const GUID& id) {
        return tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner(id));
    }
    // The value a script holds for an element: the platform's form-item value.
    tavo::GenericValue elementValue(IItemModel* model) {
        tavo::InterfacePtr<IMethodCallInfo> call;
        createMethodCallInfo(call);
        tavo::GenericValue value;
        call->makeElementValue(value, model, u"en", nullptr);
        return value;
    }
    // The id must name an item the control shows, because the lookup result is used unchecked. The
    // entry point has no such item, so its model is reached through the schema instead.
    tavo::InterfacePtr<IItemModel> modelOf(std::int32_t id) {
        tavo::InterfacePtr<IUnknown> object;
        control->findItemById(id)->getModel(object);
        return tavo::queryInterface<IItemModel>(object.get());
    }

    // Held by the fixture so that the original stays alive, and its address stays comparable,
    // after SetSchema has put another schema in its place.
    tavo::InterfacePtr<IGraphicalSchema> shown;
    std::vector<std::int32_t> ids;
};

TEST_F(ScriptValuesTest, GetSchemaThenSetSchemaShowsAnEqualSchemaInANewObjectWithoutAnUndoStep) {
    // The stored text is the measure of equality in this test, while pointers are the measure of
    // identity; a correct copy matches in the first and differs in the second.
    const std::string before = schemaText(shown.get());
    const auto value = getSchema();
    ASSERT_TRUE(value);
    EXPECT_NE(schemaOf(value.get()).get(), shown.get());
    EXPECT_EQ(schemaText(schemaOf(value.get()).get()), before);

    control->owner().setSchemaValue(tavo::Value(static_cast<IUnknown*>(value.get())));
    // A borrowed pointer that is only valid while the control shows this schema.
    IGraphicalSchema* now = control->getCurrentSchema();
    EXPECT_NE(now, shown.get());
    EXPECT_NE(now, schemaOf(value.get()).get()) << "the script's value and the control share no model";
    EXPECT_EQ(schemaText(now), before);
    // The copy keeps the element ids, so ids taken before SetSchema still name the same items.
    EXPECT_EQ(itemIds(), ids);
    EXPECT_EQ(control->undoCount(), 0u);

    // A change of the script's value afterwards leaves the control alone.
    tavo::InterfacePtr<IItemModel> added;
    // The script's schema grows from three elements to four. If the control shared it, the count
    // below would be 4 as well.
    schemaOf(value.get())->createElement(added.put(), 0, 0, 0);
    EXPECT_EQ(control->getCurrentSchema()->getElementCount(), 3);
}

TEST_F(ScriptValuesTest, TheSameOwnerKeepsTheScrollAndAnotherStartsAtTheTopLeft) {
    const auto first = ownerWithId(kFirstOwnerId);
    const auto second = ownerWithId(kSecondOwnerId);
    // Same id as the first owner but another object, so a comparison by pointer would wrongly see
    // a change of owner.
    const auto again = ownerWithId(kFirstOwnerId);
    const auto value = getSchema();
    value->setLinkedObject(first.get());
    control->owner().setSchemaValue(tavo::Value(static_cast<IUnknown*>(value.get())));
    // COM promises one stable pointer per object only for IUnknown, so the held object is asked
    // for it before the addresses are compared.
    EXPECT_EQ(tavo::queryInterface<IUnknown>(control->metadataObject).get(), first.get());

    // A position other than the origin, so that both keeping it and resetting it can be seen.
    control->scrollPos = {30, 20};
    value->setLinkedObject(again.get());
    control->owner().setSchemaValue(tavo::Value(static_cast<IUnknown*>(value.get())));
    EXPECT_EQ(control->scrollPos, (tavo::Point{30, 20})) << "another object with the same id";

    value->setLinkedObject(second.get());
    control->owner().setSchemaValue(tavo::Value(static_cast<IUnknown*>(value.get())));
    EXPECT_EQ(control->scrollPos, (tavo::Point{0, 0}));
}

TEST_F(ScriptValuesTest, RoutePointsOfTheCopyKeepTheSourcesBoundObjectsByIndex) {
    const auto value = getSchema();
    // The object is bound on the value's own schema, since that is what SetSchema copies from; the
    // shown schema plays no part here.
    const auto source = schemaOf(value.get());
    const auto bound = ownerWithId(kFirstOwnerId);
    tavo::InterfacePtr<IItemModel> point;
    ASSERT_TRUE(source->getElement(point.put(), 2));
    const auto routePoint = tavo::queryInterface<IRoutePointModel>(point.get());
    ASSERT_TRUE(routePoint) << "element 2 is an entry point";
    // The binding is a live object pointer. The check at the end wants the same object back, not
    // one that is merely equal, so it has to be carried over beside the stored form.
    routePoint->setBoundObject(bound.get());

    control->owner().setSchemaValue(tavo::Value(static_cast<IUnknown*>(value.get())));
    tavo::InterfacePtr<IItemModel> copied;
    ASSERT_TRUE(control->getCurrentSchema()->getElement(copied.put(), 2));
    tavo::InterfacePtr<IItemModel> shape;
    // Objects are paired by element index over a mixed list, so elements that are not route points
    // must be passed over without shifting the ones after them.
    ASSERT_TRUE(control->getCurrentSchema()->getElement(shape.put(), 0));
    EXPECT_FALSE(tavo::queryInterface<IRoutePointModel>(shape.get())) << "a shape has nothing bound";
    tavo::InterfacePtr<IUnknown> held;
    tavo::queryInterface<IRoutePointModel>(copied.get())->getBoundObject(held.put());
    EXPECT_EQ(held.get(), bound.get());
}

TEST_F(ScriptValuesTest, BadValuesRaiseThePlatformsErrorAndLeaveTheControlAsItWas) {
    // The scroll position and the selection are set away from their defaults, so a call that
    // resets the control before refusing its argument would show up in the state text.
    control->scrollPos = {30, 20};
    selectIds({ids[0]});
    const std::string before = stateText();
    const auto emptyValue = tavo::InterfacePtr<IGraphicalSchemaValue>();
    tavo::InterfacePtr<IGraphicalSchemaValue> noSchema;
    createGraphicalSchemaValue(noSchema);
    // This schema is never given to the control, so its element is a proper form-item value that
    // still matches nothing on show.
    tavo::InterfacePtr<IGraphicalSchema> foreign = newSchema({{.rect = {0, 0, 10, 10}}});
    tavo::InterfacePtr<IItemModel> foreignModel;
    foreign->getElement(foreignModel.put(), 0);

    struct Case {
        const char* name;
        std::function<void()> call;
        GUID error;  // the null id: no error
    };
    // Wrong types are errors, with one id for a method's parameter and another for a property. An
    // element of another schema and an unusable reference are not errors: they are ignored. The
    // calls capture locals by reference and run inside this test.
    const std::vector<Case> cases = {
        {"SetSchema with a string", [&] { control->owner().setSchemaValue(tavo::Value(orsa::BasicString(u"x"))); },
         tavo::kParameterTypeMismatchId},
        {"SetSchema with an empty value", [&] { control->owner().setSchemaValue(tavo::Value()); },
         tavo::kParameterTypeMismatchId},
        {"SetSchema with a value without a schema",
         [&] { control->owner().setSchemaValue(tavo::Value(static_cast<IUnknown*>(noSchema.get()))); },
         tavo::kParameterTypeMismatchId},
        {"CurrentItem from a string",
         [&] { control->owner().setCurrentItemValue(tavo::GenericValue(tavo::Value(orsa::BasicString(u"1")))); },
         tavo::kPropertyTypeMismatchId},
        {"CurrentItem from an element another schema holds",
         [&] { control->owner().setCurrentItemValue(elementValue(foreignModel.get())); }, GUID{}},
        {"a reference of another kind", [&] { control->owner().goToItemByReference(u"Transition/1"); }, GUID{}},
        {"a reference without its slash", [&] { control->owner().goToItemByReference(u"Point1"); }, GUID{}},
    };
    (void)emptyValue;
    // The control is not reset between cases. Each is compared with the same starting state, so a
    // case that changes something can make the later ones fail too.
    for (const Case& test : cases) {
        // Starts as the null id, so a call that throws nothing equals the GUID{} expected by the
        // quiet cases.
        GUID raised{};
        try {
            test.call();
        } catch (const tavo::Exception& error) {
            raised = error.id();
        }
        EXPECT_EQ(raised, test.error) << test.name;
        EXPECT_EQ(stateText(), before) << test.name;
        // Comparing the address also catches a replacement by a schema with the same content.
        EXPECT_EQ(control->getCurrentSchema(), shown.get()) << test.name;
    }
}

TEST_F(ScriptValuesTest, SettingCurrentItemSelectsItQuietlyAndTheEmptyValueClears) {
    FormState::modeOf(*control) = 1;
    // Drops what was recorded during set-up, so the log holds only what the assignment causes.
    recorder->log.clear();
    control->owner().setCurrentItemValue(elementValue(modelOf(ids[1]).get()));
    EXPECT_EQ(selectedIds(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(ids[1])});
    EXPECT_EQ(control->currentItemId, ids[1]);
    EXPECT_TRUE(recorder->log.empty()) << "the script hears nothing of its own assignment";
    // The flag must be down again once the assignment returns, not only while it runs.
    EXPECT_FALSE(control->suppressEvents);

    control->owner().setCurrentItemValue(tavo::GenericValue());
    EXPECT_TRUE(selectedIds().empty());
    // -1 stands for no current item.
    EXPECT_EQ(control->currentItemId, -1);
}

TEST_F(ScriptValuesTest, ReadingCurrentItemGivesTheSoleSelectedItemElseTheCurrentOneElseNothing) {
    tavo::GenericValue value;
    control->owner().getCurrentItemValue(value);
    EXPECT_TRUE(value.isEmpty());

    // Unwraps what was read to an element id, and gives -1 when the value is no form item or holds
    // no model, so a wrong kind of value fails the comparison instead of crashing.
    const auto modelIn = [&](const tavo::GenericValue& read) {
        const auto formValue = tavo::queryInterface<IFormItemValue>(read.getObject());
        tavo::InterfacePtr<IItemModel> model;
        if (formValue) formValue->getItemModel(model.put());
        return model ? model->getId() : -1;
    };
    selectIds({ids[1]});
    // Selection and current item disagree on purpose: ids[1] is selected and ids[0] is current, so
    // the result shows which one wins.
    control->currentItemId = ids[0];
    control->owner().getCurrentItemValue(value);
    EXPECT_EQ(modelIn(value), ids[1]) << "the sole selected item, whatever is current";

    // With two items selected there is no sole one, and the current item decides. It is the second
    // of the pair, so taking the first selected item would give the wrong id.
    selectIds({ids[0], ids[1]});
    control->currentItemId = ids[1];
    control->owner().getCurrentItemValue(value);
    EXPECT_EQ(modelIn(value), ids[1]);

    // What is read sets it back.
    control->owner().setCurrentItemValue(value);
    // The assignment replaces the selection instead of adding to it: two selected items become
    // one.
    EXPECT_EQ(selectedIds(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(ids[1])});
}

TEST_F(ScriptValuesTest, PrintRefusesWithoutOutputTellsOfNoPrintersAndOtherwisePrintsWithTheDialogAsAsked) {
    control->useOutput = 2;
    // Caught by hand because both the categories and the text are checked. The failure after the
    // call is only reached when nothing was thrown.
    try {
        control->owner().print(false);
        ADD_FAILURE() << "printing with output off";
    } catch (const tavo::ContextException& error) {
        EXPECT_EQ(error.categories(), tavo::ContextException::categoryOf(6));
        EXPECT_EQ(error.text(), orsa::BasicString(u"IDS_FLOWCHART_OUTPUTDISABLED"));
    }
    control->useOutput = 1;
    ui().log().clear();
    // Having no printer is no error for the script: the call returns normally and the user gets
    // one message.
    EXPECT_NO_THROW(control->owner().print(false));
    EXPECT_EQ(ui().log().lines("print"), std::vector<std::string>{});
    // Fatal on a mismatch, because the next line takes the first message and needs one to exist.
    ASSERT_EQ(ui().log().lines("message").size(), 1u);
    EXPECT_NE(ui().log().lines("message").front().find("IDS_NO_PRINTERS_INSTALLED"), std::string::npos);

    pelta::PrinterEntry printer;
    printer.name = u"Office";
    pelta::Printers::instance().install(printer);
    ui().log().clear();
    // The argument tells whether to skip the dialog: false produces the first three log lines,
    // ending in a printed page, and true the last two, with no dialog confirmed.
    control->owner().print(false);
    control->owner().print(true);
    EXPECT_EQ(ui().log().lines("print"),
              (std::vector<std::string>{"print: print with dialog", "print: dialog confirmed as it stands",
                                        "print: printed pages 1 to 1 of 1, 1 copy", "print: print without dialog",
                                        "print: printed pages 1 to 1 of 1, 1 copy"}));
    EXPECT_TRUE(ui().log().lines("message").empty());
}

}  // namespace
}  // namespace drafel::testing
