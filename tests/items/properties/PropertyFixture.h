// Items of the platform's schema model under a fake control, for the common
// properties: a test item that can answer like a line (no frame to edit) and counts
// the frames it stores, a control that records which items had changed when each
// undo snapshot was asked for, a listener of property changes, and the palette's
// side of an edit.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/class_factory.h"
#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/schema_interfaces.h"
#include "services/item_property_events.h"
#include "services/ui_script.h"
#include "tavo/generic_value.h"
#include "tavo/resource_bundle.h"

#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"
#include "items/fakes/FakeItemHost.h"
#include "items/fakes/TestItem.h"

namespace drafel::testing {

class PropertyItem : public TestItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<PropertyItem, TestItem>(), com::endOfMap()};
        return map;
    }

    // Answers as a line does: no frame for Left, Top, Width and Height.
    bool frameless = false;
    // Frames stored through the position properties.
    int frameStores = 0;

    bool getFrameRect(tavo::Rect& rect) override { return !frameless && SchemaItem::getFrameRect(rect); }
    bool setFrameRect(const tavo::Rect& rect) override {
        if (frameless) return false;
        ++frameStores;
        return SchemaItem::setFrameRect(rect);
    }
};

// Records, at every undo snapshot, which of the watched models already hold the
// text colour `marker`: "RR---" means the first two had changed.
class SnapshotHost : public FakeItemHost {
  public:
    std::vector<IItemModel*> watched;
    tavo::Color marker = tavo::Color::fromRgb(0x0000FF);
    std::vector<std::string> snapshots;

    void pushUndoSnapshot(const orsa::BasicString& step) override {
        FakeItemHost::pushUndoSnapshot(step);
        std::string state;
        for (IItemModel* model : watched) {
            tavo::Color colour;
            model->getColor(2, colour);
            state += colour == marker ? 'R' : '-';
        }
        snapshots.push_back(state);
    }
};

// A listener advised on an item's connection point.
class PropertyListener : public com::ComObjectRoot, public IItemPropertyEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PropertyListener, IItemPropertyEvents>(), com::endOfMap()};
        return map;
    }
    std::vector<std::int32_t> changed;
    void onPropertyChanged(std::int32_t code) override { changed.push_back(code); }
    void onPropertyStateChanged(std::int32_t) override {}
    void onPropertiesChanged() override {}
    void onPropertyRefresh(std::int32_t) override {}
};

class PropertyFixture : public ::testing::Test {
  protected:
    PropertyFixture() : process(platform::createStandardProcess()) {
        for (const GUID& viewClass : schemamodel::kViewClasses) {
            IClassFactory* factory = com::makeObject<com::ClassFactory>(&com::createInstance<PropertyItem>);
            ClassRegistration record;
            record.clsid = viewClass;
            record.moduleName = "property tests";
            process->registerClass(record, factory);
            factory->Release();
        }
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
    }
    ~PropertyFixture() override {
        schema.reset();
        tavo::TextTable::clear();
        tavo::set_current_process(nullptr);
    }

    // Starts again with an empty schema (the old one goes with its elements).
    void newSchema() {
        schema.reset();
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
    }

    struct Element {
        tavo::InterfacePtr<IItemModel> model;
        PropertyItem* item = nullptr;  // lives as long as the model
    };
    // A decoration of the schema, shown by the fake control unless `owned` is false.
    Element addItem(bool owned = true) {
        Element made;
        EXPECT_TRUE(schema->createElement(made.model.put(), kDecorationKind, 0, 0));
        tavo::InterfacePtr<IUnknown> view;
        made.model->getView(view.put());
        auto base = tavo::queryInterface<ISchemaItemBase>(view.get());
        made.item = static_cast<PropertyItem*>(SchemaItem::fromBase(base.get()));
        if (owned) made.item->setOwner(&host);
        return made;
    }

    // The context the item reads its main language from.
    void giveLanguage(SchemaItem& item, const char16_t* code) {
        tavo::InterfacePtr<ISchemaContext> context;
        process->createObject(schemamodel::kSchemaContextClass, ISchemaContext::iid, context.putVoid());
        context->setMainLanguage(code);
        item.setSchemaContext(context.get());
    }

    tavo::InterfacePtr<PropertyListener> listenTo(SchemaItem& item) {
        auto listener = tavo::InterfacePtr<PropertyListener>::adopt(com::makeObject<PropertyListener>());
        std::uint32_t cookie = 0;
        item.connectionPoint().Advise(static_cast<IItemPropertyEvents*>(listener.get()), &cookie);
        return listener;
    }

    // What the palette does when the user sets a value with these items selected:
    // the same value on each, in selection order, through their property lists.
    static std::vector<bool> paletteSet(const std::vector<SchemaItem*>& selection, std::int32_t index,
                                        const tavo::GenericValue& value) {
        std::vector<bool> answers;
        for (SchemaItem* item : selection) {
            auto provider = tavo::queryInterface<IPropertyProvider>(static_cast<ISchemaItemBase*>(item));
            answers.push_back(provider && provider->setPropertyValue(index, value));
        }
        return answers;
    }

    // The message boxes shown so far ("message: text (answered ...)").
    std::vector<std::string> messages() {
        return platform::UIService::from(getUIService())->log().lines("message");
    }

    std::unique_ptr<TIKO_Process> process;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    SnapshotHost host;
};

// Value holders as the palette hands them over.
inline tavo::GenericValue numberValue(double n) {
    tavo::GenericValue value;
    value.assign(n);
    return value;
}
inline tavo::GenericValue textValue(const char16_t* text) {
    tavo::GenericValue value;
    value.assign(orsa::BasicString(text));
    return value;
}
inline tavo::GenericValue objectValue(IUnknown* object) {
    tavo::GenericValue value;
    value.assign(object);
    return value;
}

}  // namespace drafel::testing
