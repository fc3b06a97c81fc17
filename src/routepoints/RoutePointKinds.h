// The nine kinds of route point as data. What tells one kind from another wherever a
// kind is named by its number stands in one row: the item class that shows a point of
// the kind, the insertion tool's command that places one, the size a click without a
// drag gives a new point, and the connection lines and transitions a new point starts
// with. The kind numbers are the element kinds of ItemRecords.h.
#pragma once

#include <cstdint>
#include <span>

#include "com/guid.h"
#include "tavo/composite_id.h"
#include "tavo/geometry.h"

#include "interfaces/ItemRecords.h"

namespace drafel {

// The length of a new route point's default lines, model units.
inline constexpr std::int32_t kDefaultLineLength = 30;

// One connection line a new route point starts with: it leaves the middle of the
// point's side `port` straight outwards (defaultLineRect) and is titled with the
// module text `titleKey`, or left untitled when that is null.
struct DefaultLine {
    PortSide port;
    const char* titleKey;
};

struct RoutePointKind {
    ElementKind kind;
    // The class id of the kind's item class.
    GUID classId;
    // The insertion tool's command (the module's own command group).
    tavo::CompositeID toolCommand;
    // A point placed by a click without a drag gets this size: the smallest size an
    // item of the kind may have.
    tavo::Size defaultSize;
    // The lines a new point starts with, in the order they are made; points of one
    // kind whose lines leave the same side coincide until the lines are laid anew.
    std::span<const DefaultLine> defaultLines;
    // The transitions a new point starts with; only the switch point has any.
    std::int32_t defaultTransitions;
};

// Every kind, one row each, in the order of the kind numbers.
std::span<const RoutePointKind> routePointKinds();

// The row of a route-point kind; null for any other element kind.
const RoutePointKind* findRoutePointKind(std::int32_t kind);

// The rectangle of a default line leaving `frame` on `port` (left, top, right or
// bottom): from the middle of that side, kDefaultLineLength units outwards. It is not
// normalised: its first corner is the point on the side, as a new line takes it.
tavo::Rect defaultLineRect(const tavo::Rect& frame, PortSide port);

}  // namespace drafel
