// LineItem: how the line answers a drag of the whole line, a segment or an end. Not
// built yet: until then a drag leaves the line as it is.
#include "items/LineItem.h"

namespace drafel {

void LineItem::dragBy(const tavo::Point&, const tavo::Rect&) {}

void LineItem::resizeBy(const tavo::Point& start, const tavo::Rect& delta) { dragBy(start, delta); }

}  // namespace drafel
