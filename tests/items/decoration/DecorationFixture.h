// Decorations over the platform's real schema model: a process whose view class of
// decorations is DecorationItem and whose lines are lines that keep their ends in
// their line model, a schema to make elements in, and a fake control that also
// remembers the rectangles it is asked to re-lay lines in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"

#include "items/DecorationItem.h"

#include "../fakes/ElementViews.h"
#include "../fakes/FakeItemHost.h"
#include "../fakes/TestLineItem.h"

namespace drafel::testing {

// A line whose decorative flag and ends are its model's, and which frees the ends
// that lie on an item it is told to let go of.
class ModelLineItem : public TestLineItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<ModelLineItem, TestLineItem>(), com::endOfMap()};
        return map;
    }
    bool isDecorative() override {
        auto line = modelAs<ILineModel>();
        return line && line->isDecorative();
    }
    void detachItem(std::int32_t itemId) override {
        auto line = modelAs<ILineModel>();
        if (!line) return;
        schemamodel::LineBeginAnchor begin;
        if (line->getBeginLink(begin).itemId == itemId) line->setBeginLink({-1, begin.branch});
        if (line->getEndItemId() == itemId) line->setEndItemId(-1);
    }
};

// The fake control, with the rectangles of markLinesInRect.
class LineMarkingHost : public FakeItemHost {
  public:
    std::vector<tavo::Rect> markedRects;
    void markLinesInRect(const tavo::Rect& rect) override {
        markedRects.push_back(rect);
        FakeItemHost::markLinesInRect(rect);
    }
};

class DecorationFixture : public ::testing::Test {
  protected:
    DecorationFixture() : process(platform::createStandardProcess()) {
        for (std::int32_t kind = 0; kind < schemamodel::kElementKindCount; ++kind) {
            const GUID& viewClass = schemamodel::kViewClasses[kind];
            if (kind == kDecorationKind) registerTestItemAs<DecorationItem>(*process, viewClass);
            else if (kind == kLineKind) registerTestItemAs<ModelLineItem>(*process, viewClass);
            else registerTestItemAs(*process, viewClass);
        }
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
    }
    ~DecorationFixture() override {
        schema.reset();
        tavo::set_current_process(nullptr);
    }

    template <class Item>
    struct Element {
        tavo::InterfacePtr<IItemModel> model;
        Item* item = nullptr;  // lives as long as the model
    };

    // A decoration of the schema with its frame, shown by the fake control.
    Element<DecorationItem> addDecoration(const tavo::Rect& frame = {0, 0, 100, 60}) {
        Element<DecorationItem> made;
        made.model = createSchemaElement(*schema, kDecorationKind);
        if (!made.model) return made;
        made.model->setRect(frame);
        made.item = static_cast<DecorationItem*>(itemViewOf(*made.model));
        if (made.item) made.item->setOwner(&host);
        return made;
    }

    // A line of the schema between two items (-1 a free end), known to the fake
    // control by its id.
    Element<ModelLineItem> addLine(std::int32_t beginItem, std::int32_t endItem, bool decorative = true) {
        Element<ModelLineItem> made;
        made.model = createSchemaElement(*schema, kLineKind);
        if (!made.model) return made;
        auto line = tavo::queryInterface<ILineModel>(made.model.get());
        line->setBeginLink({beginItem, 0});
        line->setEndItemId(endItem);
        line->setDecorative(decorative);
        made.item = static_cast<ModelLineItem*>(itemViewOf(*made.model));
        host.itemsById[made.model->getId()] = made.item;
        return made;
    }

    // The decoration model behind an element.
    static tavo::InterfacePtr<IDecorationModel> decorationModel(const Element<DecorationItem>& element) {
        return tavo::queryInterface<IDecorationModel>(element.model.get());
    }

    // A decoration made by itself, bound to no model.
    tavo::InterfacePtr<IUnknown> newUnboundDecoration(DecorationItem*& item) {
        tavo::InterfacePtr<IUnknown> object;
        EXPECT_EQ(com::createInstance<DecorationItem>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        item = static_cast<DecorationItem*>(tavo::queryInterface<IDecorationItem>(object.get()).get());
        return object;
    }

    std::unique_ptr<TIKO_Process> process;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    LineMarkingHost host;

};

}  // namespace drafel::testing
