// The registration records: what each says of its class, and the order of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/ClassList.h"
#include "foundation/Module.h"

using namespace drafel;

namespace {

// The classes in the order of their initialisers.
const std::vector<std::string> kTableOrder = {
    "SchemaEditorLink",      "ActionPointItem",        "BranchingPointItem",        "ConditionPointItem",
    "LineItem",              "FlowchartControl",       "GraphicalSchemaFieldType",  "RouteMapControlDescriptor",
    "RouteMapControlDescriptorEx", "DecorationItem",   "EndPointItem",              "EntryPointItem",
    "GatheringPointItem",    "SwitchPointItem",        "ProcessingPointItem",       "BooleanSwitchService",
    "SubprocessPointItem",   "SchemaDocumentFactory",  "SchemaDocument",            "RouteMapSearchProvider",
    "TypeImagesProvider",    "FlowchartStyleProvider", "ModuleResourceProvider"};

// Walks the map up to the entry whose category pointer is null, which ends it. A record with no
// map at all and one whose map has no entries both give an empty vector, so callers can't tell the
// two apart.
std::vector<GUID> categoriesOf(const ClassMapEntry& e) {
    std::vector<GUID> out;
    if (const CategoryMapEntry* map = e.getCategoryMap())
        for (; map->category; ++map) {
            EXPECT_EQ(map->flag, 1u);
            out.push_back(*map->category);
        }
    return out;
}

// Names are looked up from each record's class id, so a wrong id shows as a wrong name. Walking
// starts at ModuleResourceProvider, the last in the table, and ends at SchemaEditorLink, the
// first. A class added to the table needs its name at the same place in kTableOrder.
TEST(ClassList, RunsInTheReverseOfTheTable) {
    std::vector<std::string> names;
    for (ClassMapEntry* e = moduleObject().classList(); e; e = e->next) names.push_back(registeredClassName(*e->clsid));
    std::vector<std::string> expected(kTableOrder.rbegin(), kTableOrder.rend());
    EXPECT_EQ(names, expected);
}

TEST(ClassList, RecordsCarryTheSharedFunctionsAndTheModuleName) {
    for (ClassMapEntry* e = moduleObject().classList(); e; e = e->next) {
        SCOPED_TRACE(registeredClassName(*e->clsid));
        EXPECT_EQ(e->updateRegistry, nullptr);
        // Each record is compared with the head of the list, so equality throughout means that one
        // function serves all classes.
        EXPECT_EQ(e->getClassObject, moduleObject().classList()->getClassObject);
        EXPECT_EQ(e->getObjectDescription(), nullptr);
        EXPECT_EQ(e->objectMain, moduleObject().classList()->objectMain);
        EXPECT_STREQ(e->moduleName, "drafel");
        // These two conditions check only that the fields are null where they don't apply. That
        // the script type has names and the service has an id is checked in the two tests that
        // follow.
        if (e->kind != kScriptType) {
            EXPECT_EQ(e->getNames(), nullptr);
        }
        if (e->kind != kServiceClass) {
            EXPECT_EQ(e->serviceId, nullptr);
        }
    }
}

TEST(ClassList, TheFieldTypeIsAScriptTypeWithTwoNames) {
    ClassMapEntry* e = findClassEntry(clsid::kGraphicalSchemaFieldType);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, kScriptType);
    const ScriptNames* names = e->getNames();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(std::u16string(names->english), u"GraphicalSchemaField");
    EXPECT_EQ(std::u16string(names->russian), u"ПолеГрафическойСхемы");
    EXPECT_EQ(names->end, nullptr);
    // Compares addresses, not contents: a second call must return the very same record.
    EXPECT_EQ(e->getNames(), names) << "built once";
    EXPECT_EQ(categoriesOf(*e), std::vector<GUID>{com::guid("FD7B6CC0-DC8E-11D2-B8D0-008048DA0335")});
}

TEST(ClassList, TheBooleanSwitchIsAServiceWithoutCategories) {
    ClassMapEntry* e = findClassEntry(clsid::kBooleanSwitchService);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, kServiceClass);
    ASSERT_NE(e->serviceId, nullptr);
    EXPECT_EQ(*e->serviceId, com::guid("4991AB32-FAC2-49C9-A3D1-A7A122D0D67E"));
    EXPECT_TRUE(categoriesOf(*e).empty());
}

TEST(ClassList, CategoriesAsTheTableGivesThem) {
    struct Case {
        GUID clsid;
        std::vector<GUID> categories;
    };
    // Empty braces stand for a class without categories. The vectors are compared in order, so the
    // two categories of TypeImagesProvider must come in the sequence written here.
    const Case cases[] = {
        {clsid::kFlowchartControl, {}},
        {clsid::kSchemaDocument, {}},
        {clsid::kLineItem, {com::guid("77102C46-A4BC-4988-9777-722FA2D34C35")}},
        {clsid::kDecorationItem, {com::guid("D6B59CF4-0300-4957-B792-CFD8BD49AA38")}},
        {clsid::kTypeImagesProvider,
         {com::guid("56898F54-FF42-4894-9232-C001C82A5581"), com::guid("936EFFDE-1F59-4498-816F-8D495E205838")}},
        {clsid::kModuleResourceProvider, {com::guid("364F0971-70A0-47DD-AF6D-B094A7F63AFB")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(registeredClassName(c.clsid));
        ClassMapEntry* e = findClassEntry(c.clsid);
        // A missing record ends the whole test, because the next lines read through the pointer;
        // the cases after it are then not run.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, kPlainClass);
        EXPECT_EQ(categoriesOf(*e), c.categories);
    }
}

}  // namespace
