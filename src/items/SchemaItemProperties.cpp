// The sixteen common properties of every item.
//
// Placeholder bodies: they answer what an item without a model answers, until the
// common properties are built in this file.
#include "items/SchemaItem.h"

namespace drafel {

void SchemaItem::getPropertyDescriptor(std::int32_t, PaletteRecord&) {}

void SchemaItem::getPropertyType(std::int32_t, GUID&) {}

void SchemaItem::getPropertyValueList(std::int32_t, IUnknown*) {}

std::int32_t SchemaItem::getPropertyAccess(std::int32_t) { return 0; }

void SchemaItem::getPropertyValue(std::int32_t, tavo::GenericValue&) {}

bool SchemaItem::setPropertyValue(std::int32_t, const tavo::GenericValue&) { return false; }

bool SchemaItem::isInFlowchartMode() { return true; }

void SchemaItem::fillPlacementChoices(IUnknown*) {}

void SchemaItem::loadPlacementPictures() { setPlacementPicturesLoaded(); }

}  // namespace drafel
