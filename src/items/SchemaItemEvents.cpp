// Script event handlers of an item.
//
// Placeholder bodies: an item without events, until event handlers are built in
// this file.
#include "items/SchemaItem.h"

namespace drafel {

std::int32_t SchemaItem::getEventCount() { return 0; }

void SchemaItem::getEventNames(std::int32_t, StringTriple&) {}

orsa::BasicString& SchemaItem::getEventHandler(orsa::BasicString& name, std::int32_t) {
    name = orsa::BasicString();
    return name;
}

std::int32_t SchemaItem::countEventProperties() { return 0; }

orsa::BasicString& SchemaItem::getEventHandlerName(orsa::BasicString& name, std::int32_t) {
    name = orsa::BasicString();
    return name;
}

void SchemaItem::setEventHandlerName(std::int32_t, const orsa::BasicString&) {}

IEventHandlersModel* SchemaItem::getEventHandlersModel() { return nullptr; }

}  // namespace drafel
