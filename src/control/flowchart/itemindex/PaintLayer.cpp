// Which layer of a route map's painting an item belongs to.
#include "control/flowchart/itemindex/PaintLayer.h"

#include "interfaces/DecorationInterfaces.h"
#include "interfaces/ILineItem.h"

namespace drafel {

PaintLayer paintLayerOf(ISchemaItem* item) {
    if (tavo::queryInterface<IDecorationItem>(item)) return PaintLayer::decoration;
    auto line = tavo::queryInterface<ILineItem>(item);
    if (!line) return PaintLayer::routePoint;
    if (line->isDecorative()) return PaintLayer::decoration;
    const bool joined = line->getEndItemId(0) != -1 && line->getEndItemId(1) != -1;
    return joined ? PaintLayer::joinedLine : PaintLayer::openLine;
}

}  // namespace drafel
