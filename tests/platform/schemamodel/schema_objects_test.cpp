// The schema's own settings and the companion objects: view properties, the schema
// context and the script value of a schema.
#include <gtest/gtest.h>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

// Checks the settings a schema keeps for itself and the companion objects that the process creates
// by class id. One object often answers several interfaces, so cases write through one and read
// through another. Whether something is stored is tested by a round trip: save the object, load
// the result into a fresh one, and look there for the value or for the default.
class SchemaObjectsTest : public SchemaModelTest {
  protected:
    template <class I>
    InterfacePtr<I> make(const GUID& clsid) {
        // `I` supplies both the interface id asked for and the type of the receiving pointer. The
        // two must agree, because putVoid passes the address on without its type.
        InterfacePtr<I> object;
        process->createObject(clsid, I::iid, object.putVoid());
        return object;
    }
};

TEST_F(SchemaObjectsTest, ANewSchemaHasDefaultViewPropertiesThatAlsoServeAsItsExtension) {
    auto schema = newSchema();
    InterfacePtr<IUnknown> object;
    schema->getViewProperties(object.put());
    auto view = tavo::queryInterface<IViewProperties>(object.get());
    ASSERT_TRUE(view);
    EXPECT_TRUE(tavo::queryInterface<ISchemaExtension>(object.get()));
    EXPECT_TRUE(view->isGridEnabled());
    tavo::Size step;
    view->getGridStep(step);
    EXPECT_EQ(step, (tavo::Size{4, 4}));
    EXPECT_EQ(view->getDrawGridMode(), 1);
    EXPECT_EQ(view->getPrintSetting(4).getNumber(), 1.0) << "one copy";
    EXPECT_TRUE(view->getPrintSetting(0).isNumber());

    // One object serves as extension and view properties, so taking the extension away leaves the
    // schema without view properties too.
    schema->setExtension(nullptr);
    schema->getViewProperties(object.put());
    EXPECT_FALSE(object);
}

TEST_F(SchemaObjectsTest, ViewPropertiesKeepWhatTheyAreGivenWithinTheirIndices) {
    auto view = make<IViewProperties>(kViewPropertiesClass);
    view->setGridStep({0, -3});
    tavo::Size step;
    view->getGridStep(step);
    EXPECT_EQ(step, (tavo::Size{0, -3})) << "no range test";
    // 18 is the last print setting. Writes to 19 and -1 must be dropped, and reading there gives
    // an empty value.
    view->setPrintSetting(19, tavo::Value(5.0));
    view->setPrintSetting(-1, tavo::Value(5.0));
    EXPECT_TRUE(view->getPrintSetting(19).isEmpty());
    EXPECT_TRUE(view->getPrintSetting(-1).isEmpty());
    view->setPrintSetting(18, tavo::Value(orsa::BasicString(u"A3")));
    EXPECT_EQ(view->getPrintSetting(18).getString(), orsa::BasicString(u"A3"));
    tavo::Color colour = tavo::Color::fromRgb(1);
    // The colour getter treats a bad index differently from getPrintSetting: it writes nothing, so
    // the caller's starting value stands.
    view->getColor(4, colour);
    EXPECT_EQ(colour, tavo::Color::fromRgb(1)) << "an index outside leaves the argument";
}

TEST_F(SchemaObjectsTest, TheExtensionCountsItsNotices) {
    auto extension = make<ISchemaExtension>(kViewPropertiesClass);
    auto schema = newSchema();
    // Attaching the extension must not send it a notice by itself: the explicit setSchema call
    // below is to be the first one counted, or the totals would exceed one.
    schema->setExtension(extension.get());
    extension->setSchema(schema.get());
    extension->beginSave();
    extension->endSave();
    ExtensionNoticeCounts counts;
    tavo::queryInterface<IExtensionNotices>(extension.get())->getNoticeCounts(counts);
    EXPECT_EQ(counts, (ExtensionNoticeCounts{1, 1, 1}));
    InterfacePtr<IUnknown> given;
    schema->getViewProperties(given.put());
    // Two interface pointers to one object may differ in address. Under COM rules a query for
    // IUnknown gives the same pointer for the same object, so identity is compared on that.
    EXPECT_EQ(tavo::queryInterface<IUnknown>(given.get()).get(), tavo::queryInterface<IUnknown>(extension.get()).get());
}

TEST_F(SchemaObjectsTest, TheSchemaKnowsItselfAndKeepsItsFlags) {
    auto schema = newSchema();
    auto other = newSchema();
    EXPECT_TRUE(schema->isSameSchema(schema.get()));
    // The same schema is passed through another interface, so the method has to compare object
    // identity and not the address it was handed.
    EXPECT_TRUE(schema->isSameSchema(tavo::queryInterface<IListStreamPersist>(schema.get()).get()));
    EXPECT_FALSE(schema->isSameSchema(other.get()));
    EXPECT_FALSE(schema->isSameSchema(nullptr));
    EXPECT_FALSE(schema->isPrintRequested());
    schema->setPrintRequested(true);
    EXPECT_TRUE(schema->isPrintRequested());
    schema->setFlowchartMode(true);
    EXPECT_TRUE(schema->isFlowchartMode());
    EXPECT_EQ(schema->getOutputMode(), 0);
    schema->setOwnerObject(other.get());
    InterfacePtr<IUnknown> owner;
    schema->getOwnerObject(owner.put());
    EXPECT_TRUE(owner);

    // The flags and the owner were set on the original just above, so a fresh copy showing
    // defaults proves that saving leaves them out.
    auto copy = newSchema();
    load(*copy, save(*schema));
    EXPECT_FALSE(copy->isPrintRequested()) << "passing state is not stored";
    EXPECT_FALSE(copy->isFlowchartMode());
    copy->getOwnerObject(owner.put());
    EXPECT_FALSE(owner);
}

TEST_F(SchemaObjectsTest, TheSchemaContextGivesItsLanguagesAndStoresItself) {
    auto context = make<ISchemaContext>(kSchemaContextClass);
    // Without languages the schema's texts are the language-less ones.
    EXPECT_EQ(context->getMainLanguage(), orsa::BasicString(u"#"));
    EXPECT_EQ(context->getDesignAlias(), 0);
    // The languages and the alias are set through the setup interface and read back through
    // ISchemaContext, which works because both belong to one object.
    auto setup = tavo::queryInterface<ISchemaContextSetup>(context.get());
    setup->setLanguages({{u"ru", u"Русский", u""}, {u"en", u"English", u"x"}});
    setup->setDesignAlias(1);
    context->setMainLanguage(u"ru");
    context->setSecondText(u"second");
    std::vector<LanguageEntry> languages{{u"old", u"", u""}};
    context->getLanguages(languages);
    ASSERT_EQ(languages.size(), 2u) << "the vector's old entries are replaced";
    EXPECT_EQ(languages[1].third, orsa::BasicString(u"x"));

    auto copy = make<ISchemaContext>(kSchemaContextClass);
    // The round trip must carry the main language, the second text, the alias and the language
    // list with its third fields.
    load(*copy, save(*context));
    EXPECT_EQ(copy->getMainLanguage(), orsa::BasicString(u"ru"));
    EXPECT_EQ(copy->getSecondText(), orsa::BasicString(u"second"));
    EXPECT_EQ(copy->getDesignAlias(), 1);
    std::vector<LanguageEntry> copied;
    copy->getLanguages(copied);
    EXPECT_EQ(copied, languages);
}

TEST_F(SchemaObjectsTest, TheSchemaValueHoldsASchemaAndOnlyAMetadataObject) {
    auto value = make<IGraphicalSchemaValue>(kGraphicalSchemaValueClass);
    auto schema = newSchema();
    addEveryKind(*schema);
    value->setSchema(schema.get());
    value->setFileName(u"out/order.qsh");
    value->setLinkedObject(schema.get());  // a schema is no metadata object
    InterfacePtr<IUnknown> linked;
    value->getLinkedObject(linked.put());
    EXPECT_FALSE(linked);
    EXPECT_TRUE(value->reservedCheck(nullptr));

    auto copy = make<IGraphicalSchemaValue>(kGraphicalSchemaValueClass);
    load(*copy, save(*value));
    EXPECT_EQ(copy->getFileName(), orsa::BasicString(u"out/order.qsh"));
    InterfacePtr<IGraphicalSchema> copied;
    copy->getSchema(copied.put());
    ASSERT_TRUE(copied);
    // Loading builds a schema of its own for the copy: a different object with the same element
    // ids, not a reference to the first.
    EXPECT_NE(copied.get(), schema.get());
    EXPECT_EQ(idsOf(*copied), idsOf(*schema));
}

}  // namespace
}  // namespace model_test
