// LineItem: overlay, label, hint areas, hit tests and cursors. Not built yet: until
// then the line answers here as an item without a model does.
#include <limits>

#include "items/LineItem.h"

namespace drafel {

std::int32_t LineItem::hitTest(pixan::_VDC device, const tavo::Point& point) { return SchemaItem::hitTest(device, point); }

std::int32_t LineItem::hitTestFrame(pixan::_VDC device, const tavo::Point& point) {
    return SchemaItem::hitTestFrame(device, point);
}

void LineItem::drawOverlay(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& clip, bool lightHandles,
                           bool notSingle) {
    SchemaItem::drawOverlay(scale, device, clip, lightHandles, notSingle);
}

bool LineItem::updateCursor(pixan::_VDC device, WPARAM wParam, LPARAM lParam) {
    return SchemaItem::updateCursor(device, wParam, lParam);
}

void LineItem::collectToolTipAreas(std::vector<ToolTipArea>&) {}

bool LineItem::getTitleEditLayout(TitleEditLayout& layout) { return SchemaItem::getTitleEditLayout(layout); }

// Far from everything until the distance is measured.
std::int32_t LineItem::distanceToPoint(const tavo::Point&) { return std::numeric_limits<std::int32_t>::max(); }

bool LineItem::hitTestMovableSegment(std::int32_t, std::int32_t) { return false; }

}  // namespace drafel
