/*
 * Implements the lookup table, the indexed accessors and the creation of the view-properties
 * object. Clients reach its interfaces through interfaceMap, and the accessors read and write the
 * one settings_ value. Indexes outside the arrays are ignored without an error.
 */
#include "view_properties.h"

#include "platform/catalog.h"
#include "schemamodel/class_ids.h"

namespace schemamodel {

namespace {
// A namespace-scope object, so its constructor runs during static initialisation and ties the
// class id to the factory.
platform::PlatformClassRegistration viewPropertiesClass{kViewPropertiesClass, &com::createInstance<ViewProperties>, {},
                                                        "ViewProperties"};
}  // namespace

const com::InterfaceEntry* ViewProperties::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ViewProperties, IViewProperties>(),
                                              com::entry<ViewProperties, ISchemaExtension>(),
                                              com::entry<ViewProperties, IExtensionNotices>(), com::endOfMap()};
    return map;
}

// An index outside leaves the caller's colour as it was, so the caller should initialise it first.
void ViewProperties::getColor(std::int32_t index, tavo::Color& colour) {
    if (index >= 0 && index < kViewColorCount) colour = settings_.colors[static_cast<std::size_t>(index)];
}

void ViewProperties::setColor(std::int32_t index, const tavo::Color& colour) {
    if (index >= 0 && index < kViewColorCount) settings_.colors[static_cast<std::size_t>(index)] = colour;
}

// An index outside gives a default-constructed value.
tavo::Value ViewProperties::getPrintSetting(std::int32_t index) {
    if (index < 0 || index >= kPrintSettingCount) return {};
    return settings_.printSettings[static_cast<std::size_t>(index)];
}

void ViewProperties::setPrintSetting(std::int32_t index, const tavo::Value& value) {
    if (index >= 0 && index < kPrintSettingCount) settings_.printSettings[static_cast<std::size_t>(index)] = value;
}

tavo::InterfacePtr<IUnknown> makeViewProperties() {
    auto* object = com::makeObject<ViewProperties>();  // holds one reference
    // adopt takes over the reference from makeObject without adding another. The cast selects one
    // of the object's several interface bases for the conversion to IUnknown.
    return tavo::InterfacePtr<IUnknown>::adopt(static_cast<IViewProperties*>(object));
}

}  // namespace schemamodel
