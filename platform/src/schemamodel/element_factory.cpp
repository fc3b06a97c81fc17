#include "element_factory.h"

#include "decoration_element.h"
#include "element_object.h"
#include "line_element.h"
#include "route_point_element.h"

namespace schemamodel {

namespace {
template <class T, class... Args>
tavo::InterfacePtr<IItemModel> make(Args&&... args) {
    return tavo::InterfacePtr<IItemModel>(new ElementObject<T>(std::forward<Args>(args)...));
}
}  // namespace

tavo::InterfacePtr<IItemModel> makeElement(std::int32_t kind, std::int32_t id) {
    if (kind == kDecoration) return make<DecorationElement>(id);
    if (kind == kLine) return make<LineElement>(id);
    if (isRoutePointKind(kind)) return make<RoutePointElement>(kind, id);
    return {};
}

}  // namespace schemamodel
