// What the kinds share beyond the route point: whether a line is decorative (its ends
// then attach as to any route point), the area in which a side port takes the end of
// a line, the width the border line is drawn with, and the item commands'
// separator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "services/command_state.h"
#include "tavo/composite_id.h"
#include "tavo/geometry.h"

#include "items/SchemaItem.h"

namespace drafel {

// The line id that stands for no line.
inline constexpr std::uint32_t kNoLineId = ~std::uint32_t{0};

// How far from its handle square a side takes the end of a connection line, and of
// a decorative line.
inline constexpr std::int32_t kConnectionPortReach = 20;
inline constexpr std::int32_t kDecorativePortReach = 10;

// The line with that id among the items of the item's owner is decorative; false
// without an owner or such a line.
bool isDecorativeLine(SchemaItem& item, std::uint32_t lineId);

// The resize handle square that stands for a side port (1 left, 2 top, 3 right,
// 4 bottom), grown by `reach` on every side.
tavo::Rect sidePortArea(SchemaItem& item, std::int32_t port, std::int32_t reach);

// The centre of a side port's handle square, before it grows.
tavo::Point sidePortCentre(SchemaItem& item, std::int32_t port);

class RoutePointItem;

// The width the platform draws the point's border line with, model units; 0 without
// an appearance service.
std::int32_t borderLineWidth(RoutePointItem& point);

// The item commands of a context menu come after a separator.
void appendItemCommands(std::vector<CommandState>& commands, std::initializer_list<tavo::CompositeID> ids);

}  // namespace drafel
