// LineItem: the drag outline and the constrained segment drag. Not built yet: until
// then nothing is drawn and a segment drag moves nothing.
#include "items/LineItem.h"

namespace drafel {

void LineItem::drawDragOutline(const ViewScale&, pixan::_VDC, const tavo::Point&, const tavo::Rect&) {}

void LineItem::getSegmentDragRect(const tavo::Point&, const tavo::Point&, std::int32_t, tavo::Rect&,
                                  tavo::Rect& delta) {
    delta = tavo::Rect{};
}

}  // namespace drafel
