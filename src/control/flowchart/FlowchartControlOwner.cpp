// The owner interface's own operations: redraws, route-point refresh, item and
// handler-name look-ups, the host's zoom and the schema's owner object.
#include "control/flowchart/FlowchartControl.h"

#include "interfaces/ISchemaHostContext.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/IRoutePointItem.h"
#include "schemamodel/item_interfaces.h"
#include "win/muldiv.h"

namespace drafel {

void OwnerPart::redraw() { control().ControlBase::redraw(false); }

void FlowchartControl::redraw(std::int32_t flag) { ControlBase::redraw(flag != 0); }

IUnknown** FlowchartControl::getOwnerObject(IUnknown** out) {
    if (!out) return out;
    *out = nullptr;
    if (hostContext) hostContext->getOwnerObject(out);
    return out;
}

void OwnerPart::refreshRoutePoints() {
    FlowchartControl& c = control();
    // A copy: a refresh may change the schema and with it the list.
    const std::vector<tavo::InterfacePtr<ISchemaItem>> snapshot = c.items;
    for (const auto& entry : snapshot) {
        auto item = tavo::queryInterface<ISchemaItem>(entry.get());
        if (auto point = tavo::queryInterface<IRoutePointItem>(item.get())) point->refresh();
    }
    c.ControlBase::redraw(false);
}

IUnknown** OwnerPart::findItemObject(IUnknown** out, std::int32_t id) {
    if (!out) return out;
    *out = nullptr;
    if (auto item = control().findItemById(id)) item->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(out));
    return out;
}

bool OwnerPart::isNameUsed(const orsa::BasicString& name, std::int32_t elementId, std::int32_t eventIndex) {
    IGraphicalSchema* schema = control().getCurrentSchema();
    if (!schema) return false;
    // Both counts are asked again at every step: nothing here changes them, but the
    // schema's own answers are the ones that hold.
    for (std::int32_t i = 0; i < schema->getElementCount(); ++i) {
        tavo::InterfacePtr<IItemModel> element;
        if (!schema->getElement(element.put(), i) || !element) continue;
        auto handlers = tavo::queryInterface<IEventHandlersModel>(element.get());
        if (!handlers) continue;
        const std::int32_t id = element->getId();
        for (std::int32_t j = 0; j < handlers->getEventCount(); ++j) {
            if (id == elementId && j == eventIndex) continue;  // the handler being edited
            orsa::BasicString handler;
            handlers->getEventHandler(handler, j);
            if (handler == name) return true;
        }
    }
    return false;
}

void OwnerPart::setZoom(std::int32_t percent) {
    FlowchartControl& c = control();
    if (c.zoomDenominator == percent) return;
    c.zoomDenominator = percent;
    // The font handle is made for one percent; make it again only when that changes.
    if (c.fontScalePercent != percent) {
        c.fontScalePercent = percent;
        c.applyFont(visual::kFont, c.font, percent);
    }
    c.updateScrollBars();
    c.ControlBase::redraw(false);
    if (IUIService* ui = getUIService()) ui->updateCommands(&c, 0);
}

std::int32_t OwnerPart::getZoom() { return control().zoomDenominator; }

bool OwnerPart::checkSchema() { return control().routeMapCheck.checkSchema(); }

// --- owner slots whose subjects the control does not have: each fails naming itself ----------

void OwnerPart::getModuleContext(IUnknown**, IUnknown**, IUnknown**, IUnknown**, IUnknown**) {
    failUnavailable("FlowchartControl::getModuleContext");
}

}  // namespace drafel
