// LineItem: laying the polyline again after an end changed, and freeing ends. Not
// built yet: until then the points stay as they are and freed ends only lose their
// item.
#include "items/LineItem.h"

namespace drafel {

void LineItem::repairPoints() {}

void LineItem::detachItem(std::int32_t itemId) {
    if (getEndItemId(0) == itemId) setEndItem(0, -1);
    if (getEndItemId(1) == itemId) setEndItem(1, -1);
}

void LineItem::detachLines() {
    setEndItem(0, -1);
    setEndItem(1, -1);
}

}  // namespace drafel
