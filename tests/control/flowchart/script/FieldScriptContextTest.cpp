// The field's script members: its own seven properties and four methods, the held
// schema value's members behind them, and what each member does to the control.
// The context's own rules run against a fake host; the control itself shows that it
// is the script object and what Clear, the output setting and the schema copies do.
#include <memory>
#include <optional>

#include "../ControlFixture.h"
#include "control/flowchart/script/FieldScriptContext.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "schemamodel/schema_value_members.h"
#include "support/ComFakes.h"
#include "tavo/context_exception.h"
#include "tavo/script_errors.h"
#include "tavo/value_objects.h"
#include "tavo/value_type.h"

namespace drafel::testing {
namespace {

using schemamodel::ScriptMemberList;
using schemamodel::ScriptMethod;
using schemamodel::ScriptProperty;

// Twelve properties "P0".."P11" (Russian "Q0".."Q11"), the even ones writable, and
// twelve methods "M0".."M11"; method 1 answers true, the others false.
// "P3" from "P" and 3 (appended: an optimised build warns of a copy it imagines
// overlapping when a literal is put before a temporary string).
orsa::BasicString numberedName(const char* stem, int number) {
    std::string name = stem;
    name += std::to_string(number);
    return orsa::fromUtf8(name);
}

// The write functions keep heldWrites as a bare pointer, so the counter must outlive the list.
// With null, the default, writes succeed uncounted.
std::shared_ptr<ScriptMemberList> twelveMembers(int* heldWrites = nullptr) {
    auto list = std::make_shared<ScriptMemberList>();
    for (int i = 0; i < 12; ++i) {
        ScriptProperty p;
        p.englishName = numberedName("P", i);
        p.russianName = numberedName("Q", i);
        // Each property reads as its own number, so the value shows which held member an index
        // reached.
        p.read = [i](IGraphicalSchemaValue&) { return tavo::Value(static_cast<double>(i)); };
        // An odd property gets no write function at all, and that is what makes it read-only.
        if (i % 2 == 0)
            p.write = [heldWrites](IGraphicalSchemaValue&, const tavo::Value&) {
                if (heldWrites) ++*heldWrites;
                return true;
            };
        list->properties.push_back(std::move(p));
        ScriptMethod m;
        m.englishName = numberedName("M", i);
        // The differing answers show whether the context passes a held method's result on to its
        // caller.
        m.body = [i](IGraphicalSchemaValue&, const std::vector<tavo::Value>&, tavo::Value&) { return i == 1; };
        list->methods.push_back(std::move(m));
    }
    return list;
}

// Returns null if no value could be made. The list goes in through the value's ISchemaValueMembers
// interface, the side of the object that holds its script members.
tavo::InterfacePtr<IGraphicalSchemaValue> valueWith(std::shared_ptr<ScriptMemberList> members) {
    tavo::InterfacePtr<IGraphicalSchemaValue> value;
    createGraphicalSchemaValue(value);
    if (value) tavo::queryInterface<ISchemaValueMembers>(value.get())->setMemberList(std::move(members));
    return value;
}

// A text value (a bare character pointer would make a Boolean).
tavo::Value text(const char16_t* t) { return tavo::Value(orsa::BasicString(t)); }

// An enumeration value of the platform's value factory.
tavo::Value enumeration(const GUID& type, std::int32_t code) {
    tavo::InterfacePtr<IValueFactory> factory;
    createValueFactory(factory, classes::kValueFactory);
    tavo::IValue* made = nullptr;
    factory->makeValue(&made, type, code);
    // The factory hands its reference over through the raw out pointer; adopt takes that reference
    // over instead of adding one, so it is released once.
    auto held = tavo::InterfacePtr<tavo::IValue>::adopt(made);
    return tavo::Value(static_cast<IUnknown*>(held.get()));
}

// The width given here is the descriptor's second part, which the tests read back as variant.
tavo::Value borderValue(std::int32_t type, std::int32_t width, const GUID& borderClass = tavo::kControlsBordersClass) {
    tavo::InterfacePtr<IBorderValue> border;
    createBorderValue(border);
    tavo::TqBorder b;
    b.descriptor = tavo::BorderDescriptor{type, width, borderClass};
    border->setBorder(b);
    return tavo::Value(border.get());
}

// The script error a call raised, or none.
template <class Call>
std::optional<tavo::ScriptError> scriptErrorOf(Call call) {
    // Only a ScriptError is turned into a result. Any other exception leaves the helper and fails
    // the test, so an empty answer means that the call returned normally.
    try {
        call();
    } catch (const tavo::ScriptError& e) {
        return e;
    }
    return std::nullopt;
}

// What the context asks of the control, recorded.
class FakeFieldHost final : public FieldScriptHost {
  public:
    IUnknown* identity() override { return &identity_; }
    void getBorder(tavo::TqBorder& b) override { b = border; }
    void setBorder(const tavo::TqBorder& b) override {
        // Counted apart from the stored border, so a test can tell that no call came at all even
        // where the value would look the same.
        border = b;
        ++borderSets;
    }
    void getBorderColor(tavo::Color& c) override { c = borderColor; }
    void setBorderColor(const tavo::Color& c) override { borderColor = c; }
    bool isTransparent() override { return transparent; }
    void setTransparent(bool t) override { transparent = t; }
    bool isEnabled() override { return enabled; }
    void setEnabled(bool e) override { enabled = e; }
    bool isReadOnly() override { return readOnly; }
    void setReadOnly(bool r) override { readOnly = r; }
    void getCurrentItemValue(tavo::GenericValue&) override {}
    void setCurrentItemValue(const tavo::GenericValue&) override { ++currentItemSets; }
    void clearCurrentItem() override { ++currentItemClears; }
    std::int32_t getOutputSetting() override { return output; }
    void setOutputSetting(std::int32_t code) override { output = code; }
    IGraphicalSchema* currentSchema() override { return schema.get(); }
    void print(bool withoutDialog) override { printed.push_back(withoutDialog); }
    void setSchemaFromValue(IGraphicalSchemaValue*) override { ++schemaCopies; }
    void getSchemaValue(IGraphicalSchemaValue** value) override { *value = nullptr; }
    IGraphicalSchemaValue* heldValue() override { return held.get(); }
    void replaceHeldValue(IGraphicalSchemaValue* value) override { held.assign(value); }
    void showSchema(IGraphicalSchema*) override { ++schemaShows; }
    void forgetOwnerObject() override {}
    void resetScrollOrigin() override {}
    std::vector<tavo::Rect> routePointRects() override {
        ++rectQueries;
        // A fixed rectangle that is easy to recognise: finding it in refreshedFrom proves that the
        // list noted before a write is the one handed to the refresh.
        return {tavo::Rect(1, 2, 3, 4)};
    }
    // One entry for each refresh, so the size counts the calls and the entries show what they were
    // given.
    void refreshAfterHeldChange(const std::vector<tavo::Rect>& before) override { refreshedFrom.push_back(before); }

    tavo::TqBorder border;
    int borderSets = 0;
    tavo::Color borderColor;
    bool transparent = false, enabled = true, readOnly = false;
    int currentItemSets = 0, currentItemClears = 0;
    // At 0 the Output property reads the shown schema's setting instead of this one.
    std::int32_t output = 0;
    // Null until a test makes a schema, which stands for a control that shows none.
    tavo::InterfacePtr<IGraphicalSchema> schema;
    std::vector<bool> printed;
    int schemaCopies = 0, schemaShows = 0, rectQueries = 0;
    tavo::InterfacePtr<IGraphicalSchemaValue> held;
    std::vector<std::vector<tavo::Rect>> refreshedFrom;

  private:
    testing_support::CountingOuter identity_;
};

class FieldScriptContextTest : public ControlFixture {
  protected:
    FakeFieldHost host;
    // Declared after host, whose reference it is built with: members are constructed in this order
    // and destroyed in reverse, so the host outlives the context.
    FieldScriptContext field{host};

    // A missing name comes back as a null pointer, from which no string may be built, so it is
    // given a text that can be compared.
    std::u16string name(const char16_t* text) { return text ? std::u16string(text) : u"(null)"; }
    bool set(std::int32_t index, const tavo::Value& value) { return field.setPropVal(index, &value); }
    bool call(std::int32_t method, std::vector<tavo::Value> arguments = {}) {
        std::vector<tavo::Value*> pointers;
        // Taken by reference, so the pointers lead into the arguments vector, which lives until
        // the call returns; a copy made by the loop would be gone by then.
        for (auto& a : arguments) pointers.push_back(&a);
        return field.callMethod(method, nullptr, pointers);
    }
};

// Held members follow the field's own, so a held property has its own number plus 7 and a held
// method plus 4.
TEST_F(FieldScriptContextTest, OwnMembersAloneWithoutAHeldValueAndTheHeldOnesShiftedBehind) {
    EXPECT_EQ(field.getNProps(), 7);
    EXPECT_EQ(field.getNMethods(), 4);
    EXPECT_EQ(name(field.getPropName(7, 0)), u"(null)");
    EXPECT_EQ(field.findProp(u"P0"), -1);
    tavo::Value untouched = text(u"kept");
    // Index 7 is past the last own property here. Such a read or write succeeds without touching
    // the value, and a call past the last method also answers true.
    EXPECT_TRUE(field.getPropVal(7, &untouched));
    EXPECT_EQ(untouched.getString(), orsa::BasicString(u"kept"));
    EXPECT_TRUE(field.setPropVal(7, &untouched));
    EXPECT_TRUE(call(5));

    // Set on the host after the context was built: the counts follow at once, 7 + 12 = 19
    // properties and 4 + 12 = 16 methods.
    host.held = valueWith(twelveMembers());
    EXPECT_EQ(field.getNProps(), 19);
    EXPECT_EQ(field.getNMethods(), 16);
    EXPECT_EQ(name(field.getPropName(7, 0)), u"P0");
    EXPECT_EQ(name(field.getPropName(18, 1)), u"Q11");
    EXPECT_TRUE(field.isPropWritable(7));
    // Index 8 is held property 8 - 7 = 1, an odd one without a write function.
    EXPECT_FALSE(field.isPropWritable(8));
    EXPECT_FALSE(field.isPropWritable(-1));
    tavo::Value read;
    EXPECT_TRUE(field.getPropVal(10, &read));
    // Index 10 less the 7 own properties is held property 3, which reads as 3.
    EXPECT_EQ(read.getNumber(), 3.0);
    EXPECT_EQ(name(field.getMethodName(5, 0)), u"M1");
}

TEST_F(FieldScriptContextTest, NamesAndLookupByEitherLanguage) {
    host.held = valueWith(twelveMembers());
    // Properties and methods are numbered apart, and -1 marks the lookup that must find nothing.
    // Q11 is property 7 + 11 = 18 and M1 is method 4 + 1 = 5.
    struct Case {
        const char16_t* name;
        std::int32_t property, method;
    } cases[] = {
        {u"ЦветРамки", 1, -1}, {u"Output", 6, -1},  {u"вывод", 6, -1}, {u"P0", 7, -1}, {u"Q11", 18, -1},
        {u"Clear", -1, 2},     {u"Напечатать", -1, 1}, {u"M1", -1, 5},  {u"nobody", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field.findProp(c.name), c.property) << name(c.name).size();
        EXPECT_EQ(field.findMethod(c.name), c.method);
    }
    // Language 0 is English and 1 is Russian; a language outside these two, here 2 and further
    // down -1, gives a null name even for a valid index.
    EXPECT_EQ(name(field.getPropName(0, 2)), u"(null)");
    EXPECT_EQ(name(field.getPropName(1, 1)), u"ЦветРамки");
    EXPECT_EQ(name(field.getMethodName(3, 1)), u"ПолучитьСхему");
    EXPECT_EQ(name(field.getMethodName(3, -1)), u"(null)");

    EXPECT_EQ(field.getNParams(0), 1);
    EXPECT_EQ(field.getNParams(1), 1);
    EXPECT_EQ(field.getNParams(2), 0);
    EXPECT_EQ(field.getNParams(-3), 0);
    // Filled with text first, so that the Boolean found afterwards must have been written by the
    // call.
    tavo::Value defaultValue = text(u"x");
    EXPECT_TRUE(field.getParamDefValue(1, 0, &defaultValue));
    EXPECT_TRUE(defaultValue.isBoolean());
    EXPECT_FALSE(defaultValue.getBoolean());
    // Method 0 has a parameter but no default for it, so the answer is false.
    EXPECT_FALSE(field.getParamDefValue(0, 0, nullptr));
    EXPECT_TRUE(field.hasRetVal(3));
    EXPECT_FALSE(field.hasRetVal(2));
}

// The argument asks for the dialog while the host is told to print without it, so true arrives as
// false. A missing argument acts like the default false and prints without the dialog. With the
// dialog enumeration, code 0 shows the dialog and code 3 does not.
TEST_F(FieldScriptContextTest, PrintTakesTheNegatedDialogFlag) {
    struct Case {
        const char* what;
        std::vector<tavo::Value> arguments;
        bool withoutDialog;
    } cases[] = {
        {"no argument", {}, true},
        {"false", {tavo::Value(false)}, true},
        {"true", {tavo::Value(true)}, false},
        {"dialog code 0", {enumeration(tavo::kPrintDialogTypeId, 0)}, false},
        {"dialog code 3", {enumeration(tavo::kPrintDialogTypeId, 3)}, true},
    };
    for (auto& c : cases) {
        // Emptied for each case, so the comparison with a one-element list also catches a second
        // print.
        host.printed.clear();
        EXPECT_TRUE(call(kFieldPrint, c.arguments)) << c.what;
        EXPECT_EQ(host.printed, std::vector<bool>{c.withoutDialog}) << c.what;
    }
    // A number is refused, and so is an enumeration of another type: it is the type id that
    // counts, not merely being an enumeration.
    for (const tavo::Value& wrong : {tavo::Value(1.0), enumeration(tavo::kOutputSettingTypeId, 0)}) {
        host.printed.clear();
        auto error = scriptErrorOf([&] { call(kFieldPrint, {wrong}); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->id(), tavo::kParameterTypeMismatchId);
        EXPECT_EQ(error->parameterIndex(), 0);
        // The argument is checked before the host is asked, so a refused call prints nothing.
        EXPECT_TRUE(host.printed.empty());
    }
    auto noSchema = scriptErrorOf([&] { call(kFieldSetSchema, {text(u"text")}); });
    ASSERT_TRUE(noSchema);
    EXPECT_EQ(noSchema->id(), tavo::kParameterTypeMismatchId);
    EXPECT_EQ(host.schemaCopies, 0);
}

// The three checks answer differently: a width of 6 raises an error, type 6 is accepted without
// effect, and a foreign border class is replaced.
TEST_F(FieldScriptContextTest, BorderChecksWidthTypeAndClass) {
    auto tooWide = scriptErrorOf([&] { set(kFieldBorder, borderValue(0, 6)); });
    ASSERT_TRUE(tooWide);
    EXPECT_EQ(tooWide->id(), tavo::kParameterValueMismatchId);
    EXPECT_EQ(tooWide->parameterIndex(), 0);
    EXPECT_TRUE(set(kFieldBorder, borderValue(6, 1)));
    EXPECT_EQ(host.borderSets, 0) << "a border of type 6 changes nothing";
    // Width 5 is still taken, one below the refused 6. The group box class given here arrives at
    // the host as the controls class, while the width is kept.
    EXPECT_TRUE(set(kFieldBorder, borderValue(2, 5, tavo::kGroupBoxBordersClass)));
    EXPECT_EQ(host.border.descriptor.borderClass, tavo::kControlsBordersClass);
    EXPECT_EQ(host.border.descriptor.variant, 5);

    tavo::Value read;
    ASSERT_TRUE(field.getPropVal(kFieldBorder, &read));
    tavo::TqBorder back;
    tavo::queryInterface<IBorderValue>(read.getObject())->getBorder(back);
    // The whole border is compared, so the value read carries the replaced class and not the one
    // the script gave.
    EXPECT_EQ(back, host.border);
}

TEST_F(FieldScriptContextTest, WrongValueTypesAreTheirPropertyTypeMismatch) {
    // Each row pairs a property with a value of a type it does not take. The last row has code 2,
    // which Output accepts in its own enumeration, so the refusal there comes from the type alone.
    struct Case {
        std::int32_t property;
        tavo::Value value;
    } cases[] = {
        {kFieldBorder, tavo::Value(true)},
        {kFieldBorderColor, tavo::Value(1.0)},
        {kFieldCurrentItem, text(u"item")},
        {kFieldReadOnly, tavo::Value(1.0)},
        {kFieldTransparent, text(u"yes")},
        {kFieldEnabled, borderValue(0, 1)},
        {kFieldOutput, tavo::Value(true)},
        {kFieldOutput, enumeration(tavo::kPrintDialogTypeId, 2)},
    };
    for (const Case& c : cases) {
        auto error = scriptErrorOf([&] { set(c.property, c.value); });
        ASSERT_TRUE(error) << c.property;
        EXPECT_EQ(error->id(), tavo::kPropertyTypeMismatchId) << c.property;
    }
    // The values the host started with are still there, so the errors were raised before anything
    // was passed on.
    EXPECT_EQ(host.output, 0);
    EXPECT_EQ(host.currentItemSets, 0);
    EXPECT_TRUE(host.enabled);
}

TEST_F(FieldScriptContextTest, FlagsOutputAndTheCurrentItem) {
    EXPECT_TRUE(set(kFieldReadOnly, tavo::Value(true)));
    EXPECT_TRUE(set(kFieldTransparent, tavo::Value(true)));
    // Enabled is switched off where the others are switched on, because the host starts enabled
    // and each write has to change something to be seen.
    EXPECT_TRUE(set(kFieldEnabled, tavo::Value(false)));
    EXPECT_TRUE(host.readOnly);
    EXPECT_TRUE(host.transparent);
    EXPECT_FALSE(host.enabled);
    tavo::Value read;
    ASSERT_TRUE(field.getPropVal(kFieldReadOnly, &read));
    EXPECT_TRUE(read.getBoolean());

    EXPECT_TRUE(set(kFieldOutput, enumeration(tavo::kOutputSettingTypeId, 2)));
    EXPECT_EQ(host.output, 2);
    // An empty value clears the current item instead of setting it, whereas a text is refused as a
    // wrong type.
    EXPECT_TRUE(set(kFieldCurrentItem, tavo::Value()));
    EXPECT_EQ(host.currentItemClears, 1);

    // Automatic: the schema's own setting is read.
    createGraphicalSchema(host.schema);
    // The two settings differ, 2 in the schema and 0 in the host, so the code read below shows
    // which of them was used.
    host.schema->setUseOutput(2);
    host.output = 0;
    ASSERT_TRUE(field.getPropVal(kFieldOutput, &read));
    auto typed = tavo::queryInterface<tavo::IValue>(read.getObject());
    ASSERT_TRUE(typed);
    // The setting comes back as an enumeration object and not as a bare number, so both its type
    // and its code are checked.
    EXPECT_EQ(*typed->getTypeId(), tavo::kOutputSettingTypeId);
    EXPECT_EQ(tavo::queryInterface<IEnumerationValue>(read.getObject())->getCode(), 2);
}

// The rectangles have to be taken before the write, since the refresh compares from the state the
// user still sees. A refresh needs both a shown schema and a write that succeeds.
TEST_F(FieldScriptContextTest, AHeldWriteRefreshesFromTheRectanglesNotedBeforeIt) {
    int heldWrites = 0;
    host.held = valueWith(twelveMembers(&heldWrites));
    const tavo::Value any(1.0);
    // The write itself goes through without a shown schema; it is the first of the two counted at
    // the end.
    EXPECT_TRUE(set(7, any));
    EXPECT_TRUE(host.refreshedFrom.empty()) << "no schema shown, nothing to refresh";
    createGraphicalSchema(host.schema);
    EXPECT_TRUE(set(9, any));
    EXPECT_EQ(host.refreshedFrom, (std::vector<std::vector<tavo::Rect>>{{tavo::Rect(1, 2, 3, 4)}}));
    // Index 8 is P1, which has no write function. The refusal reaches the caller as false, and
    // neither a write nor a refresh is added.
    EXPECT_FALSE(set(8, any)) << "a property the held value cannot write";
    EXPECT_EQ(host.refreshedFrom.size(), 1u);
    EXPECT_EQ(heldWrites, 2);

    // Index 4 is held method 4 - 4 = 0 and index 5 is held method 1. The false answer is passed
    // on, and the first call leaves the shown schema alone.
    EXPECT_FALSE(call(4)) << "held method 0 answers false";
    EXPECT_EQ(host.schemaShows, 0);
    EXPECT_TRUE(call(5));
    EXPECT_EQ(host.schemaShows, 1) << "after the held read method the control shows the value's schema";
}

TEST_F(FieldScriptContextTest, MemberDescriptions) {
    tavo::MemberDescription record;
    field.describeProperty(kFieldCurrentItem, record);
    EXPECT_TRUE(record.anyType);
    EXPECT_EQ(record.russianName, orsa::BasicString(u"ТекущийЭлемент"));
    tavo::MemberDescription output;
    // Set beforehand, so the check proves that describing a member with a fixed type clears the
    // flag and does not merely leave it unset.
    output.anyType = true;
    field.describeProperty(kFieldOutput, output);
    EXPECT_FALSE(output.anyType);
    EXPECT_EQ(output.types.types, std::vector<GUID>{tavo::kOutputSettingTypeId});
    tavo::MemberDescription getSchema;
    getSchema.anyType = true;
    field.describeMethod(kFieldGetSchema, getSchema);
    EXPECT_FALSE(getSchema.anyType);
    EXPECT_EQ(getSchema.types.types, std::vector<GUID>{tavo::kSchemaValueTypeId});
    tavo::MemberDescription clear;
    field.describeMethod(kFieldClear, clear);
    EXPECT_TRUE(clear.anyType);
    EXPECT_TRUE(clear.englishName.empty()) << "the names of a method are not touched";
    // An index outside the methods leaves the record as it was made.
    tavo::MemberDescription none;
    field.describeMethod(-1, none);
    EXPECT_FALSE(none.anyType);
    EXPECT_EQ(field.describeMethodParams(1, 0, nullptr), -1);

    host.held = valueWith(twelveMembers());
    tavo::MemberDescription held;
    // Index 8 is passed on to the held value as its property 1.
    field.describeProperty(8, held);
    EXPECT_EQ(held.englishName, orsa::BasicString(u"P1"));
}

// --- the control as the field ---

class ControlAsFieldTest : public ControlFixture {};

TEST_F(ControlAsFieldTest, TheControlIsTheScriptObject) {
    auto control = newControl();
    auto script = tavo::queryInterface<IScriptContext>(control.get());
    auto members = tavo::queryInterface<IMemberInfo>(control.get());
    ASSERT_TRUE(script);
    ASSERT_TRUE(members);
    // COM requires that asking any interface of an object for IUnknown gives the same pointer; a
    // script context that was a separate object would fail here.
    EXPECT_EQ(tavo::queryInterface<IUnknown>(script.get()).get(), control.get());
    EXPECT_EQ(script->findProp(u"ЦветРамки"), 1);
    tavo::MemberDescription record;
    members->describeProperty(kFieldOutput, record);
    EXPECT_EQ(record.englishName, orsa::BasicString(u"Output"));
}

TEST_F(ControlAsFieldTest, ForbiddenOutputMakesPrintAScriptError) {
    auto control = newControl();
    auto script = tavo::queryInterface<IScriptContext>(control.get());
    const tavo::Value forbidden = enumeration(tavo::kOutputSettingTypeId, 2);
    ASSERT_TRUE(script->setPropVal(kFieldOutput, &forbidden));
    EXPECT_EQ(controlOf(control.get()).useOutput, 2);
    // Caught by hand because scriptErrorOf takes only ScriptError, while this refusal is looked
    // for as a ContextException with its text and categories.
    try {
        script->callMethod(kFieldPrint, nullptr, {});
        // Without this line a Print that simply returned would pass the test.
        ADD_FAILURE() << "Print ran while output is forbidden";
    } catch (const tavo::ContextException& e) {
        EXPECT_EQ(e.text(), loadModuleText("IDS_FLOWCHART_OUTPUTDISABLED"));
        EXPECT_EQ(e.categories(), tavo::ContextException::categoryOf(6));
    }
}

TEST_F(ControlAsFieldTest, ClearLeavesAnEmptySchemaAtTheOriginWithoutAnUndoStep) {
    auto control = newControl();
    FlowchartControl& c = controlOf(control.get());
    auto script = tavo::queryInterface<IScriptContext>(control.get());
    // Kept for comparing addresses only; Clear replaces the held value, so the pointer must not be
    // used to reach it afterwards.
    IGraphicalSchemaValue* before = c.schemaValue.get();
    // Moved away from the origin first, so that the return to 0, 0 can be seen.
    c.scrollPos = tavo::Point{40, 30};
    ASSERT_TRUE(script->callMethod(kFieldClear, nullptr, {}));
    EXPECT_NE(c.schemaValue.get(), before) << "a new held value";
    EXPECT_EQ(c.scrollPos, (tavo::Point{0, 0}));
    EXPECT_FALSE(c.canUndo());
    ASSERT_NE(c.getCurrentSchema(), nullptr);
    EXPECT_EQ(c.getCurrentSchema()->getElementCount(), 0);
    tavo::InterfacePtr<IGraphicalSchema> held;
    c.schemaValue->getSchema(held.put());
    // The held value and the control share one schema object after Clear, so a script that works
    // through the value works on what is shown.
    EXPECT_EQ(held.get(), c.getCurrentSchema());

    tavo::Value result;
    ASSERT_TRUE(script->callMethod(kFieldGetSchema, &result, {}));
    auto copy = tavo::queryInterface<IGraphicalSchemaValue>(result.getObject());
    ASSERT_TRUE(copy);
    tavo::InterfacePtr<IGraphicalSchema> copied;
    copy->getSchema(copied.put());
    ASSERT_TRUE(copied);
    // GetSchema must not hand out that shared object: the script gets a schema of its own, equal
    // in being empty.
    EXPECT_NE(copied.get(), c.getCurrentSchema()) << "a copy";
    EXPECT_EQ(copied->getElementCount(), 0);
}

}  // namespace
}  // namespace drafel::testing
