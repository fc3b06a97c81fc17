/*
 * Joins the facets of a route point into one element, which carries the data of every kind and
 * exposes the interfaces that fit its current kind. Creating a point or changing its kind sizes
 * the event names and lays out the outline, and a new rectangle lays the outline out again.
 * Storing writes the parts in a fixed order that reading repeats. Drawing and the title area work
 * from the same parts.
 */
#include "route_point_element.h"

#include <utility>

#include "body_painter.h"
#include "element_kinds.h"
#include "schemamodel/class_ids.h"
#include "shape_outlines.h"
#include "stored_values.h"
#include "switch_body.h"
#include "tavo/exception.h"

namespace schemamodel {

const com::InterfaceEntry* RoutePointElement::interfaceMap() {
    // The table is shared by points of all kinds, so it lists every interface; answersInterface
    // narrows it to the current kind.
    static const com::InterfaceEntry map[] = {
        com::entry<RoutePointElement, IRoutePointModel>(),      com::entry<RoutePointElement, IConditionPointModel>(),
        com::entry<RoutePointElement, ISwitchPointModel>(),     com::entry<RoutePointElement, IAddressingModel>(),
        com::entry<RoutePointElement, ISubprocessPointModel>(), com::entry<RoutePointElement, IEventHandlersModel>(),
        com::chain<RoutePointElement, ElementModel>(),          com::endOfMap()};
    return map;
}

// The delegated constructor has finished when this body runs, so the facets exist and pointKind()
// already reaches this class. The kind must be set before the names are sized and the outline is
// laid out.
RoutePointElement::RoutePointElement(std::int32_t kind, std::int32_t id) : RoutePointElement(kind, ToRead{}) {
    assignId(id);
    fitHandlersToKind();
    layOutOutline(properties().rect);
}

// ElementModel is the first base and so is built first, which the facets need because they bind to
// its kept text.
RoutePointElement::RoutePointElement(std::int32_t kind, ToRead)
    : ElementModel(kind, 0),
      RoutePointFacet(keptText()),
      ConditionPointFacet(keptText()),
      SwitchPointFacet(keptText()),
      AddressingFacet(keptText()),
      SubprocessPointFacet(keptText()),
      EventHandlersFacet(keptText()) {}

bool RoutePointElement::answersInterface(const GUID& iid) const {
    if (iid == IConditionPointModel::iid) return kind() == kConditionPoint;
    if (iid == IAddressingModel::iid) return kind() == kActionPoint;
    if (iid == ISwitchPointModel::iid) return kind() == kSwitchPoint;
    if (iid == ISubprocessPointModel::iid) return kind() == kSubprocessPoint;
    if (iid == IEventHandlersModel::iid) return eventCountOf(kind()) > 0;
    // Interfaces without a rule above, such as IRoutePointModel, do not depend on the kind.
    return true;
}

void RoutePointElement::changePointKind(std::int32_t kind) {
    changeKind(kind);
    fitHandlersToKind();
    layOutOutline(properties().rect);
}

void RoutePointElement::fitHandlersToKind() {
    const auto count = static_cast<std::size_t>(eventCountOf(kind()));
    // Going from 3 events to 5 adds two empty names, and going from 3 to 2 drops the last one. An
    // equal size leaves the part unopened.
    if (handlers_->size() != count) handlers_.change().resize(count);
}

void RoutePointElement::onRectChanged() { layOutOutline(properties().rect); }

void RoutePointElement::writePart(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    route_->save(out);
    branches_->save(out);
    transitions_->save(out);
    addressing_->save(out);
    subprocess_->save(out);
    stored::writeStrings(out, *handlers_);
    out.putEndOfList();
}

void RoutePointElement::readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) {
    if (!isRoutePointKind(storedKind)) throw tavo::StreamException(u"the stored element is not a route point");
    in.getBeginOfList();
    // Everything is read into locals first, so input that breaks off inside this list throws
    // before the element's own parts are touched.
    RoutePointData route = RoutePointData::load(in);
    ConditionBranches branches = ConditionBranches::load(in);
    SwitchTransitions transitions = SwitchTransitions::load(in);
    AddressingData addressing = AddressingData::load(in);
    SubprocessData subprocess = SubprocessData::load(in);
    std::vector<orsa::BasicString> handlers = stored::readStrings(in);
    in.finishList();
    takeCommon(in, common);
    changeKind(storedKind);
    route_.replace(std::move(route));
    branches_.replace(std::move(branches));
    transitions_.replace(std::move(transitions));
    addressing_.replace(std::move(addressing));
    subprocess_.replace(std::move(subprocess));
    handlers_.replace(std::move(handlers));
    // Must follow the replacement of the names, because the stored list may be longer or shorter
    // than the kind's event count.
    fitHandlersToKind();
}

tavo::Rect RoutePointElement::titleArea() {
    tavo::Rect area = ElementModel::titleArea();
    // A switch point's title stands above its transition bands.
    if (kind() == kSwitchPoint) return switchTitleArea(area, transitions_->recordCount());
    // The action point's band sits above its title.
    if (kind() == kActionPoint && route_->bandVisible && route_->bandHeight > 0)
        area.top = std::min(area.top + route_->bandHeight, area.bottom);
    return area;
}

void RoutePointElement::drawBody(BodyPainter& painter) {
    tavo::Rect frame = properties().rect;
    // The stored rectangle may have its sides swapped, so a normalized copy is drawn.
    frame.normalize();
    painter.usePen(resolveColor(kLineColor), route_->border);
    useBackBrush(painter);
    // A point without a stored outline is drawn with the standard shape of its kind, which is not
    // saved back.
    painter.fill(route_->outline.empty() ? routePointOutline(kind(), frame) : route_->outline);
    for (const auto& line : routePointInnerLines(kind(), frame, route_->bandVisible, route_->bandHeight))
        painter.stroke(line);
    if (kind() == kSwitchPoint)
        drawTransitionBands(painter, frame, transitions_->records(),
                            {properties().font, properties().boundLanguage, resolveColor(kLineColor),
                             resolveColor(kTextColor), route_->border});
}

}  // namespace schemamodel
