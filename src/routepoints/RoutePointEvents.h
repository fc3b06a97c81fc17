// The script events of the route-point kinds: procedures of the configuration's
// script that the platform calls when a business process passes the point. Each kind
// with events has one table, its events in the order of their positions (the index
// the event descriptions, the event properties and the platform's handler lists
// take); the model keeps each handler name under the event's model id, which is the
// position for every kind but the sub-process point. One algorithm describes the
// events of every table.
#pragma once

#include <cstdint>
#include <span>

#include "tavo/text.h"

#include "foundation/SharedRecords.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

struct RoutePointEvent {
    tavo::TermPair names;
    const char* titleKey;
    // The parameter names in call order, each in both script variants.
    std::span<const tavo::TermPair> parameters;
    // Where the model keeps the handler name.
    std::int32_t modelId;
};

using RoutePointEventTable = std::span<const RoutePointEvent>;

// The table of a kind's events; null for a kind without events (the branching and
// gathering points, decorations, lines and any other number).
const RoutePointEventTable* routePointEventTable(std::int32_t kind);

// Fills `descriptor` for the event at `position` of `table`: the category
// "IDS_EVENTS_CATEGORY", the title and description of the event's key, both script
// names, the parameter names in `scriptVariant` (0 English, 1 Russian; any other
// value English) appended in call order, and `itemId`. A position the table lacks
// leaves the record as it was.
void describeRoutePointEvent(const RoutePointEventTable& table, std::int32_t position, std::int32_t scriptVariant,
                             std::int32_t itemId, PropertyDescriptor& descriptor);

}  // namespace drafel
