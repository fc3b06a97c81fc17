// Binding the control to what it shows: the schema, whose elements' views become the
// control's items, the host context the schema comes from, the object the schema
// belongs to, and the flowchart mode that decides which schema is current.
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/ZIndexPlacement.h"
#include "interfaces/ISchemaHostContext.h"
#include "foundation/ComUtilities.h"
#include "foundation/ConfigurationSupport.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

tavo::InterfacePtr<IUnknown> FlowchartControl::itemStyleProvider() {
    tavo::InterfacePtr<IUnknown> provider(getContextObject());
    if (!provider)
        if (IAppearanceService* appearance = getAppearanceService()) appearance->getDefaultStyleProvider(provider.put(), 0);
    return provider;
}

void FlowchartControl::setupNewItem(ISchemaItem* item) {
    if (!item) return;
    item->setStyleProvider(itemStyleProvider().get());
    item->setSchemaContext(schemaContext.get());
    item->attachObject(styleSource.get(), kStyleSourceObjectKind);
}

// --- ISchemaOwner ----------------------------------------------------------------------------------

void OwnerPart::setSchema(IGraphicalSchema* newSchema) {
    FlowchartControl& c = control();
    // Painting walks the item list, which is rebuilt here.
    const std::lock_guard<DrawingLockPart> held(c.drawingLock);

    c.setCurrentSchema(newSchema);
    // The field's held value serves the schema shown, so that its script members
    // read and change that schema.
    if (c.schemaValue) c.schemaValue->setSchema(c.getCurrentSchema());
    c.detachItems();
    c.items.clear();
    c.itemIndex.drop();
    // Set directly: a new schema starts without selection and fires no event.
    c.selection.clear();
    c.currentItemId = -1;
    c.snapshotCounter = 0;

    IGraphicalSchema* current = c.getCurrentSchema();
    if (!current) return;
    const tavo::InterfacePtr<IUnknown> provider = c.itemStyleProvider();

    tavo::InterfacePtr<IUnknown> viewSource;
    current->getViewProperties(viewSource.put());
    const auto view = tavo::queryInterface<IViewProperties>(viewSource.get());
    if (view) {
        tavo::Color back;
        view->getColor(0, back);
        c.setColor(visual::kBackColor, back);
        c.zOrderMode = view->getZOrderMode();
    }

    // Ordered by value, inserting each item before the first greater z-index is a
    // stable sort by z-index: done once at the end instead of a search per item.
    // Placed by position, the placing works on the z-indexes it holds.
    const bool byValue = c.zOrderMode != 0;
    std::vector<std::pair<std::int32_t, tavo::InterfacePtr<ISchemaItem>>> ordered;
    ZIndexPlacement<tavo::InterfacePtr<ISchemaItem>> placed(true);
    const std::int32_t count = current->getElementCount();
    for (std::int32_t i = 0; i < count; ++i) {
        tavo::InterfacePtr<IItemModel> element;
        if (!current->getElement(element.put(), i) || !element) continue;
        tavo::InterfacePtr<IUnknown> itemView;
        element->getView(itemView.put());
        const auto item = tavo::queryInterface<ISchemaItem>(itemView.get());
        // An element without a view is not shown, yet it keeps its place in the tab order.
        if (!item) continue;
        item->setOwner(&c);
        item->setStyleProvider(provider.get());
        item->setSchemaContext(c.schemaContext.get());
        item->attachObject(c.styleSource.get(), kStyleSourceObjectKind);
        c.usedGroupIds.insert(static_cast<std::uint32_t>(item->getGroupId()));
        const std::int32_t z = item->getZOrder();
        if (z < 0) {
            // An item without a z-index stays outside the list, and so out of reach of
            // the detaching that a later schema or the control's end does: it must
            // not keep the control as its owner.
            item->setOwner(nullptr);
        } else if (byValue) {
            ordered.emplace_back(z, item);
        } else {
            placed.place(z, item);
        }
        if (item->getTabIndex() == -1) item->setTabIndex(i + 1);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    c.items.reserve(ordered.size() + placed.entries().size());
    for (auto& [z, item] : ordered) c.items.push_back(std::move(item));
    for (auto& entry : placed.entries()) c.items.push_back(std::move(entry.payload));

    // Items placed by position are numbered by value from now on.
    if (view && c.zOrderMode == 0) {
        c.zOrderMode = 1;
        view->setZOrderMode(1);
    }
    c.renumberZOrder();
    c.updateScrollBars();
}

void OwnerPart::setHostContext(IUnknown* ownerObject, ISchemaHostContext* context) {
    FlowchartControl& c = control();
    const std::lock_guard<DrawingLockPart> held(c.drawingLock);
    setMetadataObject(ownerObject);
    c.hostContext = context;
    if (!context) return;
    tavo::InterfacePtr<IUnknown> schemaObject;
    context->getSchemaObject(schemaObject.put());
    // A context without a schema leaves the control showing what it shows.
    const auto hostSchema = tavo::queryInterface<IGraphicalSchema>(schemaObject.get());
    if (!hostSchema) return;
    hostSchema->setOwnerObject(c.metadataObject);
    setSchema(hostSchema.get());
}

void OwnerPart::setMetadataObject(IUnknown* object) {
    FlowchartControl& c = control();
    c.metadataObject = object;
    tavo::InterfacePtr<IConfigurationSupport> support;
    createConfigurationSupport(support, kConfigurationSupportClass);
    // Without the platform's configuration support the cached metadata stays as it was.
    if (!support) return;
    tavo::InterfacePtr<IUnknown>& metadata = c.metadataCache[0];
    tavo::InterfacePtr<IUnknown>& link = c.metadataCache[1];
    metadata.reset();
    support->getOwnerMetadata(metadata.put(), object);
    c.metadataFlags[0] = support->hasObjectFlag(object);
    c.metadataFlags[1] = !support->hasObjectFlag(metadata.get());
    link.reset();
    support->getMetadataLink(link.put(), metadata.get());
    if (c.metadataFlags[0] && link) {
        tavo::InterfacePtr<IUnknown> context;
        support->getOwnerContextObject(context.put(), object, c.getContextObject());
        c.contextObject = context;
    }
}

void OwnerPart::setFlowchartMode(bool on) {
    FlowchartControl& c = control();
    c.flowchartMode = on;
    if (!on) c.flowchartSchema.reset();
    if (IGraphicalSchema* current = c.getCurrentSchema()) current->setFlowchartMode(on);
}

tavo::InterfacePtr<IUnknown> FlowchartControl::queryMetadataObject() {
    tavo::InterfacePtr<IUnknown> object;
    tavo::InterfacePtr<IConfigurationSupport> support;
    createConfigurationSupport(support, kConfigurationSupportClass);
    if (support) support->getMetadataObject(object.put(), metadataObject);
    return object;
}

}  // namespace drafel
