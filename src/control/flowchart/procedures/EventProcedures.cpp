// The event procedures of the selected route points and the configuration behind
// them: the go-to-procedure command lists the procedure names of the selection and
// opens one in the platform's module editor; command 271 hands the selected elements
// to the configuration. The platform's configuration support does the work; the
// control finds the names and the objects and passes them on.
#include "control/flowchart/FlowchartControl.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "tavo/text.h"

namespace drafel {

namespace {

// The class of the platform's configuration support that the control makes.
constexpr GUID kConfigurationSupportClass = com::guid("827DF2C9-7F11-4F6B-A0E1-BCA8D82A379D");

tavo::InterfacePtr<IConfigurationSupport> makeConfigurationSupport() {
    tavo::InterfacePtr<IConfigurationSupport> support;
    createConfigurationSupport(support, kConfigurationSupportClass);
    return support;
}

// Puts `object` (with a new reference) into an out pointer, releasing what it held.
void replaceOut(IUnknown** out, IUnknown* object) {
    if (!out) return;
    if (object) object->AddRef();
    if (*out) (*out)->Release();
    *out = object;
}

// The five objects of the module context, released with the holder.
struct ModuleContext {
    std::array<tavo::InterfacePtr<IUnknown>, 5> objects;
    explicit ModuleContext(ISchemaOwner& owner) {
        owner.getModuleContext(objects[0].put(), objects[1].put(), objects[2].put(), objects[3].put(),
                               objects[4].put());
    }
};

}  // namespace

// --- the module context -----------------------------------------------------------------------------

// The cache is filled once, by the first call that can make the support, and kept for
// the control's life.
void OwnerPart::getModuleContext(IUnknown** first, IUnknown** second, IUnknown** third, IUnknown** fourth,
                                 IUnknown** fifth) {
    FlowchartControl& c = control();
    auto& cache = c.moduleContextCache;
    if (!cache[0]) {
        if (const auto support = makeConfigurationSupport()) {
            tavo::InterfacePtr<IUnknown> owner;
            c.getOwnerObject(owner.put());
            support->resolveModuleContext(cache[0].put(), cache[1].put(), cache[2].put(), cache[3].put(), owner.get(),
                                          c.schemaContext.get());
        }
    }
    replaceOut(first, cache[3].get());
    tavo::InterfacePtr<IUnknown> owner;
    c.getOwnerObject(owner.put());
    if (second && *second != owner.get()) replaceOut(second, owner.get());
    tavo::InterfacePtr<IUnknown> identity;
    if (cache[0]) cache[0]->QueryInterface(IUnknown::iid, identity.putVoid());
    replaceOut(third, identity.get());
    replaceOut(fourth, cache[1].get());
    replaceOut(fifth, cache[2].get());
}

// --- going to a procedure ------------------------------------------------------------------------------

void FlowchartControl::collectSelectedProcedureNames(std::vector<orsa::BasicString>& names) {
    names.clear();
    for (const auto& item : selection) {
        tavo::InterfacePtr<IUnknown> model;
        item->getModel(model);
        const auto handlers = tavo::queryInterface<IEventHandlersModel>(model.get());
        if (!handlers) continue;
        for (std::int32_t i = 0; i < handlers->getEventCount(); ++i) {
            orsa::BasicString name;
            handlers->getEventHandler(name, i);
            if (!name.empty()) names.push_back(name);
        }
    }
}

void FlowchartControl::updateGoToProcedureState(ICommandUIState& state) {
    if (const auto list = tavo::queryInterface<ICommandListState>(&state)) {
        if (flowchartMode) {
            list->setItemCount(0);
            return;
        }
        collectSelectedProcedureNames(procedureNames);
        list->setItemCount(static_cast<std::int32_t>(procedureNames.size()));
        return;
    }
    const std::int32_t index = state.getListIndex();
    if (flowchartMode || index < 0 || static_cast<std::size_t>(index) >= procedureNames.size()) return;
    const orsa::BasicString name = procedureNames[static_cast<std::size_t>(index)];
    const ModuleContext context(ownerPart);
    const auto support = makeConfigurationSupport();
    state.setEnabled(support && support->canOpenProcedure(metadataObject, context.objects[0].get(), name));
    state.setText(name);
    const orsa::BasicString description = tavo::string_printf(loadModuleText("IDS_GOTO_PROCEDURE_DECRIPTION"), name);
    state.setSecondText(description);
    state.setDescription(description);
}

void FlowchartControl::goToProcedure(const orsa::BasicString& name) {
    const ModuleContext context(ownerPart);
    const auto support = makeConfigurationSupport();
    if (!support) return;
    support->openProcedure(metadataObject, context.objects[4].get(), context.objects[0].get(), name);
}

void FlowchartControl::goToListedProcedure(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= procedureNames.size()) return;
    goToProcedure(orsa::BasicString(procedureNames[static_cast<std::size_t>(index)]));
}

// --- handing the selection to the configuration ----------------------------------------------------------

// The element models are those of the shapes and free lines selected; the line models
// those of every connection leaving a selected shape, selected or not.
void FlowchartControl::passSelectionToConfiguration() {
    const auto support = makeConfigurationSupport();
    if (!support) return;
    std::vector<tavo::InterfacePtr<IItemModel>> elements;
    std::vector<tavo::InterfacePtr<ILineModel>> lines;
    elements.reserve(selection.size());
    lines.reserve(selection.size());
    for (const auto& item : selection) {
        const auto line = tavo::queryInterface<ILineItem>(item.get());
        if (line && !line->isDecorative()) continue;
        tavo::InterfacePtr<IUnknown> model;
        item->getModel(model);
        elements.push_back(tavo::queryInterface<IItemModel>(model.get()));
        if (line) continue;
        std::vector<std::uint32_t> leaving;
        collectOutgoingConnections(item->getId(), leaving);
        for (std::uint32_t id : leaving) {
            const tavo::InterfacePtr<ISchemaItem> connection = findItemById(static_cast<std::int32_t>(id));
            if (!connection) continue;
            tavo::InterfacePtr<IUnknown> lineModel;
            connection->getModel(lineModel);
            lines.push_back(tavo::queryInterface<ILineModel>(lineModel.get()));
        }
    }
    std::vector<IItemModel*> elementModels;
    for (const auto& model : elements) elementModels.push_back(model.get());
    std::vector<ILineModel*> lineModels;
    for (const auto& model : lines) lineModels.push_back(model.get());
    const std::int32_t value = schemaContext ? schemaContext->getDesignAlias() : 0;
    support->takeElements(metadataObject, elementModels, lineModels, value);
}

}  // namespace drafel
