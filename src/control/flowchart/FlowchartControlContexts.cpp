// What the form hands the control and the control hands on to its items (the schema
// and style contexts and the other attached objects), the command band of its mode,
// the screen rectangle of the selection, and the reaction to a new size.
#include "control/flowchart/FlowchartControl.h"

#include "interfaces/CommandIds.h"
#include "foundation/ServiceGetters.h"
#include "items/TypeImagesProvider.h"
#include "services/band_manager.h"

namespace drafel {

namespace {

// The object of the host's type pictures; the route map's owner gives its own.
constexpr GUID kOwnerTypePicturesKind = com::guid("8DE9E798-F82A-4C86-9DF6-83D852DADF8A");

// The object's interface of id `iid`, held, as IUnknown; empty when it lacks it.
tavo::InterfacePtr<IUnknown> interfaceOf(IUnknown* object, const GUID& iid) {
    void* found = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &found)) || !found) return {};
    return tavo::InterfacePtr<IUnknown>::adopt(static_cast<IUnknown*>(found));
}

}  // namespace

void FlowchartControl::attachObject(IUnknown* object, const GUID& kind) {
    const bool windowMade = hwnd() != nullptr;
    if (kind == kSchemaContextObjectKind) {
        schemaContext = tavo::queryInterface<ISchemaContext>(object);
        if (windowMade) applyModelContext();
        ControlBase::redraw(false);
    }
    if (kind == kStyleContextObjectKind) {
        contextObject.assign(tavo::queryInterface<IStyleContext>(object).get());
        if (windowMade) applyHostStyle();
        ControlBase::redraw(false);
        ControlBase::redraw(false);
    }
    // Whatever it is, the items may want it.
    const auto shown = items;
    for (const auto& item : shown) item->attachObject(object, kind);
    if (kind == kStyleSourceObjectKind) {
        styleSource = interfaceOf(object, kStyleSourceObjectKind);
        ControlBase::redraw(false);
    }
    if (kind == kTypePicturesIid) typePictures = interfaceOf(object, kTypePicturesIid);
    if (kind == kOwnerTypePicturesKind) ownerTypePictures = interfaceOf(object, kTypePicturesIid);
    if (kind == kSchemaContextObjectKind) {
        const auto context = tavo::queryInterface<ISchemaContext>(object);
        ownerPart.setModelContext(context.get());
    }
}

void FlowchartControl::applyModelContext() {
    for (const auto& item : items) item->setSchemaContext(schemaContext.get());
}

void FlowchartControl::applyHostStyle() {
    ControlBase::applyHostStyle();
    const tavo::InterfacePtr<IUnknown> style = itemStyleProvider();
    for (const auto& item : items) item->setStyleProvider(style.get());
}

void FlowchartControl::getDesignBand(IUnknown** band) {
    if (!band) return;
    *band = nullptr;
    const GUID* layout = flowchartMode ? &kGraphicalSchemeDesignLayout
                         : getMode() != 0 ? &kRouteMapDesignLayout
                                          : nullptr;
    IBandManager* manager = getBandManager();
    if (!layout || !manager) return;
    tavo::InterfacePtr<ICommandBand> found;
    manager->findBand(found.put(), *layout);
    *band = found.detach();
}

bool FlowchartControl::onResized(WPARAM, LPARAM) {
    updateScrollBars();
    ControlBase::redraw(false);
    return true;
}

// --- ISchemaOwner ----------------------------------------------------------------------------

void OwnerPart::setModelContext(IUnknown* context) {
    FlowchartControl& c = control();
    c.schemaContext = tavo::queryInterface<ISchemaContext>(context);
    if (c.schemaValue) c.schemaValue->setSchemaContext(c.schemaContext.get());
    c.applyModelContext();
}

void OwnerPart::getSelectedItemScreenRect(tavo::Rect& rect) {
    FlowchartControl& c = control();
    rect = tavo::Rect{};
    if (c.selection.empty()) return;
    ISchemaItem* first = c.selection.front().get();
    // A line's frame is the box of its points, which getRect does not give.
    if (tavo::queryInterface<ILineItem>(first))
        first->getBoundingRect(rect);
    else
        first->getRect(rect);
    c.modelToDeviceRect(rect);
    tavo::Point scroll = c.scrollPos;
    c.modelToDevicePoint(scroll);
    RECT screen{rect.left - scroll.x, rect.top - scroll.y, rect.right - scroll.x, rect.bottom - scroll.y};
    c.ClientToScreen(&screen);
    rect = tavo::Rect{screen.left, screen.top, screen.right, screen.bottom};
}

}  // namespace drafel
