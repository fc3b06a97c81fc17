// Items over the platform's real schema model: a process whose view classes are
// the test item (the test line for lines), a schema to make elements in, a fake
// control, and the stored-form round trip through the platform's stream objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

#include "support/StoredForms.h"

#include "../fakes/ElementViews.h"
#include "../fakes/FakeItemHost.h"
#include "../fakes/TestItem.h"
#include "../fakes/TestLineItem.h"

namespace drafel::testing {

class ItemFixture : public ::testing::Test {
  protected:
    ItemFixture() : process(platform::createStandardProcess()) {
        for (std::int32_t kind = 0; kind < schemamodel::kElementKindCount; ++kind) {
            if (kind == kLineKind) registerTestItemAs<TestLineItem>(*process, schemamodel::kViewClasses[kind]);
            else registerTestItemAs(*process, schemamodel::kViewClasses[kind]);
        }
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
    }
    ~ItemFixture() override {
        schema.reset();
        tavo::set_current_process(nullptr);
    }

    // An element of `kind` added to the schema, and its item.
    struct Element {
        tavo::InterfacePtr<IItemModel> model;
        SchemaItem* item = nullptr;  // lives as long as the model
    };
    Element addElement(std::int32_t kind) {
        Element made;
        made.model = createSchemaElement(*schema, kind);
        if (made.model) made.item = itemViewOf(*made.model);
        return made;
    }

    // An item made by itself, bound to no model.
    tavo::InterfacePtr<IUnknown> newUnboundItem(SchemaItem*& item) {
        tavo::InterfacePtr<IUnknown> object;
        EXPECT_EQ(com::createInstance<TestItem>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(object.get());
        item = SchemaItem::fromBase(base.get());
        return object;
    }

    // A schema context of the platform whose main language is `code`.
    tavo::InterfacePtr<ISchemaContext> contextWithLanguage(const char16_t* code) {
        tavo::InterfacePtr<ISchemaContext> context;
        process->createObject(schemamodel::kSchemaContextClass, ISchemaContext::iid, context.putVoid());
        if (context) context->setMainLanguage(code);
        return context;
    }

    // The stored form of an item, written through a writer bound to a memory block.
    std::string save(IListStreamPersist& persistent) { return testing_support::saveToText(*process, persistent); }
    // Loads `text` through a reader; answers what the reader left unread.
    std::string load(IListStreamPersist& persistent, const std::string& text) {
        return testing_support::loadFromText(*process, persistent, text);
    }

    std::unique_ptr<TIKO_Process> process;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    FakeItemHost host;
};

}  // namespace drafel::testing
