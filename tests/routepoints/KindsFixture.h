// The route-point kinds as the module makes them, in a route map shown by a real
// control in a window: the insertion tools place them with the mouse, and the
// helpers read the points, their attached lines and the undo steps.
#pragma once

#include <string>
#include <vector>

#include "control/flowchart/KeyboardFixture.h"
#include "interfaces/ILineItem.h"
#include "platform/input.h"
#include "schemamodel/class_ids.h"

namespace drafel::testing {

class KindsFixture : public KeyboardFixture {
  protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, routeMap.putVoid());
        control->flowchartMode = false;
        control->setCurrentSchema(routeMap.get());
        control->setGridEnabled(false);
    }
    void TearDown() override {
        KeyboardFixture::TearDown();
        routeMap.reset();
    }

    void mouse(platform::InputEvent::Kind kind, std::int32_t x, std::int32_t y, std::uint32_t modifiers = 0) {
        platform::InputEvent event;
        event.kind = kind;
        event.button = platform::Button::left;
        event.x = x;
        event.y = y;
        event.modifiers = modifiers;
        platform::deliverInputEvent(event);
    }
    void click(const tavo::Point& at) {
        mouse(platform::InputEvent::Kind::buttonDown, at.x, at.y);
        mouse(platform::InputEvent::Kind::buttonUp, at.x, at.y);
    }
    // Places a point of the kind with its tool, dragged from one corner to the other;
    // answers the new point (the current item).
    tavo::InterfacePtr<ISchemaItem> place(std::int32_t kind, const tavo::Rect& rect) {
        control->insertion.chooseTool(kind);
        mouse(platform::InputEvent::Kind::buttonDown, rect.left, rect.top);
        mouse(platform::InputEvent::Kind::pointerMove, rect.right, rect.bottom);
        mouse(platform::InputEvent::Kind::buttonUp, rect.right, rect.bottom);
        return control->findItemById(control->currentItemId);
    }

    // The lines attached to the item, as the control records them.
    std::vector<AttachedLine> linesOf(ISchemaItem& item) {
        std::vector<AttachedLine> lines;
        control->collectAttachedLines(static_cast<std::uint32_t>(item.getId()), lines);
        return lines;
    }
    // The ports the begins of the item's lines are attached at, in record order.
    std::vector<std::int32_t> exitPorts(ISchemaItem& item) {
        std::vector<std::int32_t> ports;
        for (const AttachedLine& line : linesOf(item))
            if (line.endFlag == kLineBeginEnd) ports.push_back(line.port);
        return ports;
    }
    std::int32_t elementCount() { return routeMap->getElementCount(); }
    tavo::InterfacePtr<ILineItem> lineById(std::uint32_t id) {
        return tavo::queryInterface<ILineItem>(control->findItemById(static_cast<std::int32_t>(id)).get());
    }

    tavo::InterfacePtr<IGraphicalSchema> routeMap;
};

}  // namespace drafel::testing
