// The schema value as a script object: its members through IScriptContext and
// IMemberInfo, the built-in list, a list of a test's own, and what unknown members
// and wrongly typed values get.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "model_test_support.h"
#include "schemamodel/schema_value_members.h"
#include "tavo/script_context.h"
#include "tavo/script_errors.h"
#include "tavo/term_compare.h"

namespace model_test {
namespace {

using namespace schemamodel;
using tavo::Value;

// Works one schema value through its script interfaces and checks that lookup, property access,
// calls and descriptions agree with the member list behind them. The value takes its own list
// first, then a process-wide one, then the built-in one; the configured cases switch between
// these. Asking for something that does not exist gets a quiet refusal (false, null, 0 or -1),
// while a value of the wrong type raises a ScriptError. The last case pins the table slots by
// which callers reach the operations.
std::u16string textOf(const char16_t* text) { return text ? std::u16string(text) : u"<null>"; }

Value text(const char16_t* t) { return Value(orsa::BasicString(t)); }

// Runs `call`, which must raise the script error `id` about `parameter` (-1: a property).
template <class Call>
void expectScriptError(Call&& call, const GUID& id, std::int32_t parameter) {
    // Exceptions of another type are not caught here, so they escape and fail the test as well.
    try {
        call();
        ADD_FAILURE() << "no script error";
    } catch (const tavo::ScriptError& e) {
        EXPECT_TRUE(e.id() == id) << e.what();
        EXPECT_EQ(e.parameterIndex(), parameter);
    }
}

class SchemaValueScriptTest : public SchemaModelTest {
  protected:
    // The four pointers are views of one object, so a change made through one must show through
    // the others. Nothing is checked here; the first case asserts that the queries succeeded.
    SchemaValueScriptTest() {
        process->createObject(kGraphicalSchemaValueClass, IGraphicalSchemaValue::iid, value.putVoid());
        script = tavo::queryInterface<IScriptContext>(value.get());
        info = tavo::queryInterface<IMemberInfo>(value.get());
        members = tavo::queryInterface<ISchemaValueMembers>(value.get());
    }

    // A schema of three elements (ids 1 to 3) held by the value.
    InterfacePtr<IGraphicalSchema> holdSchema() {
        auto schema = newSchema();
        for (int i = 0; i < 3; ++i) {
            InterfacePtr<IItemModel> element;
            schema->createElement(element.put(), 2, 0, 0);
        }
        value->setSchema(schema.get());
        return schema;
    }

    bool call(std::int32_t method, Value* result, std::vector<Value> arguments) {
        // Pointers into `arguments`, a copy that lives until the call returns. This helper cannot
        // pass a null pointer in the middle of the list; a case that needs one calls the script
        // interface directly.
        std::vector<Value*> pointers;
        for (Value& a : arguments) pointers.push_back(&a);
        return script->callMethod(method, result, pointers);
    }

    InterfacePtr<IGraphicalSchemaValue> value;
    InterfacePtr<IScriptContext> script;
    InterfacePtr<IMemberInfo> info;
    InterfacePtr<ISchemaValueMembers> members;
};

TEST_F(SchemaValueScriptTest, TheValueAnswersTheScriptInterfacesAsOneObject) {
    ASSERT_TRUE(script && info && members);
    auto definition = tavo::queryInterface<IContextDefBase>(value.get());
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->getNProps(), script->getNProps()) << "the member definition is the script context's";
    // Going from one of the script interfaces back to the value's main interface must lead to the
    // very pointer the test began with.
    EXPECT_EQ(tavo::queryInterface<IGraphicalSchemaValue>(info.get()).get(), value.get());
}

TEST_F(SchemaValueScriptTest, TheBuiltInMembersAreNamedInBothLanguages) {
    struct Name {
        bool method;
        std::int32_t index;
        const char16_t* english;
        const char16_t* russian;
    };
    const Name names[] = {
        {false, kFileNameProperty, u"FileName", u"ИмяФайла"},
        {false, kElementCountProperty, u"ElementCount", u"КоличествоЭлементов"},
        {false, kUseOutputProperty, u"UseOutput", u"ИспользованиеВывода"},
        {false, kUseGridProperty, u"UseGrid", u"ИспользоватьСетку"},
        {true, kWriteMethod, u"Write", u"Записать"},
        {true, kReadMethod, u"Read", u"Прочитать"},
        {true, kHasElementMethod, u"HasElement", u"ЕстьЭлемент"},
    };
    EXPECT_EQ(script->getNProps(), 4);
    EXPECT_EQ(script->getNMethods(), 3);
    for (const Name& n : names) {
        auto nameIn = [&](std::int32_t language) {
            // textOf turns a null name into "<null>", so a missing name can be compared like text
            // instead of building a string from a null pointer.
            return textOf(n.method ? script->getMethodName(n.index, language) : script->getPropName(n.index, language));
        };
        SCOPED_TRACE(std::string(n.method ? "method " : "property ") + std::to_string(n.index));
        EXPECT_EQ(nameIn(0), n.english);
        EXPECT_EQ(nameIn(1), n.russian);
        EXPECT_EQ(nameIn(2), u"<null>") << "no third language";
        EXPECT_EQ(nameIn(-1), u"<null>");
        // The lookup takes no language: both names of a member must lead to the same index.
        // Properties and methods are numbered separately, so the flag decides which lookup
        // applies.
        auto find = [&](const char16_t* name) { return n.method ? script->findMethod(name) : script->findProp(name); };
        EXPECT_EQ(find(n.english), n.index);
        EXPECT_EQ(find(n.russian), n.index);
    }
}

TEST_F(SchemaValueScriptTest, NamesAreFoundByEitherTermWithLetterCaseAside) {
    struct Lookup {
        const char16_t* name;
        std::int32_t property;
        std::int32_t method;
    };
    const Lookup lookups[] = {
        {u"filename", kFileNameProperty, -1},
        {u"FILENAME", kFileNameProperty, -1},
        {u"имяфайла", kFileNameProperty, -1},
        {u"ИМЯФАЙЛА", kFileNameProperty, -1},
        {u"иСПОЛЬЗОВАТЬсЕТКУ", kUseGridProperty, -1},
        {u"ЕСТЬЭЛЕМЕНТ", -1, kHasElementMethod},
        {u"read", -1, kReadMethod},
        {u"File", -1, -1},           // a prefix names nothing
        {u"FileNames", -1, -1},      // nor a longer name
        {u"FileName ", -1, -1},      // blanks count
        {u"", -1, -1},
        {u"Write", -1, kWriteMethod},  // methods and properties are looked up apart
    };
    for (const Lookup& l : lookups) {
        // The name goes into the trace in quotes, so that the empty one and the one with a
        // trailing blank can be recognised in a failure message.
        SCOPED_TRACE('"' + orsa::toUtf8(orsa::BasicString(l.name)) + '"');
        EXPECT_EQ(script->findProp(l.name), l.property);
        EXPECT_EQ(script->findMethod(l.name), l.method);
    }
    // A null name counts as not found and must not be read.
    EXPECT_EQ(script->findProp(nullptr), -1);
    EXPECT_EQ(script->findMethod(nullptr), -1);
}

TEST(TermCompare, CaseFoldsLatinAndCyrillicLettersOnly) {
    // Most Cyrillic capitals lie 0x20 below their small forms, but Ё is U+0401 and ё is U+0451,
    // 0x50 apart, so it needs a rule of its own.
    EXPECT_TRUE(tavo::equal_term(u"ЁЛКА", u"ёлка")) << "Ё is a letter of its own";
    EXPECT_FALSE(tavo::equal_term(u"Ёлка", u"Елка"));
    EXPECT_TRUE(tavo::equal_term(u"ÄRGER", u"ärger"));
    // × is U+00D7 and ÷ is U+00F7, exactly 0x20 apart like the accented letters around them. A
    // fold that adds 0x20 to the whole range would wrongly match them.
    EXPECT_FALSE(tavo::equal_term(u"×", u"÷")) << "signs are not letters";
    // The same trap in ASCII: [ is 0x5B and { is 0x7B, again 0x20 apart.
    EXPECT_FALSE(tavo::equal_term(u"[", u"{")) << "only letters fold";
    EXPECT_FALSE(tavo::equal_term(u"Name", u"Nam"));
    // A pair may lack its second term; the comparison then has to work without reading the null
    // pointer.
    const tavo::TermPair onlyEnglish{u"Print", nullptr};
    EXPECT_TRUE(tavo::compare_term(u"PRINT", onlyEnglish));
    EXPECT_FALSE(tavo::compare_term(u"", {u"Print", u""})) << "an empty term names nothing";
}

// The writable properties are tested in both directions: set by script and read from the object,
// then changed on the object and read by script. This rules out a cached copy in the script layer.
TEST_F(SchemaValueScriptTest, PropertiesReadAndWriteTheValueAndItsSchema) {
    auto schema = holdSchema();
    Value v;
    ASSERT_TRUE(script->getPropVal(kElementCountProperty, &v));
    EXPECT_EQ(v.getNumber(), 3.0);
    EXPECT_TRUE(script->isPropReadable(kElementCountProperty));
    EXPECT_FALSE(script->isPropWritable(kElementCountProperty));
    Value five(5.0);
    EXPECT_FALSE(script->setPropVal(kElementCountProperty, &five)) << "read only";

    Value name = text(u"out/order.qsh");
    EXPECT_TRUE(script->setPropVal(kFileNameProperty, &name));
    EXPECT_EQ(value->getFileName(), orsa::BasicString(u"out/order.qsh"));
    value->setFileName(u"b.qsh");
    ASSERT_TRUE(script->getPropVal(kFileNameProperty, &v));
    EXPECT_EQ(v.getString(), orsa::BasicString(u"b.qsh"));

    Value forbidden(2.0);
    EXPECT_TRUE(script->setPropVal(kUseOutputProperty, &forbidden));
    EXPECT_EQ(schema->getOutputMode(), 2);
    schema->setUseOutput(1);
    ASSERT_TRUE(script->getPropVal(kUseOutputProperty, &v));
    EXPECT_EQ(v.getNumber(), 1.0);

    // The grid setting lives in the schema's view properties, so the script property has to reach
    // through the value and the schema to that object.
    InterfacePtr<IUnknown> object;
    schema->getViewProperties(object.put());
    auto view = tavo::queryInterface<IViewProperties>(object.get());
    Value off(false);
    EXPECT_TRUE(script->setPropVal(kUseGridProperty, &off));
    EXPECT_FALSE(view->isGridEnabled());
    view->setGridEnabled(true);
    ASSERT_TRUE(script->getPropVal(kUseGridProperty, &v));
    EXPECT_TRUE(v.getBoolean());
}

TEST_F(SchemaValueScriptTest, WithoutASchemaTheSchemaSettingsReadAsDefaultsAndRefuseWrites) {
    // The 7 is there to be overwritten: a read without a schema succeeds and has to store the
    // default, here 0.
    Value v(7.0);
    ASSERT_TRUE(script->getPropVal(kElementCountProperty, &v));
    EXPECT_EQ(v.getNumber(), 0.0);
    ASSERT_TRUE(script->getPropVal(kUseGridProperty, &v));
    // The type is checked too, as the default for the grid must be a Boolean false and not an
    // empty value or a zero.
    EXPECT_TRUE(v.isBoolean() && !v.getBoolean());
    Value one(1.0), on(true);
    // The values are of the right type, so no error is raised; the write gives false because there
    // is no schema to keep it.
    EXPECT_FALSE(script->setPropVal(kUseOutputProperty, &one));
    EXPECT_FALSE(script->setPropVal(kUseGridProperty, &on));

    auto schema = holdSchema();
    schema->setExtension(nullptr);
    EXPECT_FALSE(script->setPropVal(kUseGridProperty, &on)) << "a schema without view properties";
}

TEST_F(SchemaValueScriptTest, AValueOfTheWrongTypeRaisesThePropertyTypeMismatchAndChangesNothing) {
    auto schema = holdSchema();
    value->setFileName(u"kept.qsh");
    struct Case {
        std::int32_t property;
        Value value;
    };
    // UseOutput accepts the whole numbers 0 to 2: 3 and -1 lie outside, 1.5 is not whole, and the
    // text "1" is not converted. 1e300 fits no integer type, so the range must be tested on the
    // floating-point number before conversion. The grid accepts a Boolean, not the number 1.
    const Case cases[] = {
        {kFileNameProperty, Value(1.0)},   {kFileNameProperty, Value()},
        {kUseOutputProperty, Value(3.0)},  {kUseOutputProperty, Value(-1.0)},
        {kUseOutputProperty, Value(1.5)},  {kUseOutputProperty, text(u"1")},
        {kUseOutputProperty, Value(1e300)}, {kUseGridProperty, Value(1.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // The -1 says that the error concerns a property and not a parameter of a call.
        expectScriptError([&] { script->setPropVal(c.property, &c.value); }, tavo::kPropertyTypeMismatchId, -1);
    }
    EXPECT_EQ(value->getFileName(), orsa::BasicString(u"kept.qsh"));
    EXPECT_EQ(schema->getOutputMode(), 0);
}

TEST_F(SchemaValueScriptTest, AMethodTakesItsParametersAndGivesItsResult) {
    holdSchema();
    EXPECT_EQ(script->getNParams(kHasElementMethod), 1);
    EXPECT_TRUE(script->hasRetVal(kHasElementMethod));
    EXPECT_FALSE(script->hasRetVal(kReadMethod));
    EXPECT_TRUE(script->isParamIn(kHasElementMethod, 0));
    EXPECT_FALSE(script->isParamIn(kHasElementMethod, 1));
    EXPECT_FALSE(script->isParamOut(kHasElementMethod, 0));
    struct Case {
        double id;
        bool found;
    };
    // The schema holds ids 1 to 3. 2.5 must not be cut down to 2, which exists, and 1e12 exceeds
    // 32 bits and must not wrap round to some valid id. Such numbers are answered with false, not
    // with an error.
    const Case cases[] = {{1, true}, {3, true}, {4, false}, {0, false}, {-1, false}, {2.5, false}, {1e12, false}};
    for (const Case& c : cases) {
        // Starting with a string shows that the call replaces the result, type included, also when
        // the answer is false.
        Value result(orsa::BasicString(u"untouched"));
        ASSERT_TRUE(call(kHasElementMethod, &result, {Value(c.id)})) << c.id;
        EXPECT_TRUE(result.isBoolean()) << c.id;
        EXPECT_EQ(result.getBoolean(), c.found) << c.id;
    }
    EXPECT_TRUE(call(kHasElementMethod, nullptr, {Value(1.0)})) << "the result may be left out";
    expectScriptError([&] { call(kHasElementMethod, nullptr, {text(u"1")}); }, tavo::kParameterTypeMismatchId, 0);
    // The id has no default, so leaving it out gives the method an empty value, which is reported
    // just like a value of the wrong type.
    expectScriptError([&] { call(kHasElementMethod, nullptr, {}); }, tavo::kParameterTypeMismatchId, 0);
    Value result(true);
    EXPECT_FALSE(call(kHasElementMethod, &result, {Value(1.0), Value(2.0)})) << "more arguments than parameters";
    EXPECT_TRUE(result.getBoolean());
}

TEST_F(SchemaValueScriptTest, DefaultsOfParametersAreGivenToTheEngine) {
    Value def(5.0);
    // The return value tells whether the parameter has a default, and the pointer receives it. A
    // caller that wants only the answer may pass null, as the next call does.
    ASSERT_TRUE(script->getParamDefValue(kReadMethod, 0, &def));
    EXPECT_TRUE(def.isString() && def.getString().empty()) << "an empty name stands for the value's own";
    EXPECT_TRUE(script->getParamDefValue(kWriteMethod, 0, nullptr));
    // Reset, because the call before replaced the 5 by an empty string. The refused call must
    // leave this one in place.
    def = Value(5.0);
    EXPECT_FALSE(script->getParamDefValue(kHasElementMethod, 0, &def)) << "the id must be passed";
    EXPECT_EQ(def.getNumber(), 5.0);
    EXPECT_FALSE(script->getParamDefValue(kReadMethod, 1, &def));
}

// Every operation that takes a member index, with indices no member has.
TEST_F(SchemaValueScriptTest, UnknownMembersAreRefusedWithoutTouchingTheArguments) {
    holdSchema();
    // The built-in list has four properties (0 to 3) and three methods (0 to 2), so 4 is outside
    // for both. The two extremes catch range tests that check one end or overflow.
    const std::int32_t indices[] = {-1, 4, 3, INT_MIN, INT_MAX};  // 3 is a property but no method
    for (std::int32_t i : indices) {
        SCOPED_TRACE(i);
        // Index 3 is a valid property, so the property checks are skipped for it and only the
        // method checks run.
        const bool property = i >= 0 && i < script->getNProps();
        if (!property) {
            EXPECT_EQ(script->getPropName(i, 0), nullptr);
            EXPECT_FALSE(script->isPropReadable(i));
            EXPECT_FALSE(script->isPropWritable(i));
            // The 9 marks the argument: it must survive both the refused read and the refused
            // write.
            Value v(9.0);
            EXPECT_FALSE(script->getPropVal(i, &v));
            EXPECT_FALSE(script->setPropVal(i, &v));
            EXPECT_EQ(v.getNumber(), 9.0);
            tavo::MemberDescription record;
            // The record is filled beforehand because describeProperty has no return value checked
            // here; an unknown index shows only by the record staying as it was.
            record.englishName = u"kept";
            info->describeProperty(i, record);
            EXPECT_EQ(record.englishName, orsa::BasicString(u"kept"));
            InterfacePtr<IUnknown> object;
            info->getPropertyInfoObject(object.put(), i);
            EXPECT_FALSE(object);
            EXPECT_FALSE(info->queryPropertyInfoFlag(i, 0));
        }
        EXPECT_EQ(script->getMethodName(i, 1), nullptr);
        EXPECT_EQ(script->getNParams(i), 0);
        EXPECT_FALSE(script->isParamIn(i, 0));
        EXPECT_FALSE(script->hasRetVal(i));
        Value v(9.0);
        EXPECT_FALSE(script->getParamDefValue(i, 0, &v));
        EXPECT_FALSE(call(i, &v, {}));
        EXPECT_EQ(v.getNumber(), 9.0);
        tavo::MemberDescription record;
        record.anyType = true;
        info->describeMethod(i, record);
        EXPECT_TRUE(record.anyType && record.englishName.empty());
        std::vector<tavo::MethodParameterDescription> parameters;
        // The result tells three cases apart: -1 for an unknown method, 0 when the list was
        // filled, and 1 when the method exists but no list was passed.
        EXPECT_EQ(info->describeMethodParams(i, 0, &parameters), -1);
        EXPECT_TRUE(parameters.empty());
    }
    Value v;
    // The index is valid from here on, so these refusals come from the missing value pointer or
    // from the parameter index.
    EXPECT_FALSE(script->getPropVal(kFileNameProperty, nullptr)) << "nowhere to put the value";
    EXPECT_FALSE(script->setPropVal(kFileNameProperty, nullptr));
    EXPECT_FALSE(script->isParamIn(kHasElementMethod, -1));
    EXPECT_FALSE(script->getParamDefValue(kReadMethod, INT_MIN, &v));
}

TEST_F(SchemaValueScriptTest, TheMemberDescriptionGivesNamesAndTypes) {
    tavo::MemberDescription fileName;
    // Set beforehand, so that finding it false shows the description cleared it for a property
    // with a definite type.
    fileName.anyType = true;
    info->describeProperty(kFileNameProperty, fileName);
    EXPECT_EQ(fileName.englishName, orsa::BasicString(u"FileName"));
    EXPECT_EQ(fileName.russianName, orsa::BasicString(u"ИмяФайла"));
    EXPECT_FALSE(fileName.anyType);
    EXPECT_EQ(fileName.types, (tavo::TypeDomainPattern{{tavo::kStringTypeId}}));

    tavo::MemberDescription hasElement, read;
    info->describeMethod(kHasElementMethod, hasElement);
    // For a method, the types describe its result. HasElement gives a Boolean; Read gives nothing
    // and is marked as of any type instead.
    EXPECT_EQ(hasElement.types, (tavo::TypeDomainPattern{{tavo::kBooleanTypeId}}));
    EXPECT_FALSE(hasElement.anyType);
    info->describeMethod(kReadMethod, read);
    EXPECT_EQ(read.russianName, orsa::BasicString(u"Прочитать"));
    EXPECT_TRUE(read.anyType) << "no result, no type";

    // One entry is there already, so the single parameter of HasElement must arrive at index 1.
    std::vector<tavo::MethodParameterDescription> parameters(1);  // appended after what is there
    EXPECT_EQ(info->describeMethodParams(kHasElementMethod, 0, &parameters), 0);
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[1].englishName, orsa::BasicString(u"Id"));
    EXPECT_EQ(parameters[1].russianName, orsa::BasicString(u"Идентификатор"));
    EXPECT_TRUE(parameters[1].firstFlag) << "a parameter without default must be passed";
    EXPECT_EQ(info->describeMethodParams(kReadMethod, 0, nullptr), 1) << "no list to fill";

    tavo::MemberDescription any;
    EXPECT_TRUE(info->reserved4(any).anyType);
    EXPECT_EQ(&info->reserved4(any), &any);
}

// A list of a test's own, shaped as the checks of a forwarding caller need them:
// twelve properties, and methods whose calls are recorded.
class ConfiguredMembersTest : public SchemaValueScriptTest {
  protected:
    // Builds a list with a known pattern, so a case can tell from the index what to expect.
    // `calls` is captured as a plain pointer, so the vector has to outlive the calls made through
    // the list; the fixture passes its own member.
    static std::shared_ptr<ScriptMemberList> twelveProperties(std::vector<std::vector<Value>>* calls) {
        auto list = std::make_shared<ScriptMemberList>();
        for (int i = 0; i < 12; ++i) {
            ScriptProperty p;
            p.englishName = orsa::fromUtf8('P' + std::to_string(i));
            // The two bytes are the UTF-8 form of the Cyrillic letter U+0421. It looks like a
            // Latin C but does not compare equal to it. They are followed by the property's
            // number.
            p.russianName = orsa::fromUtf8("\xD0\xA1" + std::to_string(i));  // "С0", "С1", ...
            // The number is captured by copy, because the function is called long after the loop
            // variable is gone. Property 11 therefore reads as 11.
            p.read = [i](IGraphicalSchemaValue&) { return Value(static_cast<double>(i)); };
            // Even-numbered properties can be written; the odd ones get no write function, and
            // that absence is what makes them read-only: 4 is writable, 5 is not.
            if (i % 2 == 0)
                p.write = [](IGraphicalSchemaValue& self, const Value& v) {
                    self.setFileName(v.getString());
                    return true;
                };
            list->properties.push_back(std::move(p));
        }
        list->properties[5].infoFlag = true;
        ScriptMethod sum;
        sum.englishName = u"Sum";
        // A has no default and B defaults to 10, which gives one parameter of each sort for the
        // calls with arguments left out.
        sum.parameters = {{u"A", u"А", {}, std::nullopt}, {u"B", u"Б", {}, Value(10.0)}};
        sum.hasResult = true;
        sum.body = [calls](IGraphicalSchemaValue&, const std::vector<Value>& arguments, Value& result) {
            // Records the arguments as the body receives them, that is, after defaults have been
            // filled in. The body reads two of them, so it relies on the caller to complete the
            // list.
            calls->push_back(arguments);
            result = Value(arguments[0].getNumber() + arguments[1].getNumber());
            return true;
        };
        ScriptMethod refuse;
        refuse.englishName = u"Refuse";
        refuse.hasResult = true;
        refuse.body = [](IGraphicalSchemaValue&, const std::vector<Value>&, Value& result) {
            // A result is set although the call is refused, so a case can check that it does not
            // reach the caller.
            result = Value(1.0);
            return false;
        };
        // The order here gives the indices used below: 0 is Sum, 1 is Refuse, 2 is NoBody. The
        // last has an empty body, so it can be looked up and described but not carried out.
        list->methods = {sum, refuse, ScriptMethod{u"NoBody", u"", {}, false, {}, {}}};
        return list;
    }

    std::vector<std::vector<Value>> calls;
};

TEST_F(ConfiguredMembersTest, AValueShowsTheListItIsGiven) {
    members->setMemberList(twelveProperties(&calls));
    EXPECT_EQ(script->getNProps(), 12);
    EXPECT_EQ(script->getNMethods(), 3);
    EXPECT_EQ(textOf(script->getPropName(11, 0)), u"P11");
    // Looked up with the small Cyrillic letter, so the case-blind comparison must work for a
    // configured list just as for the built-in one.
    EXPECT_EQ(script->findProp(u"с7"), 7);
    EXPECT_EQ(script->findProp(u"FileName"), -1) << "the built-in members are gone";
    EXPECT_EQ(script->getMethodName(2, 1), nullptr) << "an empty name is none";
    Value v;
    ASSERT_TRUE(script->getPropVal(11, &v));
    EXPECT_EQ(v.getNumber(), 11.0);
    EXPECT_TRUE(script->isPropWritable(4));
    EXPECT_FALSE(script->isPropWritable(5));
    // Property 4 writes to whichever value is passed to its function, so the new file name must
    // turn up in this fixture's value.
    Value name = text(u"p4.qsh");
    EXPECT_TRUE(script->setPropVal(4, &name));
    EXPECT_EQ(value->getFileName(), orsa::BasicString(u"p4.qsh")) << "the member works on the value it is called for";
    EXPECT_TRUE(info->queryPropertyInfoFlag(5, 0));
    EXPECT_FALSE(info->queryPropertyInfoFlag(4, 0));

    tavo::MemberDescription p3;
    info->describeProperty(3, p3);
    EXPECT_TRUE(p3.anyType) << "no types given: any";
    tavo::MemberDescription noBody;
    info->describeMethod(2, noBody);
    EXPECT_EQ(noBody.russianName, orsa::BasicString(u"NoBody")) << "the English name stands in for a missing one";

    // Null stands for "no list of its own". No process-wide list is installed here, so the
    // built-in one with its four properties shows again.
    members->setMemberList(nullptr);
    EXPECT_EQ(script->getNProps(), 4) << "back to the built-in list";
}

TEST_F(ConfiguredMembersTest, ALeftOutParameterTakesItsDefaultAndTheBodyAnswersForTheCall) {
    members->setMemberList(twelveProperties(&calls));
    Value result;
    ASSERT_TRUE(call(0, &result, {Value(1.0), Value(2.0)}));
    // 1 + 2 = 3 with both arguments given. With B left out the sums below use its default: 1 + 10
    // = 11 and 4 + 10 = 14.
    EXPECT_EQ(result.getNumber(), 3.0);
    ASSERT_TRUE(call(0, &result, {Value(1.0)}));
    EXPECT_EQ(result.getNumber(), 11.0);
    Value a(4.0);
    ASSERT_TRUE(script->callMethod(0, &result, {&a, nullptr})) << "a null parameter is left out";
    EXPECT_EQ(result.getNumber(), 14.0);
    // The sum itself is not checked here, as A has no number to add; the recorded arguments of
    // this fourth call, calls[3], are.
    ASSERT_TRUE(call(0, &result, {}));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[3][0].isEmpty()) << "no default: the body gets an empty value";
    EXPECT_EQ(calls[3][1].getNumber(), 10.0);

    result = Value(7.0);
    EXPECT_FALSE(call(1, &result, {})) << "the body refused";
    // The body had stored 1 in its result before refusing, so the 7 shows that the result is
    // handed over only after a successful call.
    EXPECT_EQ(result.getNumber(), 7.0) << "a refused call gives no result";
    EXPECT_FALSE(call(2, &result, {}));
}

TEST_F(ConfiguredMembersTest, AProcessWideListReachesValuesMadeElsewhereUntilItIsRemoved) {
    {
        // The list stays installed for the life of this object, so the inner block marks exactly
        // the stretch in which the process-wide list applies.
        ScopedSchemaValueMembers installed(twelveProperties(&calls));
        InterfacePtr<IScriptContext> other;
        process->createObject(kGraphicalSchemaValueClass, IScriptContext::iid, other.putVoid());
        EXPECT_EQ(other->getNProps(), 12);
        // This value was made before the list was installed and has none of its own, so it must
        // look the list up at each call and not when it is created.
        EXPECT_EQ(script->getNProps(), 12) << "values follow the list at each call";
        // Giving the built-in list explicitly is not the same as giving none: it hides the
        // process-wide list, so the count drops to 4 while the other list is still installed.
        members->setMemberList(builtInSchemaValueMembers());
        EXPECT_EQ(script->getNProps(), 4) << "a list of its own comes first";
        EXPECT_EQ(members->getMemberList(), builtInSchemaValueMembers());
    }
    // The value still has the list given inside the block. Clearing it makes the next count depend
    // on the process-wide setting, which must be back to the built-in list.
    members->setMemberList(nullptr);
    EXPECT_EQ(script->getNProps(), 4);
    EXPECT_EQ(schemaValueMembers(), builtInSchemaValueMembers());
}

// Callers reach the operations by slot (slot 3 is the first after IUnknown's three).
template <class Member>
std::size_t slotOf(Member member) {
    // The two words of a pointer to a member function in the Itanium ABI. For a virtual function
    // the first holds no address but an offset into the table, plus 1.
    struct Representation {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } r;
    static_assert(sizeof(Member) == sizeof(Representation));
    // Copying the bytes is the permitted way to look into a member pointer, as no cast to integers
    // exists. The assertion above makes sure that both types have the same size.
    std::memcpy(&r, &member, sizeof r);
    // With 8-byte pointers, slot 3 lies at byte 24 and is represented as 25, so (25 - 1) / 8 gives
    // 3 again.
    return (r.pointer - 1) / sizeof(void*);  // Itanium ABI: 1 + the slot's byte offset
}

// A virtual function added, removed or moved in an interface shifts those declared after it, and
// callers that go by slot would then reach the wrong operation. Checking a few positions in each
// interface exposes such a shift. IScriptContext continues the table of its base: findMethod is at
// 15, reservedQuery at 16.
TEST(ScriptSlotLayout, OperationsSitAtTheirSlots) {
    EXPECT_EQ(slotOf(&IContextDefBase::getNProps), 3u);
    EXPECT_EQ(slotOf(&IContextDefBase::findProp), 7u);
    EXPECT_EQ(slotOf(&IContextDefBase::getParamDefValue), 13u);
    EXPECT_EQ(slotOf(&IContextDefBase::findMethod), 15u);
    EXPECT_EQ(slotOf(&IScriptContext::reservedQuery), 16u);
    EXPECT_EQ(slotOf(&IScriptContext::getPropVal), 17u);
    EXPECT_EQ(slotOf(&IScriptContext::callMethod), 19u);
    EXPECT_EQ(slotOf(&IMemberInfo::describeProperty), 6u);
    EXPECT_EQ(slotOf(&IMemberInfo::describeMethodParams), 9u);
    EXPECT_EQ(slotOf(&IMemberInfo::getPropertyInfoObject), 11u);
    EXPECT_EQ(slotOf(&IMemberInfo::queryPropertyInfoFlag), 13u);
    EXPECT_EQ(slotOf(&IMemberInfo::getMethodType), 18u);
    EXPECT_EQ(slotOf(&IMemberInfo::reserved28), 28u);
}

}  // namespace
}  // namespace model_test
