// Items over the platform's schema model for the text tests: a process whose view
// classes are an item with a task description and a table of events, a schema to
// make elements of any kind in, a fake control, and listeners of property events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "com/class_factory.h"
#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "services/item_property_events.h"
#include "tavo/interface_ptr.h"
#include "tavo/resource_bundle.h"

#include "items/ItemEventDescriptor.h"
#include "items/fakes/FakeItemHost.h"
#include "items/fakes/TestItem.h"

namespace orsa {
inline void PrintTo(const BasicString& s, std::ostream* os) { *os << '"' << toUtf8(s) << '"'; }
}  // namespace orsa

namespace drafel::testing {

// Events as a route-point kind describes them; the model decides how many an
// element has (an action point 7, a sub-process point 6).
inline const tavo::TermPair kEventNames[] = {
    {u"BeforeStart", u"ПередСтартом"},   {u"OnExecute", u"ПриВыполнении"},  {u"Check", u"Проверка"},
    {u"OnCreate", u"ПриСоздании"},       {u"BeforeEnd", u"ПередКонцом"},    {u"OnEnd", u"ПриКонце"},
    {u"Interactive", u"Интерактивно"},
};
inline const char16_t* const kEventTitles[] = {
    u"Before start\nRuns first", u"On execute", u"Check", u"On create", u"Before end", u"On end", u"Interactive",
};
inline constexpr std::int32_t kDescribedEvents = 7;

// A point that keeps a task description (as action and sub-process points do) and
// describes the events of the table above.
class TextTestItem : public TestItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {
            com::entryAs<TextTestItem, ISchemaItemBase, kTestItemCategory>(), com::chain<TextTestItem, SchemaItem>(),
            com::endOfMap()};
        return map;
    }

    orsa::BasicString taskDescription;

    void getTaskDescription(orsa::BasicString& description) override { description = taskDescription; }
    void setTaskDescription(const orsa::BasicString& description) override { taskDescription = description; }
    void getEventDescriptor(std::int32_t index, PropertyDescriptor& descriptor) override {
        if (index < 0 || index >= kDescribedEvents) return;
        buildItemEventDescriptor(descriptor, kEventTitles[index], u"Events", &kEventNames[index]);
    }
};

// Records the property codes it hears.
class PropertyListener : public com::ComObjectRoot, public IItemPropertyEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PropertyListener, IItemPropertyEvents>(),
                                                  com::endOfMap()};
        return map;
    }
    std::vector<std::int32_t> changed;
    void onPropertyChanged(std::int32_t code) override { changed.push_back(code); }
    void onPropertyStateChanged(std::int32_t) override {}
    void onPropertiesChanged() override {}
    void onPropertyRefresh(std::int32_t) override {}
};

class TextsFixture : public ::testing::Test {
  protected:
    TextsFixture() : process(platform::createStandardProcess()) {
        // Labels read from the bundle show as their keys.
        tavo::TextTable::clear();
        for (const GUID& viewClass : schemamodel::kViewClasses) {
            IClassFactory* factory = com::makeObject<com::ClassFactory>(&com::createInstance<TextTestItem>);
            ClassRegistration record;
            record.clsid = viewClass;
            record.moduleName = "text tests";
            process->registerClass(record, factory);
            factory->Release();
        }
        startNewSchema();
        process->createObject(schemamodel::kSchemaContextClass, ISchemaContext::iid, context.putVoid());
        context->setMainLanguage(u"en");
    }
    ~TextsFixture() override {
        schema.reset();
        context.reset();
        tavo::set_current_process(nullptr);
    }

    // An empty schema in place of the one the elements were made in (names are
    // unique within a schema).
    void startNewSchema() {
        schema.reset();
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
    }

    // An element of `kind` in the schema, its item bound to it and given the
    // schema context (as the control does with items it shows).
    struct Element {
        tavo::InterfacePtr<IItemModel> model;
        TextTestItem* item = nullptr;  // lives as long as the model
    };
    Element addElement(std::int32_t kind) {
        Element made;
        EXPECT_TRUE(schema->createElement(made.model.put(), kind, 0, 0));
        if (!made.model) return made;
        tavo::InterfacePtr<IUnknown> view;
        made.model->getView(view.put());
        auto base = tavo::queryInterface<ISchemaItemBase>(view.get());
        made.item = static_cast<TextTestItem*>(SchemaItem::fromBase(base.get()));
        made.item->setSchemaContext(context.get());
        return made;
    }

    // An item bound to no model.
    tavo::InterfacePtr<IUnknown> newUnboundItem(TextTestItem*& item) {
        tavo::InterfacePtr<IUnknown> object;
        EXPECT_EQ(com::createInstance<TextTestItem>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        item = static_cast<TextTestItem*>(SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(object.get()).get()));
        return object;
    }

    // A listener advised on the item's connection point.
    tavo::InterfacePtr<PropertyListener> listenTo(SchemaItem& item) {
        auto listener = tavo::InterfacePtr<PropertyListener>::adopt(com::makeObject<PropertyListener>());
        std::uint32_t cookie = 0;
        EXPECT_EQ(item.connectionPoint().Advise(static_cast<IItemPropertyEvents*>(listener.get()), &cookie), S_OK);
        return listener;
    }

    static tavo::LocalWString texts(std::initializer_list<tavo::LocalWString::Entry> entries) {
        tavo::LocalWString out;
        for (const auto& [language, text] : entries) out.setString(language, text);
        return out;
    }

    std::unique_ptr<TIKO_Process> process;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    tavo::InterfacePtr<ISchemaContext> context;
    FakeItemHost host;
};

}  // namespace drafel::testing
