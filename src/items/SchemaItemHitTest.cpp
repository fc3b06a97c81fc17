// Hit tests, handles and the frame geometry they rest on.
//
// Placeholder bodies: the frame and the body test forward to the model (other
// operations rest on them); the rest answer what an item without a model answers,
// until hit testing is built in this file.
#include "items/SchemaItem.h"

namespace drafel {

void SchemaItem::getRect(tavo::Rect& rect) {
    if (auto model = itemModel()) model->getRect(rect);
}

bool SchemaItem::intersectsRect(pixan::_VDC device, const tavo::Rect& rect) {
    auto model = itemModel();
    return model && model->intersectsRect(device, rect);
}

void SchemaItem::getBoundsRect(tavo::Rect& rect) { getRect(rect); }

std::int32_t SchemaItem::getHandleMask() { return -1; }

tavo::Rect& SchemaItem::getHandleRect(std::int32_t, tavo::Rect& square, const tavo::Rect&) { return square; }

bool SchemaItem::getFrameRect(tavo::Rect& rect) {
    getRect(rect);
    return true;
}

bool SchemaItem::setFrameRect(const tavo::Rect& rect) {
    setRect(rect);
    return true;
}

tavo::Rect& SchemaItem::getPartRect(tavo::Rect& area, const ViewScale*) {
    area = tavo::Rect{};
    return area;
}

std::int32_t SchemaItem::hitTestEx(pixan::_VDC device, const tavo::Point& point, bool& flag) {
    flag = false;
    return hitTest(device, point);
}

std::int32_t SchemaItem::hitTest(pixan::_VDC, const tavo::Point&) { return kHitNothing; }

std::int32_t SchemaItem::hitTestFrame(pixan::_VDC, const tavo::Point&) { return kHitNothing; }

void SchemaItem::resizeBy(const tavo::Point&, const tavo::Rect&) {}

void SchemaItem::getMinimumSize(tavo::Size& size) { size = tavo::Size{20, 20}; }

}  // namespace drafel
