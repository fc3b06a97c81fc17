/*
 * Carries out the longer calls of the route point interfaces on the stored parts that the facets
 * hold. Reads go through the part directly, while edits open it with change() or set(), mostly
 * after a check that there is something to edit. Indices are checked here: a bad one yields an
 * empty result on reading and leaves the data alone on writing. Outlines are computed here for the
 * element too, from the kind it reports.
 */
#include "route_point_facets.h"

#include "schemamodel/records.h"
#include "shape_outlines.h"

namespace schemamodel {

// --- RoutePointFacet -----------------------------------------------------------------

void RoutePointFacet::getBoundObject(IUnknown** object) {
    // Without a place for the result the call does nothing.
    if (!object) return;
    *object = boundObject_.get();
    // The caller receives its own reference and must release it.
    if (*object) (*object)->AddRef();
}

void RoutePointFacet::getAttachedObject(IUnknown** object) {
    if (!object) return;
    *object = attachedObject_.get();
    if (*object) (*object)->AddRef();
}

void RoutePointFacet::setPointKind(std::int32_t kind) {
    // A kind outside the route points is ignored without notice, and the point keeps its kind,
    // names and outline.
    if (!isRoutePointKind(kind)) return;
    changePointKind(kind);
}

void RoutePointFacet::setFrameRect(const tavo::Rect& rect) { layOutOutline(rect); }

void RoutePointFacet::layOutOutline(const tavo::Rect& frame) {
    // The copy is normalized, so a rectangle with swapped sides gives a proper outline and the
    // caller's one stays as it is.
    tavo::Rect r = frame;
    r.normalize();
    route_.set(&RoutePointData::outline, routePointOutline(pointKind(), r));
}

// --- SwitchPointFacet ----------------------------------------------------------------

// The text lives in one buffer that the next call overwrites, as the interface
// allows: a caller that keeps the pointer across a second call reads the second code.
const char16_t* SwitchPointFacet::getTransitionCode(std::int32_t index) {
    const orsa::BasicString* code = transitions_->code(index);
    // An index without a code gives an empty string, not a null pointer.
    lastCode_ = code ? *code : orsa::BasicString();
    return lastCode_.c_str();
}

// --- AddressingFacet -----------------------------------------------------------------

std::int32_t AddressingFacet::addAttribute(const GUID& id, const orsa::BasicString& name,
                                           const tavo::TypeDomainPattern& pattern) {
    addressing_.change().attributes.push_back(AddressingAttribute{id, name, pattern, {}});
    // The new attribute is last and has an empty value: added to three others it makes the count 4
    // and gets index 3.
    return addressing_->count() - 1;
}

void AddressingFacet::removeAttribute(std::int32_t index) {
    // Attributes behind the removed one move down by one, so indices held by a caller must be
    // looked up again.
    if (addressing_->at(index)) addressing_.change().attributes.erase(addressing_->attributes.begin() + index);
}

void AddressingFacet::getValueByAttributeId(const GUID& id, tavo::Value& value) {
    const AddressingAttribute* a = addressing_->find(id);
    value = a ? a->value : tavo::Value();
}

void AddressingFacet::getAttributeName(orsa::BasicString& name, std::int32_t index) {
    const AddressingAttribute* a = addressing_->at(index);
    name = a ? a->name : orsa::BasicString();
}

void AddressingFacet::getAttributeId(GUID& id, std::int32_t index) {
    const AddressingAttribute* a = addressing_->at(index);
    id = a ? a->id : GUID{};
}

void AddressingFacet::setAttributeName(std::int32_t index, const orsa::BasicString& name) {
    // The check uses read access, so a bad index does not open the part for change.
    if (addressing_->at(index)) addressing_.change().at(index)->name = name;
}

void AddressingFacet::setAttributeTypePattern(std::int32_t index, const tavo::TypeDomainPattern& pattern) {
    if (addressing_->at(index)) addressing_.change().at(index)->pattern = pattern;
}

// The flag has no effect: the stored value is returned either way.
void AddressingFacet::getAttributeValue(tavo::Value& value, std::int32_t index, bool) {
    const AddressingAttribute* a = addressing_->at(index);
    value = a ? a->value : tavo::Value();
}

void AddressingFacet::setAttributeValue(std::int32_t index, const tavo::Value& value) {
    if (addressing_->at(index)) addressing_.change().at(index)->value = value;
}

void AddressingFacet::getAttributeTypePattern(std::int32_t index, tavo::TypeDomainPattern& pattern) {
    const AddressingAttribute* a = addressing_->at(index);
    pattern = a ? a->pattern : tavo::TypeDomainPattern();
}

void AddressingFacet::getAddressingIds(std::vector<GUID>& ids) {
    ids.clear();
    // Ids come in attribute order, so position i here is index i in the other calls.
    for (const auto& a : addressing_->attributes) ids.push_back(a.id);
}

// --- EventHandlersFacet --------------------------------------------------------------

bool EventHandlersFacet::setEventHandler(std::int32_t index, const orsa::BasicString& name) {
    if (index < 0 || index >= getEventCount()) return false;
    // Setting the name already held succeeds without opening the part for change.
    if ((*handlers_)[static_cast<std::size_t>(index)] != name) handlers_.change()[static_cast<std::size_t>(index)] = name;
    return true;
}

bool EventHandlersFacet::getEventHandler(orsa::BasicString& name, std::int32_t index) {
    if (index < 0 || index >= getEventCount()) {
        // The name is cleared on failure, so a caller that ignores the result does not read an old
        // one.
        name = orsa::BasicString();
        return false;
    }
    name = (*handlers_)[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace schemamodel
