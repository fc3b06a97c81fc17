// Route points over the platform's real schema model: a process whose view class of
// every route-point kind is a small test kind over RoutePointItem, whose lines keep
// their ends in their line model, a schema to make elements in, and a fake control
// that hands out the attached-line records the lines' ends give.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"

#include "routepoints/RoutePointItem.h"

#include "TestRoutePoint.h"

#include "../items/decoration/DecorationFixture.h"

namespace drafel::testing {

// The fake control, answering the attached-line records from the lines' models.
class RoutePointHost : public LineMarkingHost {
  public:
    std::vector<tavo::InterfacePtr<IItemModel>>* lines = nullptr;
    void collectAttachedLines(std::uint32_t itemId, std::vector<AttachedLine>& records) override {
        FakeItemHost::collectAttachedLines(itemId, records);
        if (!lines) return;
        for (auto& model : *lines) {
            auto line = tavo::queryInterface<ILineModel>(model.get());
            schemamodel::LineBeginAnchor begin;
            line->getBeginLink(begin);
            const auto id = static_cast<std::uint32_t>(model->getId());
            if (begin.itemId == static_cast<std::int32_t>(itemId)) records.push_back({id, ports[{id, 1}], 1});
            if (line->getEndItemId() == static_cast<std::int32_t>(itemId)) records.push_back({id, ports[{id, 0}], 0});
        }
    }
    // The port of each line end, by (line id, begin flag); 0 when not given.
    std::map<std::pair<std::uint32_t, std::int32_t>, std::int32_t> ports;
};

// The switch point's view is `SwitchKind`, a test kind built on TestRoutePoint.
template <class SwitchKind = TestRoutePoint>
class RoutePointFixtureOf : public ::testing::Test {
  protected:
    RoutePointFixtureOf() : process(platform::createStandardProcess()) {
        for (std::int32_t kind = 0; kind < schemamodel::kElementKindCount; ++kind) {
            const GUID& viewClass = schemamodel::kViewClasses[kind];
            if (kind == kLineKind) registerTestItemAs<ModelLineItem>(*process, viewClass);
            else if (kind == kDecorationKind) registerTestItemAs(*process, viewClass);
            else if (kind == kSwitchPointKind) registerTestItemAs<SwitchKind>(*process, viewClass);
            else registerTestItemAs<TestRoutePoint>(*process, viewClass);
        }
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
        host.lines = &lineModels;
    }
    ~RoutePointFixtureOf() override {
        lineModels.clear();
        points.clear();
        schema.reset();
        tavo::set_current_process(nullptr);
    }

    // A route point of the schema with its frame, shown by the fake control.
    TestRoutePoint& addPoint(std::int32_t kind, const tavo::Rect& frame = {100, 100, 140, 140}) {
        points.push_back(createSchemaElement(*schema, kind));
        IItemModel& model = *points.back();
        model.setRect(frame);
        auto* item = static_cast<TestRoutePoint*>(itemViewOf(model));
        item->setOwner(&host);
        host.itemsById[model.getId()] = item;
        return *item;
    }

    // A line between two items (-1 a free end) with the ports of its ends.
    std::int32_t addLine(std::int32_t beginItem, std::int32_t endItem, bool decorative, std::int32_t beginPort = 0,
                         std::int32_t endPort = 0) {
        lineModels.push_back(createSchemaElement(*schema, kLineKind));
        IItemModel& model = *lineModels.back();
        auto line = tavo::queryInterface<ILineModel>(&model);
        line->setBeginLink({beginItem, 0});
        line->setEndItemId(endItem);
        line->setDecorative(decorative);
        const auto id = static_cast<std::uint32_t>(model.getId());
        host.ports[{id, 1}] = beginPort;
        host.ports[{id, 0}] = endPort;
        host.itemsById[model.getId()] = itemViewOf(model);
        return model.getId();
    }

    tavo::InterfacePtr<IRoutePointModel> routeModelOf(TestRoutePoint& point) {
        tavo::InterfacePtr<IUnknown> model;
        point.getModel(model);
        return tavo::queryInterface<IRoutePointModel>(model.get());
    }

    // A route point made by itself, bound to no model.
    tavo::InterfacePtr<IUnknown> newUnboundPoint(TestRoutePoint*& item) {
        tavo::InterfacePtr<IUnknown> object;
        EXPECT_EQ(com::createInstance<TestRoutePoint>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        item = static_cast<TestRoutePoint*>(static_cast<RoutePointItem*>(
            tavo::queryInterface<IRoutePointItem>(object.get()).get()));
        return object;
    }

    std::unique_ptr<TIKO_Process> process;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    std::vector<tavo::InterfacePtr<IItemModel>> points;
    std::vector<tavo::InterfacePtr<IItemModel>> lineModels;
    RoutePointHost host;
};

using RoutePointFixture = RoutePointFixtureOf<>;

}  // namespace drafel::testing
