// A control with a few decorations of its own schema, named for the tests, and a
// sink on its script events that records their names in order.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "com/object.h"
#include "quent/form_control.h"
#include "schemamodel/item_interfaces.h"
#include "../../items/fakes/ElementViews.h"

namespace drafel::testing {

// Records the script events it is sent: "Selection", "OnActivate".
class ControlEventRecorder : public com::ComObjectRoot, public IControlEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ControlEventRecorder, IControlEvents>(),
                                                  com::endOfMap()};
        return map;
    }
    // The event is logged before the hook runs, so a hook that looks at the log finds its own
    // event there. An index other than 0 or 1 is logged as "event?" rather than dropped, which
    // makes an unexpected event show up in a comparison.
    bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& parameters) override {
        log.push_back(eventIndex == 0 ? "Selection" : eventIndex == 1 ? "OnActivate" : "event?");
        parameterCounts.push_back(parameters.size());
        if (onEvent) onEvent(eventIndex);
        return answer;
    }

    std::vector<std::string> log;
    // Grows together with log: entry n is the number of parameters of event n.
    std::vector<std::size_t> parameterCounts;
    // Returned to the control from each event; a test sets it to false to give the other answer.
    bool answer = true;
    std::function<void(std::int32_t)> onEvent;
};

class SelectionFixture : public ControlFixture {
  protected:
    using Log = std::vector<std::string>;

    // The recorder is connected last, once the control exists, and the cookie from Advise is kept
    // for disconnecting it.
    void SetUp() override {
        ControlFixture::SetUp();
        unknown = newControl();
        control = &controlOf(unknown.get());
        recorder = com::makeObject<ControlEventRecorder>();
        auto container = tavo::queryInterface<IConnectionPointContainer>(unknown.get());
        ASSERT_EQ(container->FindConnectionPoint(IControlEvents::iid, eventPoint.put()), S_OK);
        ASSERT_EQ(eventPoint->Advise(recorder, &cookie), S_OK);
    }
    void TearDown() override {
        // The check covers a SetUp that stopped before the connection point was found.
        // Disconnecting comes first, so the recorder hears nothing of the teardown that follows.
        if (eventPoint) eventPoint->Unadvise(cookie);
        eventPoint.reset();
        models.clear();
        control = nullptr;
        unknown.reset();
        // Gives back the reference from makeObject; the connection's own reference is a separate
        // one.
        if (recorder) recorder->Release();
        ControlFixture::TearDown();
    }

    // A decoration of the control's schema, shown by the control, known as `name`.
    ISchemaItem* add(const std::string& name, std::int32_t group = 0, bool hyperlink = false) {
        IGraphicalSchema* schema = control->getCurrentSchema();
        EXPECT_NE(schema, nullptr);
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(*schema, 0);
        model->setRect({10, 10, 60, 40});
        model->setGroupId(group);
        model->setHyperlink(hyperlink);
        SchemaItem* view = itemViewOf(*model);
        auto* item = static_cast<ISchemaItem*>(view);
        item->setOwner(control);
        // Once the control follows its schema it may show the element by itself.
        if (!control->isInSelection(item) &&
            std::none_of(control->items.begin(), control->items.end(), [item](auto& held) { return held.get() == item; }))
            control->items.emplace_back(item);
        // Using a name again replaces both entries, and the earlier element can then no longer be
        // reached by name.
        models[name] = model;
        named[name] = item;
        return item;
    }
    // An unknown name throws from at() instead of adding an empty entry to the map.
    ISchemaItem* item(const std::string& name) { return named.at(name); }
    std::int32_t idOf(const std::string& name) { return named.at(name)->getId(); }

    // The selection by names, in selection order.
    std::vector<std::string> selectedNames() {
        std::vector<std::string> names;
        // Walking the selection on the outside keeps its order. An item held twice is listed
        // twice, and one that was not added by name is left out.
        for (const auto& held : control->selection)
            for (const auto& [name, it] : named)
                if (it == held.get()) names.push_back(name);
        return names;
    }
    std::string currentName() {
        for (const auto& [name, it] : named)
            if (it->getId() == control->currentItemId) return name;
        // "-" stands for no current item, "?" for an id that none of the named items has.
        return control->currentItemId == -1 ? "-" : "?";
    }
    void select(const std::vector<std::string>& names, const std::string& current) {
        // Writes the selection and the current id directly, without addToSelection, so a test can
        // start from a state in which the current item is not among the selected ones.
        control->selection.clear();
        for (const auto& name : names) control->selection.emplace_back(item(name));
        control->currentItemId = current == "-" ? -1 : idOf(current);
    }

    tavo::InterfacePtr<IUnknown> unknown;
    // Borrowed from unknown, which holds the reference; cleared before that is released.
    FlowchartControl* control = nullptr;
    ControlEventRecorder* recorder = nullptr;
    tavo::InterfacePtr<IConnectionPoint> eventPoint;
    std::uint32_t cookie = 0;
    std::map<std::string, tavo::InterfacePtr<IItemModel>> models;
    // Plain pointers without a reference, valid only as long as the item is held elsewhere.
    std::map<std::string, ISchemaItem*> named;
};

}  // namespace drafel::testing
