// SubprocessPointItem: the task, the property "BusinessProcess" between the route
// point's and the events, and the command that shows the chosen process's route map.
#include "routepoints/SubprocessPointItem.h"

#include <vector>

#include "schemamodel/schema_interfaces.h"

#include "foundation/ConfigurationSupport.h"
#include "foundation/Module.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ISchemaOwner.h"
#include "items/CommonProperties.h"
#include "routepoints/RoutePointKindShared.h"

namespace drafel {

namespace {

// The class getBusinessProcess creates in order to turn a stored reference into an object.
constexpr GUID kSubprocessSupportClass = com::guid("AF20F51A-55E8-4660-B11C-79F4AB1AC225");

// Goes through the item's generic model, because the property functions get a plain SchemaItem.
// The result is null when the item has no model or its model is of another kind, so callers test
// it.
tavo::InterfacePtr<ISubprocessPointModel> subprocessModelOf(SchemaItem& item) {
    tavo::InterfacePtr<IUnknown> model;
    item.getModel(model);
    return tavo::queryInterface<ISubprocessPointModel>(model.get());
}

void businessProcessRecord(PaletteRecord& record) { record.textMode = 0; }

// Without exactly one support class the caller's type stays.
void getBusinessProcessType(GUID& type) {
    if (auto support = soleConfigurationSupport()) support->getBusinessProcessType(type);
}

std::int32_t businessProcessAccess(SchemaItem& item) {
    ItemHost* host = item.owner();
    // The flowchart test comes before the document test, so a flowchart hides the property
    // whatever the host's mode is.
    if (!host || item.isInFlowchartMode()) return kPropertyHidden;
    return host->isDocumentMode() ? kPropertyEditable : kPropertyShown;
}

// The value holds the object that stands for the chosen process.
void getBusinessProcess(SchemaItem& item, tavo::GenericValue& value) {
    auto model = subprocessModelOf(item);
    TIKO_Process* process = tavo::current_process();
    // Each early return here leaves the value as the caller passed it.
    if (!model || !process) return;
    tavo::InterfacePtr<ISubprocessSupport> support;
    // Both the result and the pointer are tested, since the pointer is used right below.
    if (!process->createObject(kSubprocessSupportClass, ISubprocessSupport::iid, support.putVoid()) || !support)
        return;
    // Zeroed first, so the look-up gets a defined reference even if the model writes none.
    GUID reference{};
    model->getBusinessProcess(reference);
    tavo::InterfacePtr<IUnknown> object;
    support->getObjectForReference(reference, object.put());
    value.assign(object.get());
}

// A value whose object stands for no configuration object is refused before any step.
bool setBusinessProcess(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    auto model = subprocessModelOf(item);
    // With no model there is nothing to change, and the value counts as accepted: true is returned
    // and no undo step is recorded.
    if (!model) return true;
    auto reference = tavo::queryInterface<IObjectReference>(value.getObject());
    if (!reference) return false;
    const ItemChange change(item, undoKey);
    // The undo state has to be taken before the model gets the new reference; taken later, it
    // would already hold the new choice.
    change.recordUndo();
    GUID chosen{};
    reference->getReference(chosen);
    model->setBusinessProcess(chosen);
    change.updateCommandState();
    return true;
}

// The editor is set up only if there is a sole configuration support. Without one it stays as it
// came, and the function still reports success, so the editor opens either way.
bool prepareBusinessProcessEditor(SchemaItem& item, IUnknown* editor) {
    if (auto support = soleConfigurationSupport()) {
        tavo::InterfacePtr<ISchemaContext> context;
        item.getSchemaContext(context);
        support->setupBusinessProcessEditor(nullptr, editor, context.get());
    }
    return true;
}

// The id is kPropertyCount, the first number after the route point's own properties, and
// subprocessRows appends the row behind the inherited ones. Number and place belong together, so a
// further row needs the next id and a place after this one.
constexpr ItemPropertyRow kBusinessProcessRow{.id = SubprocessPointItem::kBusinessProcessPropertyIndex,
                                              .names = {u"BusinessProcess", u"БизнесПроцесс"},
                                              .titleKey = "IDS_PROP_BUSINESS_PROCESS",
                                              .categoryKey = "IDS_DATA_CATEGORY",
                                              .describe = businessProcessRecord,
                                              .type = getBusinessProcessType,
                                              .access = businessProcessAccess,
                                              .get = getBusinessProcess,
                                              .set = setBusinessProcess,
                                              .undoKey = "IDS_UNDO_CHANGE_SUBPROCESS",
                                              .prepareEditor = prepareBusinessProcessEditor};

// Works on a copy, so the route point's own table stays as it is for the other kinds.
std::vector<ItemPropertyRow> subprocessRows(std::span<const ItemPropertyRow> routePointRows) {
    std::vector<ItemPropertyRow> rows(routePointRows.begin(), routePointRows.end());
    rows.push_back(kBusinessProcessRow);
    return rows;
}

}  // namespace

// The point's own interfaces are listed first, and the chain entry passes on to the route point's
// map for the rest. The end entry has to stay last, as it closes the list.
const com::InterfaceEntry* SubprocessPointItem::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<SubprocessPointItem, ISubprocessPointCategory>(),
                                              com::entry<SubprocessPointItem, ISubprocessPointItem>(),
                                              com::chain<SubprocessPointItem, RoutePointItem>(), com::endOfMap()};
    return map;
}

void SubprocessPointItem::getTaskDescription(orsa::BasicString& text) {
    // Cleared first, so a point without a model gives an empty text and not what the caller's
    // string held before.
    text = orsa::BasicString();
    if (auto model = modelAs<ISubprocessPointModel>()) model->getTaskDescription(text);
}

void SubprocessPointItem::setTaskDescription(const orsa::BasicString& text) {
    // Without a model the text is dropped silently. No undo step is recorded here, so a caller
    // that wants one must take it itself.
    if (auto model = modelAs<ISubprocessPointModel>()) model->setTaskDescription(text);
}

void SubprocessPointItem::getCommandStates(std::vector<CommandState>& commands) {
    ISchemaOwner* owner = schemaOwner();
    // Without an owner the mode is unknown, and the list is left untouched, just as in a
    // flowchart.
    if (!owner || owner->isFlowchartMode()) return;
    appendItemCommands(commands, {kCmdShowSchemeForSubProcess});
}

bool SubprocessPointItem::executeCommand(const tavo::CompositeID& command) {
    // False tells the caller that the command is not handled here. The point's own command gives
    // true even when showBusinessProcessMap finds nothing to show.
    if (command != kCmdShowSchemeForSubProcess) return false;
    showBusinessProcessMap();
    return true;
}

void SubprocessPointItem::showBusinessProcessMap() {
    auto model = modelAs<ISubprocessPointModel>();
    auto support = soleConfigurationSupport();
    // The model supplies the reference and the support does the display, so with either missing
    // nothing happens.
    if (!model || !support) return;
    GUID reference{};
    model->getBusinessProcess(reference);
    ItemHost* host = owner();
    // The host is optional here: without one the map is still asked for, with null metadata.
    support->showBusinessProcessMap(reference, host ? host->getOwnerMetadata() : nullptr);
}

const RoutePointEventTable* SubprocessPointItem::eventTable() { return routePointEventTable(kSubprocessPointKind); }

void SubprocessPointItem::copyFormatTo(IUnknown* carrier, const GUID& format) {
    // The shared format and the picture go first, then the model adds its own part to the same
    // carrier. A model without IFormatTransfer adds nothing. applyFormatFrom reads in the same
    // order, so the two should be changed together.
    copyFormatAndPictureTo(carrier, format);
    if (auto own = modelAs<IFormatTransfer>()) own->copyFormatTo(carrier, format);
}

void SubprocessPointItem::applyFormatFrom(IUnknown* carrier, const GUID& format) {
    // Mirrors copyFormatTo step by step: first the shared format and picture, then the model's own
    // part.
    applyFormatAndPictureFrom(carrier, format);
    if (auto own = modelAs<IFormatTransfer>()) own->applyFormatFrom(carrier, format);
}

void SubprocessPointItem::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_CMD_SUBPROCESS"); }

std::span<const ItemPropertyRow> SubprocessPointItem::propertyRows() {
    // Built once, on the first call, and shared by all sub-process points, so a row must not
    // depend on one item; what differs per item belongs in the row's functions, which get the item
    // as an argument. The static vector also keeps the returned span valid.
    static const std::vector<ItemPropertyRow> rows = subprocessRows(RoutePointItem::propertyRows());
    return rows;
}

}  // namespace drafel
