/*
 * Checks a schema as a route map and returns the errors it finds as a list. One pass records which
 * ids the schema holds, a second examines the connection lines and remembers the elements they
 * leave, and a third compares each route point with that record. Errors of lines come first, then
 * a missing entry point, then errors of points.
 */
#include "route_map_check.h"

#include <unordered_map>
#include <unordered_set>

#include "line_element.h"

namespace schemamodel {

namespace {
// A non-negative id is at most 0x7FFFFFFF, so it cannot meet the 0xFFFFFFFF that marks the map
// itself.
std::uint32_t asItemId(std::int32_t id) { return static_cast<std::uint32_t>(id); }
}  // namespace

std::vector<RouteMapError> findRouteMapErrors(const SchemaContent& content) {
    std::vector<RouteMapError> errors;
    std::unordered_map<std::int32_t, std::int32_t> kindOf;  // id -> kind
    // Filled before any line is examined, since a line may stand before the elements it joins.
    for (std::int32_t i = 0; i < content.size(); ++i) kindOf[content.at(i).id()] = content.at(i).kind();

    std::unordered_set<std::int32_t> withExit;
    bool hasEntry = false;
    for (std::int32_t i = 0; i < content.size(); ++i) {
        ElementModel& element = content.at(i);
        if (element.kind() == kEntryPoint) hasEntry = true;
        auto line = tavo::queryInterface<ILineModel>(content.modelAt(i));
        if (!line || line->isDecorative()) continue;
        LineBeginAnchor begin;
        line->getBeginLink(begin);
        const std::int32_t end = line->getEndItemId();
        if (!kindOf.count(begin.itemId) || !kindOf.count(end)) {
            errors.push_back({asItemId(element.id()), u"The connection line has a free end."});
        }
        // A line whose far end is free still counts as an exit, so its start point gets no second
        // error.
        if (kindOf.count(begin.itemId)) withExit.insert(begin.itemId);
    }
    if (!hasEntry) errors.push_back({0xFFFFFFFFu, u"The route map has no entry point."});
    for (std::int32_t i = 0; i < content.size(); ++i) {
        const ElementModel& element = content.at(i);
        if (!isRoutePointKind(element.kind())) continue;
        const bool leaves = withExit.count(element.id()) != 0;
        if (element.kind() == kEndPoint && leaves)
            errors.push_back({asItemId(element.id()), u"A connection line leaves the end point."});
        if (element.kind() != kEndPoint && !leaves)
            errors.push_back({asItemId(element.id()), u"No connection line leaves the route point."});
    }
    return errors;
}

}  // namespace schemamodel
