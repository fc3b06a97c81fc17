// The layers a route map paints in, bottom first: decorations and decorative lines,
// connection lines that join two items, connection lines with a free end (so that a
// dangling line is never hidden under a finished one), and the route points on top.
#pragma once

#include <array>

#include "interfaces/ISchemaItem.h"

namespace drafel {

enum class PaintLayer { decoration, joinedLine, openLine, routePoint };
inline constexpr std::array<PaintLayer, 4> kRouteMapLayers = {PaintLayer::decoration, PaintLayer::joinedLine,
                                                              PaintLayer::openLine, PaintLayer::routePoint};

PaintLayer paintLayerOf(ISchemaItem* item);

}  // namespace drafel
