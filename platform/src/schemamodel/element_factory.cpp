/*
 * Picks the element class for a kind, creates it wrapped in ElementObject and returns it as an
 * interface pointer, with the bare element on request.
 */
#include "element_factory.h"

#include "decoration_element.h"
#include "element_object.h"
#include "line_element.h"
#include "route_point_element.h"

namespace schemamodel {

namespace {
template <class T, class... Args>
tavo::InterfacePtr<IItemModel> make(ElementModel** element, Args&&... args) {
    auto* made = new ElementObject<T>(std::forward<Args>(args)...);
    // This pointer carries no reference of its own, so it is good only while someone holds the
    // interface.
    if (element) *element = made;
    return tavo::InterfacePtr<IItemModel>(made);
}
}  // namespace

tavo::InterfacePtr<IItemModel> makeElement(std::int32_t kind, std::int32_t id, ElementModel** element) {
    if (element) *element = nullptr;
    if (kind == kDecoration) return make<DecorationElement>(element, id);
    if (kind == kLine) return make<LineElement>(element, id);
    if (isRoutePointKind(kind)) return make<RoutePointElement>(element, kind, id);
    return {};
}

tavo::InterfacePtr<IItemModel> makeElementToRead(std::int32_t kind, ElementModel** element) {
    // Route points have their own constructor for reading; a decoration or line is made the
    // ordinary way.
    if (isRoutePointKind(kind)) return make<RoutePointElement>(element, kind, RoutePointElement::ToRead{});
    return makeElement(kind, 0, element);
}

}  // namespace schemamodel
