// Telling the property palette what the selection holds: the selected items'
// properties, the schema's own with nothing selected, or nothing at all.
#include "control/flowchart/FlowchartControl.h"

#include "foundation/ServiceGetters.h"
#include "services/property_palette.h"

namespace drafel {

namespace {

// The stand-in for an empty selection among the ids last shown.
const std::vector<std::uint32_t> kEmptySelectionIds{0};

// The property providers of the selected items, in selection order; an item without
// one leaves a null entry. `held` keeps the references for as long as the list is used.
std::vector<::IPropertyProvider*> selectionProviders(const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection,
                                                   std::vector<tavo::InterfacePtr<IPropertyProvider>>& held) {
    std::vector<::IPropertyProvider*> providers;
    for (const auto& item : selection) {
        held.push_back(tavo::queryInterface<IPropertyProvider>(item.get()));
        providers.push_back(held.back().get());
    }
    return providers;
}

}  // namespace

void OwnerPart::onSelectionChanged(bool force) {
    FlowchartControl& c = control();
    c.refreshFormatState();

    // Held for the whole report and released on every way out of it.
    const tavo::InterfacePtr<IUnknown> styleContext = c.contextObject;
    if (IUIService* ui = getUIService())
        for (std::int32_t kind = 0; kind < 3; ++kind) ui->setColorChoice(styleContext.get(), kind);

    std::vector<std::uint32_t> ids;
    c.getSelectedItemIds(ids);
    if (ids.empty()) ids = kEmptySelectionIds;
    IPropertyPalette* palette = getPropertyPalette();

    if (!force && ids == c.inspectorIds) {
        if (palette) palette->refresh(false);
        return;
    }
    const bool wasEmpty = c.inspectorIds == kEmptySelectionIds;
    c.inspectorIds = ids;

    if (c.selection.empty()) {
        if (c.getMode() == 0 && !c.schemaPropertiesOnEmptySelection) {
            // The host edits the form: its site shows what it likes.
            if (auto site = tavo::queryInterface<IControlSite>(c.getOwner())) site->onSelectionCleared();
        } else if (!c.schemaPropertiesOnFocusOnly || c.hasFocus()) {
            if (palette) {
                palette->reset();
                palette->fill({static_cast<IPropertyProvider*>(&c)});
                palette->refresh(false);
            }
            c.propertyEvents.fireChanged();
        }
        return;
    }

    std::vector<tavo::InterfacePtr<IPropertyProvider>> held;
    const std::vector<::IPropertyProvider*> providers = selectionProviders(c.selection, held);
    if (palette) {
        palette->reset();
        palette->fill(providers);
        palette->refresh(false);
    }
    c.propertyEvents.fireChanged();

    // A fresh selection, or an item just placed, puts the palette on the first property.
    if (!(wasEmpty || c.showNewItemProperties) || ids == kEmptySelectionIds) return;
    tavo::InterfacePtr<ISchemaItem> first = c.findItemById(static_cast<std::int32_t>(ids.front()));
    auto provider = tavo::queryInterface<IPropertyProvider>(first.get());
    if (!provider) return;
    PaletteRecord record;
    provider->getPropertyDescriptor(0, record);
    if (palette) palette->showEntry(PaletteEntry{record.title, record.description, record.category, false});
    if (c.showNewItemProperties) {
        c.showNewItemProperties = false;
        if (palette && palette->canActivate()) palette->activate(true);
    }
}

void OwnerPart::showSelectionProperties() {
    FlowchartControl& c = control();
    IPropertyPalette* palette = getPropertyPalette();
    if (!palette) return;
    // With nothing selected the schema's own properties, whether or not the empty
    // selection was reported before.
    if (c.selection.empty()) {
        palette->replaceProviders({static_cast<IPropertyProvider*>(&c)});
        return;
    }
    std::vector<tavo::InterfacePtr<IPropertyProvider>> held;
    palette->replaceProviders(selectionProviders(c.selection, held));
}

}  // namespace drafel
