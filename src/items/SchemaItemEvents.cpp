// Script event handlers of an item: the handler names the model keeps per event,
// reported to the platform and offered to the property lists of the route points.
// Which events there are is the model's business; an item whose model has no
// events interface has no events.
#include "interfaces/ISchemaOwner.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

bool isEventIndex(std::int32_t index, std::int32_t count) { return index >= 0 && index < count; }

}  // namespace

IEventHandlersModel* SchemaItem::getEventHandlersModel() {
    // The model keeps its interface for as long as it lives, so the pointer stays
    // good after our reference goes.
    return modelAs<IEventHandlersModel>().get();
}

// --- IItemEventHandlers: the platform's view, bound-checked -------------------------

std::int32_t SchemaItem::getEventCount() {
    IEventHandlersModel* handlers = getEventHandlersModel();
    return handlers ? handlers->getEventCount() : 0;
}

void SchemaItem::getEventNames(std::int32_t index, StringTriple& names) {
    IEventHandlersModel* handlers = getEventHandlersModel();
    if (!handlers || !isEventIndex(index, handlers->getEventCount())) return;
    PropertyDescriptor descriptor;
    getEventDescriptor(index, descriptor);
    names.first = descriptor.englishName;
    names.second = descriptor.russianName;
    names.third = descriptor.title;
}

orsa::BasicString& SchemaItem::getEventHandler(orsa::BasicString& name, std::int32_t index) {
    IEventHandlersModel* handlers = getEventHandlersModel();
    if (handlers && isEventIndex(index, handlers->getEventCount())) handlers->getEventHandler(name, eventModelId(index));
    else name = orsa::BasicString();
    return name;
}

std::int32_t SchemaItem::eventModelId(std::int32_t position) { return position; }

// --- the route points' event properties -----------------------------------------------

std::int32_t SchemaItem::countEventProperties() {
    // A plain flowchart has no script behind it, so it shows no events.
    ISchemaOwner* owner = schemaOwner();
    if (!owner || owner->isFlowchartMode()) return 0;
    return getEventCount();
}

// The callers work out in-range model ids, so these pass the id on unchecked.
orsa::BasicString& SchemaItem::getEventHandlerName(orsa::BasicString& name, std::int32_t modelId) {
    if (IEventHandlersModel* handlers = getEventHandlersModel()) handlers->getEventHandler(name, modelId);
    else name = orsa::BasicString();
    return name;
}

void SchemaItem::setEventHandlerName(std::int32_t modelId, const orsa::BasicString& name) {
    if (IEventHandlersModel* handlers = getEventHandlersModel()) handlers->setEventHandler(modelId, name);
}

}  // namespace drafel
