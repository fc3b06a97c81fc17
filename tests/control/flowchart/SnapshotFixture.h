// Schemas made for the control to show, and the control's stored forms as text: what
// the binding, stored-state and undo tests share.
#pragma once

#include <string>
#include <vector>

#include "SelectionFixture.h"
#include "control/base/StateBlocks.h"
#include "foundation/ComUtilities.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/list_stream.h"
#include "tavo/resource_bundle.h"

namespace drafel::testing {

// What one element of a test schema carries.
struct ElementSpec {
    std::int32_t kind = 0;
    tavo::Rect rect{0, 0, 40, 30};
    std::int32_t zOrder = 0;
    std::int32_t tabIndex = -1;
    std::int32_t groupId = 0;
};

// The form's state behind ControlBase's guarded setters (edit state 1 is refused
// outside a form), reached the way a derived class reaches it.
struct FormState : FlowchartControl {
    static std::int32_t& editStateOf(FlowchartControl& c) { return c.*(&FormState::editState); }
    static std::int32_t& modeOf(FlowchartControl& c) { return c.*(&FormState::mode); }
    static bool& lockedOf(FlowchartControl& c) { return c.*(&FormState::locked); }
};

class SnapshotFixture : public SelectionFixture {
  protected:
    void TearDown() override {
        tavo::TextTable::clear();
        SelectionFixture::TearDown();
    }

    // A schema of the platform's model with view properties in `zOrderMode`.
    tavo::InterfacePtr<IGraphicalSchema> newSchema(const std::vector<ElementSpec>& elements,
                                                   std::int32_t zOrderMode = 1) {
        tavo::InterfacePtr<IGraphicalSchema> schema;
        createGraphicalSchema(schema);
        tavo::InterfacePtr<IViewProperties> view;
        createViewProperties(view);
        EXPECT_TRUE(schema && view);
        view->setZOrderMode(zOrderMode);
        schema->setExtension(view.get());
        for (const ElementSpec& spec : elements) {
            tavo::InterfacePtr<IItemModel> model = createSchemaElement(*schema, spec.kind);
            model->setRect(spec.rect);
            model->setZOrder(spec.zOrder);
            model->setTabIndex(spec.tabIndex);
            model->setGroupId(spec.groupId);
        }
        return schema;
    }
    static tavo::InterfacePtr<IViewProperties> viewOf(IGraphicalSchema& schema) {
        tavo::InterfacePtr<IUnknown> source;
        schema.getViewProperties(source.put());
        return tavo::queryInterface<IViewProperties>(source.get());
    }

    // The ids of the control's items in list order.
    std::vector<std::int32_t> itemIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& held : control->items) ids.push_back(held->getId());
        return ids;
    }
    std::vector<std::uint32_t> selectedIds() const {
        std::vector<std::uint32_t> ids;
        control->getSelectedItemIds(ids);
        return ids;
    }
    tavo::Rect rectOf(std::int32_t id) {
        tavo::Rect rect{};
        if (auto item = control->findItemById(id)) item->getRect(rect);
        return rect;
    }
    // Selects by ids directly, the first one current.
    void selectIds(const std::vector<std::int32_t>& ids) {
        control->selection.clear();
        for (std::int32_t id : ids) control->selection.push_back(control->findItemById(id));
        control->currentItemId = ids.empty() ? -1 : ids.front();
    }

    // Stored forms as text.
    static std::string textOf(const std::function<void(IListOutStreamHolder*)>& write) {
        auto block = stateblocks::newBlock(platform::kMemoryBlockClass);
        stateblocks::writeTo(*block, write);
        return stateblocks::contents(*block);
    }
    static void readText(const std::string& text, const std::function<void(IListInStreamHolder*)>& read) {
        auto block = stateblocks::blockWith(platform::kMemoryBlockClass, text.data(), text.size());
        stateblocks::readFrom(*block, read);
    }
    std::string stateText(FlowchartControl& c) {
        return textOf([&](IListOutStreamHolder* writer) { c.saveControlState(writer); });
    }
    std::string stateText() { return stateText(*control); }
    static std::string schemaText(IGraphicalSchema* schema) {
        auto persist = tavo::queryInterface<IListStreamPersist>(schema);
        return textOf([&](IListOutStreamHolder* writer) { persist->save(writer); });
    }
    // The form properties' list as the control writes it.
    std::string propertiesText() {
        return textOf([&](IListOutStreamHolder* writer) { control->writeControlProperties(writer); });
    }
};

}  // namespace drafel::testing
