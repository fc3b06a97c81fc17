// What the editing services' tests share: the module loaded into a process with a
// control whose schema makes the items, and a fake edit context holding those items
// for a service under test. Items are decorations (shapes) or lines of that schema.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeEditContext.h"
#include "../control/flowchart/ControlFixture.h"
#include "../items/fakes/ElementViews.h"
#include "services/command_state_script.h"
#include "services/ui_script.h"

namespace drafel::testing {

class ServiceFixture : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        object = newControl();
        control = &controlOf(object.get());
        ui = platform::UIService::current();
    }
    void TearDown() override {
        context.itemList.clear();
        context.selected.clear();
        models.clear();
        control = nullptr;
        object.reset();
        ControlFixture::TearDown();
    }

    // A shape (a decoration) or a line of the control's schema with the rectangle,
    // held by the fake context's item list, in z-order after the ones before.
    ISchemaItem* addItem(const tavo::Rect& rect, bool line = false) {
        IGraphicalSchema* schema = control->getCurrentSchema();
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(*schema, line ? 1 : 0);
        model->setRect(rect);
        auto* item = static_cast<ISchemaItem*>(itemViewOf(*model));
        item->setZOrder(static_cast<std::int32_t>(context.itemList.size()));
        context.itemList.emplace_back(item);
        models.push_back(model);
        return item;
    }
    // The same item added to the control itself.
    ISchemaItem* addToControl(const tavo::Rect& rect, bool line = false) {
        ISchemaItem* item = addItem(rect, line);
        item->setOwner(control);
        control->items.emplace_back(item);
        return item;
    }
    void selectInContext(const std::vector<ISchemaItem*>& items) {
        context.selected.clear();
        for (ISchemaItem* item : items) context.selected.emplace_back(item);
    }
    static tavo::Rect rectOf(ISchemaItem* item) {
        tavo::Rect rect{};
        item->getRect(rect);
        return rect;
    }
    // A fresh command-state object of the stand-in for `command` (list entry `index`),
    // held: targets may query it, which a stack object would not survive.
    struct HeldState {
        tavo::InterfacePtr<ICommandUIState> held;
        platform::ScriptedCommandState* state = nullptr;
        platform::ScriptedCommandState* operator->() const { return state; }
        platform::ScriptedCommandState& operator*() const { return *state; }
    };
    static HeldState newState(const tavo::CompositeID& command, std::int32_t index = 0) {
        auto* made = com::makeObject<platform::ScriptedCommandState>();
        HeldState held{tavo::InterfacePtr<ICommandUIState>(static_cast<ICommandUIState*>(made)), made};
        static_cast<ICommandUIState*>(made)->Release();
        made->setCommand(command, index);
        return held;
    }
    // The calls the context saw, then forgotten.
    std::vector<std::string> takeCalls() { return std::exchange(context.calls, {}); }

    tavo::InterfacePtr<IUnknown> object;
    FlowchartControl* control = nullptr;
    platform::UIService* ui = nullptr;
    FakeEditContext context;
    std::vector<tavo::InterfacePtr<IItemModel>> models;
};

}  // namespace drafel::testing
