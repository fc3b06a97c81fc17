// The selection overlay, free-port crosses, cursors and the title editor's layout.
//
// Placeholder bodies: they draw nothing and answer what an item without a model
// answers, until drawing and cursors are built in this file.
#include "items/SchemaItem.h"

namespace drafel {

void SchemaItem::drawOverlay(const ViewScale&, pixan::_VDC, const tavo::Rect&, bool, bool) {}

void SchemaItem::drawFreePorts(const ViewScale&, pixan::_VDC) {}

HCURSOR SchemaItem::getCursor(pixan::_VDC, const tavo::Point&) { return HCURSOR{}; }

bool SchemaItem::updateCursor(pixan::_VDC, WPARAM, LPARAM) { return false; }

bool SchemaItem::getTitleEditLayout(TitleEditLayout&) { return true; }

}  // namespace drafel
