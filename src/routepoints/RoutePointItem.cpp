// RoutePointItem: identity, the forwarding of the route data to the element's
// models, the kind's name, group addressing and the attached service object.
#include "routepoints/RoutePointItem.h"

#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"

#include "foundation/Module.h"

namespace drafel {

RoutePointItem::RoutePointItem() = default;

RoutePointItem::~RoutePointItem() = default;

const com::InterfaceEntry* RoutePointItem::interfaceMap() {
    // The chain entry carries the lookup on into SchemaItem's map, and the gathering and plain
    // kinds chain to this one in turn, so an interface added here reaches them too. The end entry
    // must stay last.
    static const com::InterfaceEntry map[] = {com::entry<RoutePointItem, IRoutePointItem>(),
                                              com::entry<RoutePointItem, IRoutePointPorts>(),
                                              com::chain<RoutePointItem, SchemaItem>(), com::endOfMap()};
    return map;
}

// --- the route model --------------------------------------------------------------------

void RoutePointItem::setAttachedObject(IUnknown* object) {
    if (auto model = routeModel()) model->setAttachedObject(object);
}

void RoutePointItem::getAttachedObject(tavo::InterfacePtr<IUnknown>& object) {
    // Reset first, so that without a route model the caller gets null and not the object it passed
    // in.
    object.reset();
    if (auto model = routeModel()) model->getAttachedObject(object.put());
}

void RoutePointItem::getOutline(std::vector<tavo::Point>& outline) {
    if (auto model = routeModel()) model->getOutline(outline);
}

void RoutePointItem::setOutline(const std::vector<tavo::Point>& outline) {
    if (auto model = routeModel()) model->setOutline(outline);
}

void RoutePointItem::setRouteValue12(std::int32_t value) {
    if (auto model = routeModel()) model->setRouteValue12(value);
}

std::int32_t RoutePointItem::getRouteValue13() {
    auto model = routeModel();
    return model ? model->getRouteValue13() : 0;
}

bool RoutePointItem::isPortAvailable(std::int32_t) { return true; }

std::int32_t RoutePointItem::getFirstBranchLineId() { return 0; }

std::int32_t RoutePointItem::getSecondBranchLineId() { return 0; }

// The stretch is kept by the item model, not the route model. The repaint comes after the change
// so that it shows the new value, and it is requested even when there is no model.
void RoutePointItem::setStretchMode(std::int32_t stretch) {
    if (auto model = itemModel()) model->setPictureStretch(stretch);
    redrawOwner();
}

void RoutePointItem::setBandVisible(bool visible) {
    if (auto model = routeModel()) model->setBandVisible(visible);
}

bool RoutePointItem::isBandVisible() {
    auto model = routeModel();
    return model && model->isBandVisible();
}

void RoutePointItem::setBandHeight(std::int32_t height) {
    if (auto model = routeModel()) model->setBandHeight(height);
}

std::int32_t RoutePointItem::getBandHeight() {
    auto model = routeModel();
    return model ? model->getBandHeight() : 0;
}

void RoutePointItem::getPictureValue(tavo::TqPicture& picture) {
    if (auto model = routeModel()) model->getPicture(picture);
}

void RoutePointItem::setPictureValue(const tavo::TqPicture& picture) {
    if (auto model = routeModel()) model->setPicture(picture);
}

void RoutePointItem::applyOutlineRect(const tavo::Rect& rect) {
    if (auto model = routeModel()) model->setFrameRect(rect);
}

// Only the right and bottom edges move, so the top left corner stays: with group addressing on, a
// frame with right 100 and bottom 60 gives 97 and 57. With it off, or without an addressing model,
// the frame comes back unchanged.
tavo::Rect RoutePointItem::outlineRectFor(const tavo::Rect& frame) {
    tavo::Rect rect = frame;
    if (getGroupAddressing()) {
        rect.right -= kGroupAddressingInset;
        rect.bottom -= kGroupAddressingInset;
    }
    return rect;
}

// --- IRoutePointItem --------------------------------------------------------------------

void RoutePointItem::setPointKind(std::int32_t kind) {
    if (auto model = routeModel()) model->setPointKind(kind);
}

// The kind is read through the item model although setPointKind writes it through the route model,
// so the two depend on different model interfaces.
std::int32_t RoutePointItem::getPointKind() {
    auto model = itemModel();
    return model ? model->getKind() : 0;
}

void RoutePointItem::getBorder(tavo::TqLine& border) {
    if (auto model = routeModel()) model->getBorder(border);
}

void RoutePointItem::setBorder(const tavo::TqLine& border) {
    if (auto model = routeModel()) model->setBorder(border);
}

void RoutePointItem::refresh() { setRouteValue12(0); }

// One override serves both IRoutePointItem and the item base. The qualified name is needed to
// reach the base's version, since a plain call would call this method again without end.
void RoutePointItem::getTaskDescription(orsa::BasicString& text) { SchemaItem::getTaskDescription(text); }

void RoutePointItem::setTaskDescription(const orsa::BasicString& text) { SchemaItem::setTaskDescription(text); }

// --- the addressing model ---------------------------------------------------------------

void RoutePointItem::getExplanation(orsa::BasicString& text) {
    // Cleared first, so that a caller's old text does not pass for the explanation when there is
    // no addressing model.
    text = orsa::BasicString();
    if (auto model = addressingModel()) model->getExplanation(text);
}

void RoutePointItem::setExplanation(const orsa::BasicString& text) {
    if (auto model = addressingModel()) model->setExplanation(text);
}

bool RoutePointItem::getGroupAddressing() {
    auto model = addressingModel();
    return model && model->getGroupAddressing();
}

// The outline follows: the model lays it out again for the frame as the flag now has it.
void RoutePointItem::setGroupAddressing(bool on) {
    // The flag has to be stored before outlineRectFor runs, because that reads it back from the
    // model; in the other order the outline would be sized for the old flag. Switching it off
    // hands over the full frame, which takes the inset back.
    if (auto model = addressingModel()) model->setGroupAddressing(on);
    tavo::Rect frame{};
    getRect(frame);
    applyOutlineRect(outlineRectFor(frame));
}

// --- the service object and the kind's name ---------------------------------------------

void RoutePointItem::attachObject(IUnknown* object, const GUID& kind) {
    SchemaItem::attachObject(object, kind);
    // The item base has handled the object by now, whatever its kind; only a decoration object
    // goes on to the route model.
    if (!(kind == schemamodel::kDecorationObjectKind)) return;
    tavo::InterfacePtr<IUnknown> service;
    // The kind doubles as the interface id asked for. A null object or a failed query leaves the
    // service null, and that null is then handed to the model in place of an object.
    if (object) object->QueryInterface(kind, service.putVoid());
    setAttachedObject(service.get());
}

// The action point has no case of its own: it shares the default with every number not listed.
const char* RoutePointItem::kindNameKey(std::int32_t kind) {
    switch (kind) {
        case kEntryPointKind: return "IDS_CMD_ENTRY_POINT";
        case kEndPointKind: return "IDS_CMD_END_POINT";
        case kConditionPointKind: return "IDS_CMD_CONDITION_POINT";
        case kSwitchPointKind: return "IDS_CMD_NTRANSITION";
        case kBranchingPointKind: return "IDS_CMD_BRANCHING";
        case kGatheringPointKind: return "IDS_CMD_GATHERING";
        case kProcessingPointKind: return "IDS_CMD_PROCESSING_POINT";
        case kSubprocessPointKind: return "IDS_CMD_SUBPROCESS";
        default: return "IDS_CMD_ACTION_POINT";
    }
}

// The kind is asked of the model on each call, whereas the plain kinds override this with a fixed
// text key.
void RoutePointItem::getTypeName(orsa::BasicString& name) { name = loadModuleText(kindNameKey(getPointKind())); }

// --- IRoutePointPorts ---------------------------------------------------------------------

void RoutePointItem::getPortPoints(std::vector<tavo::Point>& points) {
    points.clear();
    for (const std::int32_t side : {kLeftPort, kTopPort, kRightPort, kBottomPort}) {
        tavo::Point point{};
        points.push_back(getPortPoint(point, side, kNoReferencePoint, false));
    }
}

// --- script events --------------------------------------------------------------------------

const RoutePointEventTable* RoutePointItem::eventTable() { return nullptr; }

void RoutePointItem::getEventDescriptor(std::int32_t position, PropertyDescriptor& descriptor) {
    const RoutePointEventTable* table = eventTable();
    if (!table) return;
    // Without a schema context the parameters are named as in the English variant.
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    const std::int32_t variant = context ? context->getDesignAlias() : 0;
    describeRoutePointEvent(*table, position, variant, getId(), descriptor);
}

// A position outside the table, or any position of a kind without events, comes back unchanged.
// For the sub-process point, position 2 gives 5 and position 3 gives 2.
std::int32_t RoutePointItem::eventModelId(std::int32_t position) {
    const RoutePointEventTable* table = eventTable();
    if (!table || position < 0 || static_cast<std::size_t>(position) >= table->size()) return position;
    return (*table)[static_cast<std::size_t>(position)].modelId;
}

}  // namespace drafel
