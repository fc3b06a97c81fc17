// The field's script type: its names, the values it makes (each a new control that
// knows its type) and the lookup of the field's members by name.
#include <algorithm>

#include "../control/flowchart/ControlFixture.h"
#include "documents/GraphicalSchemaFieldType.h"
#include "tavo/value_objects.h"
#include "tavo/value_type.h"

namespace drafel::testing {
namespace {

// Type objects made by the process, destroyed when the test ends (their counts keep
// nothing alive).
class TypeObjectFixture : public ControlFixture {
  protected:
    // Asks the process for the field type's class under interface I. A failed creation is recorded
    // as a test failure and gives back an empty pointer, which is not noted in made_, so callers
    // that go on must check it first.
    template <class I>
    tavo::InterfacePtr<I> newTypeObject() {
        tavo::InterfacePtr<I> object;
        EXPECT_TRUE(process->createObject(clsid::kGraphicalSchemaFieldType, I::iid, object.putVoid()));
        if (object) made_.push_back(object.get());
        return object;
    }
    void TearDown() override {
        // Runs after the test body, when its local pointers are gone, and before the base fixture
        // takes down what it set up; the objects must not outlast that.
        for (IUnknown* object : made_) tavo::letGo(object);
        ControlFixture::TearDown();
    }

  private:
    // Plain pointers to what newTypeObject made; the entries hold no reference of their own.
    std::vector<IUnknown*> made_;
};

class FieldTypeTest : public TypeObjectFixture {
  protected:
    tavo::InterfacePtr<tavo::IType> newType() { return newTypeObject<tavo::IType>(); }
};

TEST_F(FieldTypeTest, TheTypeRefusesAnOuterObjectAndIsFoundByItsCategoryAlone) {
    IUnknown* inner = nullptr;
    tavo::InterfacePtr<tavo::IType> outer = newType();
    EXPECT_FALSE(process->createAggregated(clsid::kGraphicalSchemaFieldType, outer.get(), &inner));
    EXPECT_EQ(inner, nullptr);

    // Classes are looked up by category, and the category id here is the id of the IType interface
    // itself.
    std::vector<GUID> typeClasses;
    process->findClasses(typeClasses, tavo::IType::iid);
    auto has = [&](const GUID& id) { return std::find(typeClasses.begin(), typeClasses.end(), id) != typeClasses.end(); };
    EXPECT_TRUE(has(clsid::kGraphicalSchemaFieldType));
    EXPECT_FALSE(has(clsid::kFlowchartControl)) << "the control registers no category";
}

TEST_F(FieldTypeTest, AValueOfTheTypeIsANewControlThatKnowsItsType) {
    tavo::InterfacePtr<tavo::IType> type = newType();
    EXPECT_EQ(*type->getTypeId(), clsid::kGraphicalSchemaFieldType);
    // The out parameter starts as an address that is no object, so createValue has to overwrite it
    // without reading or releasing the old content.
    tavo::IValue* value = reinterpret_cast<tavo::IValue*>(0x1);
    type->createValue(value);
    ASSERT_NE(value, nullptr);
    tavo::InterfacePtr<tavo::IValue> held = tavo::InterfacePtr<tavo::IValue>::adopt(value);
    EXPECT_EQ(*held->getTypeId(), clsid::kGraphicalSchemaFieldType);
    // Compares objects, not ids: the value must lead back to the very type object that made it.
    EXPECT_EQ(held->getIType(), type.get());
    // The value is the control itself, set up: its own schema is there.
    EXPECT_TRUE(controlOf(held.get()).flowchartSchema);
}

TEST_F(FieldTypeTest, NamesAndMemberLookup) {
    tavo::InterfacePtr<tavo::IType> type = newType();
    // Index 0 is the English name and 1 the Russian one; an index past them answers null, not an
    // empty string.
    EXPECT_EQ(std::u16string(type->getTypeName(0)), u"GraphicalSchemaField");
    EXPECT_EQ(std::u16string(type->getTypeName(1)), u"ПолеГрафическойСхемы");
    EXPECT_EQ(type->getTypeName(2), nullptr);
    // The preset text shows that getPresentation replaces the string instead of adding to it.
    orsa::BasicString presentation(u"left over");
    type->getPresentation(presentation);
    EXPECT_EQ(presentation, loadModuleText("IDS_STR_FIELD_SCHEME"));

    auto definition = tavo::queryInterface<IContextDefBase>(type.get());
    ASSERT_TRUE(definition);
    // The expected index of a name among the properties and among the methods; -1 where it is no
    // member of that kind.
    struct Case {
        const char16_t* name;
        std::int32_t property, method;
    };
    // Both languages lead to one index: ReadOnly and ТолькоПросмотр are property 3. Properties and
    // methods are numbered apart, so Print is method 1 while it is no property at all.
    for (const Case& c : {Case{u"ReadOnly", 3, -1}, Case{u"ТолькоПросмотр", 3, -1}, Case{u"Output", 6, -1},
                          Case{u"Print", -1, 1}, Case{u"ПолучитьСхему", -1, 3}, Case{u"Nothing", -1, -1}}) {
        EXPECT_EQ(definition->findProp(c.name), c.property);
        EXPECT_EQ(definition->findMethod(c.name), c.method);
    }
    // Starts as true, so the false read below must have been written by the call. It is the
    // default of parameter 0 of method 1, Print.
    tavo::Value defaultValue(true);
    EXPECT_TRUE(definition->getParamDefValue(1, 0, &defaultValue));
    EXPECT_TRUE(defaultValue.isBoolean());
    EXPECT_FALSE(defaultValue.getBoolean());
    // Method 0 has a parameter but no default for it, and the call says so by returning false.
    EXPECT_FALSE(definition->getParamDefValue(0, 0, &defaultValue));
    // Method 3, found above as ПолучитьСхему, gives back a value; method 0 does not.
    EXPECT_TRUE(definition->hasRetVal(3));
    EXPECT_FALSE(definition->hasRetVal(0));
}

}  // namespace
}  // namespace drafel::testing

namespace drafel::testing {
namespace {

// Asks the same class for its member descriptions, through IMemberInfo instead of IType.
class FieldTypeMembersTest : public TypeObjectFixture {
  protected:
    tavo::InterfacePtr<IMemberInfo> newMemberInfo() { return newTypeObject<IMemberInfo>(); }
};

TEST_F(FieldTypeMembersTest, TheTypeNamesItsControlClassAndDescribesWithoutTypes) {
    auto info = newMemberInfo();
    ASSERT_TRUE(info);
    // The type's id and the control's id are two different ones; this interface leads from the
    // first to the second.
    auto control = tavo::queryInterface<IFieldControlClass>(info.get());
    ASSERT_TRUE(control);
    EXPECT_EQ(control->getControlClassId(), clsid::kFlowchartControl);

    tavo::MemberDescription property;
    info->describeProperty(1, property);
    EXPECT_EQ(property.englishName, orsa::BasicString(u"BorderColor"));
    EXPECT_EQ(property.russianName, orsa::BasicString(u"ЦветРамки"));
    EXPECT_TRUE(property.anyType);
    tavo::MemberDescription unknown;
    // Preset so that the check can tell a cleared name from one left untouched.
    unknown.englishName = u"left";
    info->describeMethod(9, unknown);
    EXPECT_TRUE(unknown.englishName.empty()) << "a missing name leaves the string empty";
}

TEST_F(FieldTypeMembersTest, OnlySetSchemaAndPrintHaveAParameter) {
    auto info = newMemberInfo();
    std::vector<tavo::MethodParameterDescription> parameters;
    // The first call appends the description and returns 0. The second has no list, returns 1 and
    // leaves the list at one entry.
    EXPECT_EQ(info->describeMethodParams(1, 0, &parameters), 0);
    EXPECT_EQ(info->describeMethodParams(1, 0, nullptr), 1) << "the kind is cached; no list to append to";
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].englishName, orsa::BasicString(u"PrintDialogueBox"));
    EXPECT_EQ(parameters[0].russianName, orsa::BasicString(u"ДиалогПечати"));
    EXPECT_FALSE(parameters[0].firstFlag);
    EXPECT_EQ(parameters[0].types.types, std::vector<GUID>{tavo::kPrintDialogTypeId});

    std::vector<tavo::MethodParameterDescription> schema;
    EXPECT_EQ(info->describeMethodParams(0, 0, &schema), 0);
    ASSERT_EQ(schema.size(), 1u);
    EXPECT_EQ(schema[0].englishName, orsa::BasicString(u"GraphicalSchema"));
    EXPECT_TRUE(schema[0].firstFlag);
    EXPECT_EQ(schema[0].types.types, std::vector<GUID>{tavo::kSchemaValueTypeId});

    std::vector<tavo::MethodParameterDescription> none;
    // Method 3 exists but takes nothing, while 300 and -1 are no method numbers; these all answer
    // -1 and append nothing.
    for (std::int32_t method : {2, 3, 300, -1}) EXPECT_EQ(info->describeMethodParams(method, 0, &none), -1) << method;
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace drafel::testing
