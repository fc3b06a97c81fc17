// The flowchart control as an object: construction, set-up, the interface map,
// release and destruction.
#include "control/flowchart/FlowchartControl.h"

#include <algorithm>
#include <string>

#include "interfaces/ClassIds.h"
#include "foundation/ComUtilities.h"
#include "foundation/ConnectionPointEnumerator.h"
#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "process/process.h"
#include "tavo/exception.h"

namespace drafel {

namespace {

// The grid's dash: along a one-pixel strip, 7 pixels of the text colour and one of
// the background, in either direction.
constexpr PatternRows kGridDashRows{0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};

// Where the print notification subscription is made, as its tag.
constexpr SubscriptionTag kPrintSubscriptionTag{"src/FlowchartControl", 384};

}  // namespace

// FlowchartControl reaches IUnknown through several bases, so the cast has to name one;
// IPropertyProvider is also the first entry of the interface map.
IUnknown* controlIdentity(FlowchartControl& control) noexcept { return static_cast<IPropertyProvider*>(&control); }

const com::InterfaceEntry* FlowchartControl::interfaceMap() {
    using C = FlowchartControl;
    // Interfaces the class inherits itself use entry; those answered by an object it holds use
    // memberEntry with that field. The chain hands over to ControlBase's map, and endOfMap must
    // stay last.
    static const com::InterfaceEntry map[] = {
        com::entry<C, IPropertyProvider>(),
        com::memberEntry<C, ICommandHandler, &C::commandHandlerPart>(),
        com::memberEntry<C, ISchemaOwner, &C::ownerPart>(),
        com::entry<C, ISchemaFileSave>(),
        com::entry<C, IAnimationClient>(),
        com::entry<C, IDesignBandSource>(),
        com::entry<C, IMessageFilter>(),
        com::memberEntry<C, tavo::IMutexImpl, &C::drawingLock>(),
        com::entry<C, IUndoHistory>(),
        com::entry<C, IUndoManager>(),
        com::memberEntry<C, IPrintable, &C::printablePart>(),
        com::memberEntry<C, IEventContainer, &C::eventContainerPart>(),
        com::memberEntry<C, IStandardTextList, &C::standardTextsPart>(),
        com::memberEntry<C, tavo::IValue, &C::valuePart>(),
        com::memberEntry<C, IScriptContext, &C::fieldScript>(),
        com::memberEntry<C, IMemberInfo, &C::fieldScript>(),
        com::memberEntry<C, ISchemaViewState, &C::viewStatePart>(),
        com::memberEntry<C, IItemSelection, &C::selectionPart>(),
        com::memberEntry<C, IItemUndoSnapshot, &C::itemUndoPart>(),
        com::entry<C, INotificationSink>(),
        com::memberEntry<C, ISearchableTexts, &C::searchablePart>(),
        com::entry<C, IConnectionPointContainer>(),
        com::chain<C, ControlBase>(),
        com::endOfMap()};
    return map;
}

// UndoSnapshotTarget stands before UndoManager in the base list, so the target is already
// constructed when the manager receives it.
FlowchartControl::FlowchartControl() : UndoManager(static_cast<UndoSnapshotTarget&>(*this)) {
    propertyEvents.setContainer(this);
    controlEvents.setContainer(this);
    // FindConnectionPoint matches this same id to hand out controlEvents.
    controlEvents.setSinkInterface(IControlEvents::iid);

    // The order matters: attachSchemaExtension does nothing while there is no current schema.
    createOwnSchema();
    attachSchemaExtension();

    createGridPatternBrush();

    if (IUIService* ui = getUIService())
        for (std::int32_t kind = 0; kind < 3; ++kind) ui->setColorChoice(contextObject.get(), kind);
}

// flowchartMode starts as true, so the new schema lands in the counted flowchartSchema and
// outlives `made`. The route map's `schema` pointer is not counted and would not keep it alive.
void FlowchartControl::createOwnSchema() {
    tavo::InterfacePtr<IGraphicalSchema> made;
    createGraphicalSchema(made);
    setCurrentSchema(made.get());
}

// The extension is optional: without a process, a schema, a registered class or a created object
// the schema goes on without one. Of several classes found, only the first is used.
void FlowchartControl::attachSchemaExtension() {
    TIKO_Process* process = tavo::current_process();
    IGraphicalSchema* current = getCurrentSchema();
    if (!process || !current) return;
    std::vector<GUID> classes;
    process->findClasses(classes, ISchemaExtension::iid);
    if (classes.empty()) return;
    tavo::InterfacePtr<ISchemaExtension> extension;
    createObjectOf(extension, classes.front(), process);
    if (!extension) return;
    // The link is made in both directions, so each side knows the other.
    current->setExtension(extension.get());
    extension->setSchema(current);
}

void FlowchartControl::createGridPatternBrush() {
    if (moduleVirtualGdi) gridPatternBrush = createPatternBrush(*moduleVirtualGdi, kGridDashRows);
}

HRESULT FlowchartControl::finalConstruct() {
    TqShowWindow(SW_SHOWNA);
    // Both ends are included: the ids 0 to 13 make fourteen properties.
    for (std::int32_t id = 0; id <= 13; ++id) setDefaultVisualProperty(id);

    tavo::InterfacePtr<ISchemaContext> context;
    createSchemaContext(context);
    schemaContext = std::move(context);

    colors[colorSlot(visual::kBackColor)] = tavo::Color(tavo::Color::kStyle, tavo::CompositeID({}, -10));
    border = tavo::TqBorder(tavo::TqBorder::kStyle, tavo::CompositeID({}, -18),
                            tavo::BorderDescriptor{0, 0, tavo::kControlsBordersClass}, 1);
    applyBorder();

    tavo::InterfacePtr<IGraphicalSchemaValue> value;
    createGraphicalSchemaValue(value);
    schemaValue = std::move(value);
    // The schema made by the constructor is the one handed over here, so the script value and the
    // control start out with the same schema.
    if (schemaValue) schemaValue->setSchema(getCurrentSchema());

    // The service is given the control itself as the sink; finalRelease takes the subscription
    // back with the same id and sink.
    if (INotificationService* notifications = getNotificationService())
        notifications->subscribe(kPrintNotificationId, this, kPrintSubscriptionTag);
    return S_OK;
}

void FlowchartControl::finalRelease() {
    // Unsubscribing comes first, so the control is no longer a listener while its items are taken
    // apart.
    if (INotificationService* notifications = getNotificationService())
        notifications->unsubscribe(kPrintNotificationId, this);
    // detachItems walks the list, so it has to run before clear empties it. The index is
    // invalidated last because it described the items just dropped.
    detachItems();
    items.clear();
    itemIndex.invalidate();
}

FlowchartControl::~FlowchartControl() {
    // The brush was made through moduleVirtualGdi and is deleted through it; without that object
    // none was created in the constructor.
    if (gridPatternBrush && moduleVirtualGdi) moduleVirtualGdi->deleteObject(gridPatternBrush);
    // Both calls belong in the body, where the fields still exist; members are destroyed only
    // after it ends.
    titleEditing.cancel();
    panning.releaseCursor();
    // An item still held by the selection or a pending list keeps no pointer back.
    detachItems();
}

// Empty slots are skipped and the list itself stays as it is, so a second call is harmless; after
// finalRelease the destructor's call finds no items.
void FlowchartControl::detachItems() {
    for (const auto& item : items)
        if (item) item->setOwner(nullptr);
}

// The comparison is strict, as sorting requires: for tab indexes 3 and 3 both orderings answer
// false, so the items count as equal. Neither pointer may be null.
bool FlowchartControl::compareTabIndexLess(ISchemaItem* a, ISchemaItem* b) { return a->getTabIndex() < b->getTabIndex(); }

bool FlowchartControl::compareTabIndexGreater(ISchemaItem* a, ISchemaItem* b) {
    return a->getTabIndex() > b->getTabIndex();
}

// The pointer is borrowed, with no reference added for the caller, and is null when the current
// mode's slot is empty.
IGraphicalSchema* FlowchartControl::getCurrentSchema() const { return flowchartMode ? flowchartSchema.get() : schema; }

// Replaces only the slot of the mode in force; the mode and the other slot stay unchanged. Outside
// flowchart mode the pointer is stored uncounted, so its owner must keep the schema alive.
void FlowchartControl::setCurrentSchema(IGraphicalSchema* newSchema) {
    if (flowchartMode)
        flowchartSchema.assign(newSchema);
    else
        schema = newSchema;
    // The schema is told the mode after it is stored; a null schema just empties the slot.
    if (IGraphicalSchema* current = getCurrentSchema()) current->setFlowchartMode(flowchartMode);
}

void FlowchartControl::findUndoChild(IUndoHistory** out, std::uint32_t) {
    if (out) *out = nullptr;
}

const GUID& FlowchartControl::getClassId() { return clsid::kFlowchartControl; }

// --- IConnectionPointContainer -----------------------------------------------------------------

HRESULT FlowchartControl::EnumConnectionPoints(IEnumConnectionPoints** out) {
    return enumerateConnectionPoints({&propertyEvents, &controlEvents}, out);
}

// An unknown id gives CONNECT_E_NOCONNECTION with `out` set to null; only a null `out` gives
// E_POINTER.
HRESULT FlowchartControl::FindConnectionPoint(const GUID& iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ConnectionPoint* point = nullptr;
    if (iid == IItemPropertyEvents::iid)
        point = &propertyEvents;
    else if (iid == IControlEvents::iid)
        point = &controlEvents;
    if (!point) return CONNECT_E_NOCONNECTION;
    *out = point;
    // This reference belongs to the caller, who has to release it.
    point->AddRef();
    return S_OK;
}

}  // namespace drafel
