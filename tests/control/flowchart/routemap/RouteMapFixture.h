// A flowchart control of the loaded module showing a route map of the platform's
// schema model, whose route points are the small test kind: points and lines are
// made in the schema and then shown, and what the user was told and what went to
// the message list can be read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schemamodel/class_ids.h"
#include "services/configuration_support.h"
#include "services/ui_script.h"

#include "../ControlFixture.h"
#include "../../../items/fakes/ElementViews.h"
#include "../../../items/fakes/TestItem.h"
#include "../../../routepoints/TestRoutePoint.h"

namespace drafel::testing {

class RouteMapFixture : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The module's route-point classes give way to the test kind.
        for (std::int32_t kind = kEntryPointKind; kind <= kSubprocessPointKind; ++kind) {
            const GUID& viewClass = schemamodel::kViewClasses[kind];
            for (const ClassRegistration& r : process->registrations())
                if (r.clsid == viewClass) process->revokeClass(r.cookie);
            registerTestItemAs<TestRoutePoint>(*process, viewClass);
        }
        object = newControl();
        control = &controlOf(object.get());
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
        control->owner().setFlowchartMode(false);
        platform::ConfigurationSupportRecorder::instance().reset();
    }
    void TearDown() override {
        platform::ConfigurationSupportRecorder::instance().reset();
        elements.clear();
        object.reset();
        schema.reset();
        ControlFixture::TearDown();
    }

    // A route point of the schema; shown once show() runs.
    std::int32_t addPoint(std::int32_t kind, const tavo::Rect& frame = {0, 0, 40, 40}) {
        elements.push_back(createSchemaElement(*schema, kind));
        elements.back()->setRect(frame);
        return elements.back()->getId();
    }
    // A line between two items (-1 a free end) at the given ports.
    std::int32_t addLine(std::int32_t begin, std::int32_t end, bool decorative = false, std::int32_t beginPort = 3,
                         std::int32_t endPort = 1, std::vector<tavo::Point> points = {{0, 0}, {10, 0}}) {
        elements.push_back(createSchemaElement(*schema, kLineKind));
        auto line = tavo::queryInterface<ILineModel>(elements.back().get());
        line->setPoints(points);
        line->setDecorative(decorative);
        line->setBeginLink({begin, 0});
        line->setBeginPort(beginPort);
        line->setEndItemId(end);
        line->setEndPort(endPort);
        return elements.back()->getId();
    }
    // The control shows the schema with what it holds now.
    void show() { control->owner().setSchema(schema.get()); }

    platform::UIService& ui() { return *platform::UIService::current(); }
    // The message boxes shown, in order.
    std::vector<std::string> messages() { return ui().log().lines("message"); }
    // The texts that went to the platform's message list, each after its item id.
    std::vector<std::string> itemMessages() {
        std::vector<std::string> out;
        for (const platform::ConfigurationCall* call :
             platform::ConfigurationSupportRecorder::instance().callsOf("addItemMessage"))
            out.push_back(std::to_string(call->numbers.at(0)) + " " +
                          orsa::toUtf8(orsa::BasicString(call->texts.at(0).c_str())));
        return out;
    }
    static std::string text(const char* key) { return orsa::toUtf8(loadModuleText(key)); }

    tavo::InterfacePtr<IUnknown> object;
    FlowchartControl* control = nullptr;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    std::vector<tavo::InterfacePtr<IItemModel>> elements;
};

}  // namespace drafel::testing
